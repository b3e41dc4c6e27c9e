#pragma once
// Memory for the records a run uses throughout (its state and screen), made
// present in one step: a run touches all of it, and taking it page by page as
// it is first touched cost more than plotting a map.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

class PrefaultedArea {
public:
    // Room for size bytes, mapped and made present at once; empty when the
    // mapping cannot be had.
    explicit PrefaultedArea(std::size_t size);
    ~PrefaultedArea();
    PrefaultedArea(const PrefaultedArea&) = delete;
    PrefaultedArea& operator=(const PrefaultedArea&) = delete;

    // The next size bytes aligned to align, or nullptr when they do not fit.
    void* take(std::size_t size, std::size_t align);
    // True when memory lies in this area.
    bool holds(const void* memory) const {
        const auto* byte = static_cast<const unsigned char*>(memory);
        return base_ != nullptr && byte >= base_ && byte < base_ + size_;
    }

private:
    unsigned char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

// Ends a record placed in a PrefaultedArea, or one from the heap when the area
// had no room.
template <class T>
struct PlacedDeleter {
    bool onHeap = false;
    void operator()(T* record) const {
        if (onHeap) delete record;
        else record->~T();
    }
};
template <class T>
using Placed = std::unique_ptr<T, PlacedDeleter<T>>;

// A value-initialised T in area, or on the heap when the area is full.
template <class T>
Placed<T> placeIn(PrefaultedArea& area) {
    if (void* room = area.take(sizeof(T), alignof(T))) return Placed<T>(new (room) T(), PlacedDeleter<T>{false});
    return Placed<T>(new T(), PlacedDeleter<T>{true});
}
