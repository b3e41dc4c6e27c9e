#pragma once
// The catalogue seam's one fake, for the tests, the fuzz targets and the
// benchmarks: bytes served from memory in reads of a chosen size, which can fail
// to open or fail after some bytes, so the loader meets every shape of input a
// file gives, and which counts what was done to it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/DataFile.h"

class MemoryCatalogue final : public DataFile {
    std::string owned_;  // declared first: bytes may view it

public:
    // Serves bytes that the caller keeps alive (set bytes before reading).
    MemoryCatalogue() = default;
    // Serves its own copy of content.
    explicit MemoryCatalogue(std::string content) : owned_(std::move(content)), bytes(owned_) {}
    MemoryCatalogue(const MemoryCatalogue&) = delete;
    MemoryCatalogue& operator=(const MemoryCatalogue&) = delete;

    std::string_view bytes;
    std::size_t chunk = 4096;                     // bytes per read at most, at least 1
    bool opens = true;                            // false: open fails as a missing file does
    std::size_t failAt = std::string_view::npos;  // a read at or past this offset fails
    // true: the bytes can also be read at offsets, as a regular file's can;
    // sizeAtOpen, when set, is the size said for them (a file cut short while read).
    bool atOffsets = false;
    std::size_t sizeAtOpen = std::string_view::npos;
    int openCalls = 0;
    int offsetReads = 0;
    int closeCalls = 0;
    bool isOpen = false;
    bool readWhileClosed = false;

    bool open(const char*, std::string& reason) override {
        ++openCalls;
        position_ = 0;
        if (!opens) {
            reason = "No such file or directory";
            return false;
        }
        isOpen = true;
        return true;
    }
    long read(char* buffer, std::size_t size, std::string& reason) override {
        if (!isOpen) readWhileClosed = true;
        if (position_ >= failAt) {
            reason = "Input/output error";
            return -1;
        }
        std::size_t n = std::min({size, chunk, bytes.size() - position_});
        if (failAt != std::string_view::npos) n = std::min(n, failAt - position_);
        if (n > 0) std::memcpy(buffer, bytes.data() + position_, n);
        position_ += n;
        return static_cast<long>(n);
    }
    bool openSize(std::size_t& size) override {
        if (!isOpen || !atOffsets) return false;
        size = sizeAtOpen != std::string_view::npos ? sizeAtOpen : bytes.size();
        return true;
    }
    long readAt(std::size_t offset, char* buffer, std::size_t size, std::string& reason) override {
        if (!isOpen) readWhileClosed = true;
        ++offsetReads;
        if (offset >= failAt) {
            reason = "Input/output error";
            return -1;
        }
        if (offset >= bytes.size()) return 0;
        std::size_t n = std::min({size, chunk, bytes.size() - offset});
        if (failAt != std::string_view::npos) n = std::min(n, failAt - offset);
        if (n > 0) std::memcpy(buffer, bytes.data() + offset, n);
        return static_cast<long>(n);
    }
    void close() override {
        ++closeCalls;
        isOpen = false;
    }

private:
    std::size_t position_ = 0;
};
