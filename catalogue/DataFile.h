#pragma once
// Where the bytes of a data file come from (the star catalogue, the
// constellations, the figures): a file found by name, the page's fetched
// files, or a fixture in the tests.

#include <cstddef>
#include <string>

// The star catalogue, found as every data file is.
constexpr char catalogueFileName[] = "NOCTA.DAT";

class DataFile {
public:
    virtual ~DataFile() = default;
    // Opens the data file of that name; on failure false, with the reason.
    virtual bool open(const char* name, std::string& reason) = 0;
    // Up to size bytes into buffer; 0 at the end, -1 on a read error with the
    // reason.
    virtual long read(char* buffer, std::size_t size, std::string& reason) = 0;
    virtual void close() = 0;
    // True when reading stopped at a size limit before the file's end, so that
    // its last line is cut and is no line of the file.
    virtual bool cutShort() const { return false; }
    // Whether the open file's bytes can also be read at any offset (a regular
    // file), and then its size, so that a search reads only the parts it
    // looks at; false when they come only in order, through read.
    virtual bool openSize(std::size_t& size) {
        (void)size;
        return false;
    }
    // Up to size bytes from offset of the open file, when openSize said so;
    // 0 at the end, -1 on a read error with the reason.
    virtual long readAt(std::size_t offset, char* buffer, std::size_t size, std::string& reason) {
        (void)offset, (void)buffer, (void)size;
        reason = "not readable at an offset";
        return -1;
    }
    // The name to show in a message about this file.
    virtual std::string displayName(const char* name) { return name; }
};
