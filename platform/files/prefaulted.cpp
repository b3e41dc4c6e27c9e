#include "platform/files/prefaulted.h"

#include <sys/mman.h>

PrefaultedArea::PrefaultedArea(std::size_t size) {
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) return;
    base_ = static_cast<unsigned char*>(mapped);
    size_ = size;
}

PrefaultedArea::~PrefaultedArea() {
    if (base_ != nullptr) munmap(base_, size_);
}

void* PrefaultedArea::take(std::size_t size, std::size_t align) {
    if (base_ == nullptr) return nullptr;
    const std::size_t start = (used_ + align - 1) / align * align;
    if (start > size_ || size > size_ - start) return nullptr;
    used_ = start + size;
    return base_ + start;
}
