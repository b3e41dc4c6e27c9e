#pragma once
// The lines of a data file pulled one at a time, split as readDataLines splits
// them (CR LF, LF and CR end a line, a Ctrl-Z ends the data, a last line
// without a line end counts unless the file's read limit cut it, a line keeps
// its first dataLineColumns characters), for the files that are read again for every map and so must be
// read fast and in constant memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/DataFile.h"

class LineStream {
public:
    explicit LineStream(DataFile& file) : file_(file) {}
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;
    ~LineStream() { close(); }

    // Opens the file of that name: false, with the reason (the file's name
    // first), when it cannot be opened.
    bool open(const char* name, std::string& reason);
    // The next line, without its end, valid until the next call; false at the
    // end of the data, and on a read error, which failed() then tells.
    bool next(std::string_view& line);
    // A fast path for lines of one width: where the bytes read hold, at the
    // next line's start, width bytes and then an LF or a CR LF, a pointer to
    // those bytes, and in length how many bytes the line takes with its end;
    // else null. When none of the width bytes is a CR, an LF or a Ctrl-Z (the
    // caller checks), skip(length) then takes the line as next() would.
    const char* peekLine(std::size_t width, std::size_t& length) const {
        const std::size_t start = at_ + (afterCr_ && at_ < size_ && chunk_[at_] == '\n' ? 1 : 0);
        if (size_ - start < width + 1) return nullptr;
        const char* const line = chunk_ + start;
        const char end = line[width];
        if (end == '\n') {
            length = start - at_ + width + 1;
        } else if (end == '\r' && size_ - start >= width + 2 && line[width + 1] == '\n') {
            length = start - at_ + width + 2;
        } else {
            return nullptr;
        }
        return line;
    }
    void skip(std::size_t length) {
        at_ += length;
        afterCr_ = false;
    }
    // The read error that ended the data, the file's name first; empty when none.
    const std::string& failure() const { return failure_; }
    bool failed() const { return !failure_.empty(); }
    void close();

private:
    bool fill();

    static constexpr std::size_t chunkBytes = 16384;
    DataFile& file_;
    std::string name_;
    bool open_ = false;
    bool ended_ = false;   // the data has ended: the file's end, a Ctrl-Z or a read error
    bool afterCr_ = false;  // the last line ended with a CR, whose LF may follow
    char chunk_[chunkBytes];
    std::size_t at_ = 0;
    std::size_t size_ = 0;
    std::string carried_;  // the start of a line that runs past the chunk
    std::string failure_;
};
