#pragma once
// The gazetteer's file: its kinds of line and their tab-separated fields, the
// file read whole, and its lines, ordered by kind and key, found by halving.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

namespace gazetteer {

// The kinds of line, each its letter and a tab, and their tab-separated
// fields. The lines are in the order of their kind, then of their key.
constexpr char commentKind = '*';    // the header, before every other line
constexpr char otherNameKind = 'A';  // A, name, place key, country code, region code
constexpr char countryKind = 'C';    // C, code, English name, other names...
constexpr char ownNameKind = 'N';    // N, name, place key, country code, region code
constexpr char placeKind = 'P';
constexpr char regionKind = 'R';  // R, country code, region code, name
enum PlaceField : std::size_t {
    kindField, asciiField, nameField, countryField, regionField, latitudeField, longitudeField, elevationField,
    populationField, zoneField, featureField, placeFields
};
enum NameField : std::size_t {
    nameKindField, aliasField, placeKeyField, aliasCountryField, aliasRegionField, nameFields
};
constexpr std::size_t regionFields = 4;
constexpr std::size_t mostCountryFields = 16;
constexpr std::size_t countryNamesFrom = 2;

// Up to most fields of a line split at tabs; the count, or most + 1 when
// there are more.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t most);
// The field that begins at from, up to the next tab; empty past the end.
std::string_view fieldFrom(std::string_view line, std::size_t from);
// The file's bytes, whole. False with the reason, the file's name first, when
// it cannot be opened or read, or is too large.
bool readWhole(DataFile& file, const char* name, std::unique_ptr<char[]>& bytes, std::size_t& size,
               std::string& reason);
// The same of a file already open as name; it is closed after.
bool readOpenWhole(DataFile& file, const char* name, std::unique_ptr<char[]>& bytes, std::size_t& size,
                   std::string& reason);
// The key a line is ordered by, after its kind.
std::string lineKey(std::string_view line);
// The order of a line against a kind and key: negative before, 0 at.
int compareLine(std::string_view line, char kind, std::string_view key);

// The bytes of an open file that can be read at any offset (DataFile::
// openSize), read a block at a time as they are first looked at: a search
// by halving looks at a few dozen blocks of the gazetteer's 655. A
// block that cannot be read whole (a read error, a file cut short meanwhile)
// reads as line ends, and failed() says so.
class FileBlocks {
public:
    // A block is a page of memory: a block read touches one.
    static constexpr std::size_t blockBytes = 4096;

    FileBlocks(DataFile& file, std::size_t size);
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // Every byte, those not yet loaded unset.
    std::string_view text() const { return {text_, size_}; }
    // Loads the block that holds the byte at at (within the text).
    void load(std::size_t at) const;
    void loadAll() const;
    bool failed() const { return failed_; }
    const std::string& reason() const { return reason_; }

private:
    DataFile& file_;
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;  // not zeroed: a block is read before it is looked at
    char* text_;                     // within bytes_, at the start of a page
    mutable std::vector<bool> loaded_;
    mutable bool failed_ = false;
    mutable std::string reason_;
};

// The gazetteer's text, and its lines found by halving it.
class Gazetteer {
public:
    explicit Gazetteer(std::string_view text) : text_(text) {}
    // The text of a file read as the search looks at it; blocks outlives this.
    explicit Gazetteer(const FileBlocks& blocks) : text_(blocks.text()), blocks_(&blocks) {}

    // The line that begins at start, without its line end (LF or CR LF).
    std::string_view lineAt(std::size_t start) const {
        std::string_view line = text_.substr(start, lineEnd(start) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // Calls take with each line of that kind and key, in the file's order.
    template <typename Take>
    void forEachWithKey(char kind, std::string_view key, Take take) const {
        for (std::size_t start = firstNotBefore(kind, key); start < text_.size(); start = next(start)) {
            const std::string_view line = lineAt(start);
            if (compareLine(line, kind, key) != 0) return;
            take(line, start);
        }
    }

    // Calls take with every line, in the file's order.
    template <typename Take>
    void forEachLine(Take take) const {
        if (blocks_) blocks_->loadAll();
        for (std::size_t start = 0; start < text_.size(); start = next(start)) take(lineAt(start));
    }

private:
    std::string_view text_;
    const FileBlocks* blocks_ = nullptr;

    // The end of the line that begins at start: its line end, or the end of the text.
    std::size_t lineEnd(std::size_t start) const {
        if (!blocks_) {
            const std::size_t end = text_.find('\n', start);
            return end == std::string_view::npos ? text_.size() : end;
        }
        for (std::size_t from = start; from < text_.size();) {
            blocks_->load(from);
            const std::size_t to = std::min(text_.size(), (from / FileBlocks::blockBytes + 1) * FileBlocks::blockBytes);
            const std::size_t end = text_.substr(from, to - from).find('\n');
            if (end != std::string_view::npos) return from + end;
            from = to;
        }
        return text_.size();
    }
    std::size_t next(std::size_t start) const { return std::min(lineEnd(start) + 1, text_.size()); }
    // The start of the line that holds the byte at at; its line end belongs to it.
    std::size_t lineStart(std::size_t at) const {
        if (at == 0) return 0;
        if (!blocks_) {
            const std::size_t end = text_.rfind('\n', at - 1);
            return end == std::string_view::npos ? 0 : end + 1;
        }
        for (std::size_t to = at; to > 0;) {
            blocks_->load(to - 1);
            const std::size_t from = (to - 1) / FileBlocks::blockBytes * FileBlocks::blockBytes;
            const std::size_t end = text_.substr(from, to - from).rfind('\n');
            if (end != std::string_view::npos) return from + end + 1;
            to = from;
        }
        return 0;
    }

    // The start of the first line not before the kind and key (or the end).
    std::size_t firstNotBefore(char kind, std::string_view key) const {
        std::size_t low = 0, high = text_.size();  // both at the start of a line, or the end
        while (low < high) {
            const std::size_t start = lineStart(low + (high - low) / 2);
            if (compareLine(lineAt(start), kind, key) < 0) low = next(start);
            else high = start;
        }
        return low;
    }
};

}  // namespace gazetteer
