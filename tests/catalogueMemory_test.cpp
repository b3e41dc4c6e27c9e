// The loader reads in constant memory: however long the lines and whatever the
// bytes, it allocates nothing. Counted by replacing the global operator new for
// this test binary; a sanitizer build brings its own, so there the test is
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "catalogue/loadCatalogue.h"
#include "display/SilentConsole.h"

#if defined(__SANITIZE_ADDRESS__)
#define NOCTA_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define NOCTA_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef NOCTA_COUNTS_ALLOCATIONS
#define NOCTA_COUNTS_ALLOCATIONS 1
#endif

namespace {
thread_local bool countingAllocations = false;
thread_local long allocations = 0;
}  // namespace

#if NOCTA_COUNTS_ALLOCATIONS
// The replacements pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace {
// A catalogue made on the fly from repeated patterns, so that a huge file
// costs the test no memory either.
class GeneratedCatalogue final : public CatalogueFile {
public:
    struct Segment {
        std::string_view pattern;
        std::size_t repeats;
    };
    GeneratedCatalogue(const Segment* segments, std::size_t count) : segments_(segments), count_(count) {}

    bool open(const char*, std::string&) override { return true; }
    long read(char* buffer, std::size_t size, std::string&) override {
        std::size_t filled = 0;
        while (filled < size && segment_ < count_) {
            const Segment& s = segments_[segment_];
            const std::size_t n = std::min(size - filled, s.pattern.size() - offset_);
            std::memcpy(buffer + filled, s.pattern.data() + offset_, n);
            filled += n;
            offset_ += n;
            if (offset_ == s.pattern.size()) {
                offset_ = 0;
                if (++repeat_ == s.repeats) {
                    repeat_ = 0;
                    ++segment_;
                }
            }
        }
        return static_cast<long>(filled);
    }
    void close() override {}

private:
    const Segment* segments_;
    std::size_t count_;
    std::size_t segment_ = 0, repeat_ = 0, offset_ = 0;
};
}  // namespace

TEST(CatalogueMemory, HugeLinesAndBinaryGarbageAllocateNothing) {
    if (!NOCTA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    static char garbage[4096];
    unsigned state = 2024;
    for (char& c : garbage) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
        if (c == '\x1a') c = '\0';  // a Ctrl-Z would end the data
    }
    static const char filler[4096] = {'x'};
    const GeneratedCatalogue::Segment segments[] = {
        {"alf CMa06451-1643 -1.4  0.00", 1},
        {std::string_view(filler, sizeof filler), 1u << 16},  // a line of a quarter gigabyte
        {"\r\n", 1},
        {std::string_view(garbage, sizeof garbage), 64},
        {"\r\n*", 1},
        {std::string_view(filler, sizeof filler), 1u << 12},  // a long comment
        {"\n", 1},
        {"bet Ori05145-0812  0.1 -0.03\r\n", 3000},
    };
    GeneratedCatalogue file(segments, std::size(segments));
    auto bodies = std::make_unique<BodyTable>();
    SilentConsole console;

    allocations = 0;
    countingAllocations = true;
    loadCatalogue(*bodies, "NOCTA.DAT", file, console);
    countingAllocations = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(bodies->lastSlot, 2000);
    EXPECT_DOUBLE_EQ(bodies->magnitude[10], -1.4);
    EXPECT_DOUBLE_EQ(bodies->magnitude[2000], 0.1);
}
