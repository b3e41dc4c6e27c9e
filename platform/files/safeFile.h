#pragma once
// Replacing a file without ever writing into the old one: the new bytes go to a
// fresh file beside it, which is renamed over the name once it is complete.

#include <cstddef>
#include <string>

// Writes size bytes of data as folder/name. The name must be a bare file name.
// A new temporary file in folder is created exclusively (never through a link)
// and renamed over name when every byte is written and the file closed. A name
// that exists and is not a regular file, or is a read-only file, is refused.
// The terminating signals that can be held off are held during the write, so an
// interruption leaves either the old file or the new one, and never a temporary
// file. On failure returns false with a one-line reason in error; folder/name is
// then as it was.
bool replaceFile(const char* folder, const char* name, const unsigned char* data, std::size_t size,
                 std::string& error);
