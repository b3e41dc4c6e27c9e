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
    // The name to show in a message about this file.
    virtual std::string displayName(const char* name) { return name; }
};
