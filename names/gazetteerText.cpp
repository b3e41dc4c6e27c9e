#include "names/gazetteerText.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "names/foldedKey.h"

namespace gazetteer {
namespace {
// The gazetteer is read whole into memory, in reads of readBytes, into room
// for one read; a file that needs more gets room for one of fullRoom (more
// than the bundled one takes), then twice as much, and so on: a small file
// takes little memory, the bundled one a single copy of its first read. A file
// of largestFile bytes or more is not taken for a gazetteer.
constexpr std::size_t readBytes = 64 * 1024;
constexpr std::size_t fullRoom = 4 * 1024 * 1024;
constexpr std::size_t largestFile = 64 * 1024 * 1024;
}  // namespace

std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t most) {
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count == most) return most + 1;
        fields[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos) return count;
        line.remove_prefix(tab + 1);
    }
}

std::string_view fieldFrom(std::string_view line, std::size_t from) {
    if (from >= line.size()) return {};
    return line.substr(from, line.find('\t', from) - from);
}

bool readWhole(DataFile& file, const char* name, std::unique_ptr<char[]>& bytes, std::size_t& size,
               std::string& reason) {
    std::string failure;
    if (!file.open(name, failure)) {
        reason = file.displayName(name) + ": " + failure;
        return false;
    }
    return readOpenWhole(file, name, bytes, size, reason);
}

bool readOpenWhole(DataFile& file, const char* name, std::unique_ptr<char[]>& bytes, std::size_t& size,
                   std::string& reason) {
    std::string failure;
    std::size_t room = readBytes;
    bytes.reset(new char[room]);  // not zeroed: every byte used is read into it
    size = 0;
    for (;;) {
        if (size == room) {
            if (room >= largestFile) {
                reason = file.displayName(name) + ": too large for a gazetteer";
                file.close();
                return false;
            }
            const std::size_t larger = std::max(2 * room, fullRoom);
            std::unique_ptr<char[]> moved(new char[larger]);
            std::copy(bytes.get(), bytes.get() + size, moved.get());
            bytes = std::move(moved);
            room = larger;
        }
        const std::size_t asked = std::min(readBytes, room - size);
        const long got = file.read(bytes.get() + size, asked, failure);
        if (got < 0) {
            reason = file.displayName(name) + ": " + failure;
            file.close();
            return false;
        }
        if (got == 0) break;
        size += std::min(static_cast<std::size_t>(got), asked);
    }
    file.close();
    return true;
}

FileBlocks::FileBlocks(DataFile& file, std::size_t size)
    : file_(file), size_(size), bytes_(new char[size + blockBytes]),
      text_(bytes_.get() + (blockBytes - reinterpret_cast<std::uintptr_t>(bytes_.get()) % blockBytes) % blockBytes),
      loaded_((size + blockBytes - 1) / blockBytes, false) {}

void FileBlocks::load(std::size_t at) const {
    const std::size_t block = at / blockBytes;
    if (block >= loaded_.size() || loaded_[block]) return;
    loaded_[block] = true;
    const std::size_t from = block * blockBytes, size = std::min(blockBytes, size_ - from);
    std::size_t done = 0;
    while (done < size) {
        std::string failure;
        const long got = file_.readAt(from + done, text_ + from + done, size - done, failure);
        if (got <= 0) {
            if (!failed_) reason_ = got < 0 ? failure : "cut short while it was read";
            failed_ = true;
            std::fill(text_ + from + done, text_ + from + size, '\n');
            return;
        }
        done += std::min(static_cast<std::size_t>(got), size - done);
    }
}

void FileBlocks::loadAll() const {
    for (std::size_t at = 0; at < size_; at += blockBytes) load(at);
}

std::string lineKey(std::string_view line) {
    switch (line.empty() ? '\0' : line[0]) {
    case placeKind: {
        const std::string_view ascii = fieldFrom(line, 2);
        return foldedKey(ascii.empty() ? fieldFrom(line, 3) : ascii);
    }
    case otherNameKind:
    case ownNameKind:
        return foldedKey(fieldFrom(line, 2));
    case regionKind: {
        const std::string_view country = fieldFrom(line, 2);
        return std::string(country) + '\t' + std::string(fieldFrom(line, 3 + country.size()));
    }
    default:
        return std::string(fieldFrom(line, 2));
    }
}

int compareLine(std::string_view line, char kind, std::string_view key) {
    const auto lineKind = static_cast<unsigned char>(line.empty() ? '\0' : line[0]);
    if (lineKind != static_cast<unsigned char>(kind)) return lineKind < static_cast<unsigned char>(kind) ? -1 : 1;
    return lineKey(line).compare(key);
}

}  // namespace gazetteer
