#pragma once
// Writing a whole buffer to a descriptor, for the files the program saves and
// for the terminal alike.

#include <cstddef>

// Writes all size bytes of data to fd, retrying after a signal and waiting
// while a non-blocking descriptor is full. 0 when everything was written, or
// the errno of the failure (EIO for a descriptor that takes nothing). Uses only
// write and poll, so a signal handler may call it.
int writeAll(int fd, const void* data, std::size_t size);
