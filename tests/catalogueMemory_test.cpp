// The loader reads in constant memory: however long the lines and whatever the
// bytes, it allocates nothing; and every map after the first, from the key that
// asks for it to its saved PNG, allocates nothing either. Counted by replacing
// the global operator new and malloc for this test binary; a sanitizer build
// brings its own, so there the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "catalogue/loadCatalogue.h"
#include "display/SilentConsole.h"
#include "driver/runChart.h"
#include "platform/files/diskCatalogue.h"
#include "platform/files/pngEncoder.h"
#include "platform/files/pngSaver.h"
#include "tests/RunProgram.h"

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
// The C library's allocator is counted too, for the libraries that call it
// directly (the PNG compressor): the program's malloc stands in for the C
// library's in every library of the process.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
    if (countingAllocations) ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (countingAllocations) ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    if (countingAllocations) ++allocations;
    return __libc_realloc(memory, size);
}
}

// The replacements pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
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
class GeneratedCatalogue final : public DataFile {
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

    allocations = 0;
    countingAllocations = true;
    loadCatalogue(*bodies, "NOCTA.DAT", file);
    countingAllocations = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(bodies->lastSlot, 2000);
    EXPECT_DOUBLE_EQ(bodies->magnitude[10], -1.4);
    EXPECT_DOUBLE_EQ(bodies->magnitude[2000], 0.1);
}

namespace {
// Plays a whole run of the dialogue without allocating: fixed answers, N after
// the first map and Q after the second.
class PlayingConsole final : public SilentConsole {
public:
    bool readAnswer(int, std::string& answer) override {
        static constexpr const char* answers[] = {"y", "n", "3/5/1988", "5.5", "0", "60", "", "0", "0", "360"};
        if (next_ >= std::size(answers)) return false;
        answer = answers[next_++];
        return true;
    }
    int readKey() override { return keys_++ == 0 ? 'N' : 'Q'; }

private:
    std::size_t next_ = 0;
    int keys_ = 0;
};

// Saves each map, and counts allocations from the end of the first map to the
// end of the second.
class CountingSaver final : public MapObserver {
public:
    explicit CountingSaver(MapObserver& saver) : saver_(saver) {}
    void mapFinished(const Screen& screen) override {
        saver_.mapFinished(screen);
        if (++maps_ == 1) {
            allocations = 0;
            countingAllocations = true;
        } else {
            countingAllocations = false;
        }
    }
    int maps_ = 0;

private:
    MapObserver& saver_;
};
}  // namespace

TEST(MapMemory, EveryMapAfterTheFirstAllocatesNothing) {
    if (!NOCTA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    ScratchFolder folder;
    auto catalogue = makeDataFile({NOCTA_SOURCE_DIR});
    auto saver = makePngSaver(folder.file("maps"));
    CountingSaver counting(*saver);
    PlayingConsole console;
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    NullPresenter presenter;
    display->presenter = &presenter;
    ChartServices services{console, *display, *catalogue, &counting};
    EXPECT_EQ(runChart(*state, services), 0);
    countingAllocations = false;
    EXPECT_EQ(counting.maps_, 2);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(saver->failures(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("maps/map-002.png")));
    EXPECT_GT(state->bodies.lastSlot, 1000);
}

// The compressor's whole state fits the memory set aside for it: had it grown
// past it, every run would pay for heap pages besides the pre-faulted ones.
// Making the encoder takes the stream and the file's buffer alone, and its first
// map nothing more.
TEST(MapMemory, TheCompressorsStateFitsItsPrefaultedArea) {
    if (!NOCTA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    auto screen = std::make_unique<Screen>();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) screen->setColour(x, y, static_cast<uint8_t>((x * 7 + y * 13) % 16));
    allocations = 0;
    countingAllocations = true;
    PngEncoder encoder;
    const long made = allocations;
    const std::size_t size = encoder.encode(*screen);
    countingAllocations = false;
    EXPECT_EQ(made, 2);
    EXPECT_EQ(allocations, 2);
    EXPECT_GT(size, 0u);
}
