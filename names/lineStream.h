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
