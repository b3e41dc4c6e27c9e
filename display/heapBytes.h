#pragma once
// A block of bytes taken from the C heap without exceptions: a picture of
// tens of megabytes that cannot be had is an answer (false) to report, not an
// exception through the chart. Freed with the object; moved, never copied.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

class HeapBytes {
public:
    HeapBytes() = default;
    ~HeapBytes() { std::free(data_); }
    HeapBytes(HeapBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    HeapBytes& operator=(HeapBytes&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    HeapBytes(const HeapBytes&) = delete;
    HeapBytes& operator=(const HeapBytes&) = delete;

    // size bytes, each of them value: true, or false holding none when the
    // memory cannot be had. What was held before is let go either way.
    bool assign(std::size_t size, uint8_t value) {
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
        if (size == 0) return true;
        data_ = static_cast<uint8_t*>(std::malloc(size));
        if (data_ == nullptr) return false;
        std::memset(data_, value, size);
        size_ = size;
        return true;
    }
    // The first size bytes are kept; size must not exceed size().
    void shorten(std::size_t size) {
        if (size < size_) size_ = size;
    }

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](std::size_t i) { return data_[i]; }
    const uint8_t& operator[](std::size_t i) const { return data_[i]; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }

private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};
