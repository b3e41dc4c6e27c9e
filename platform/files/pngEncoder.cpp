// PNG chunks written around a zlib stream whose state is kept from map to map,
// so that only the first map pays for setting it up.
#include "platform/files/pngEncoder.h"

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr int bitDepth = 4;  // 16 colour numbers per pixel
constexpr int pixelsPerByte = 2;
constexpr std::size_t rawRowBytes = 1 + screenWidth / pixelsPerByte;  // filter type, then pixels
constexpr std::size_t rawBytes = rawRowBytes * screenHeight;
constexpr unsigned char colourTypePalette = 3;
constexpr unsigned char filterNone = 0;
// A map is mostly long runs of one colour: run-length matching packs it smaller
// than the general search, in a fraction of the time. The level only marks the
// stream's header then.
constexpr int compressionLevel = Z_DEFAULT_COMPRESSION;
// Run-length matches reach one byte back, so a small window loses nothing; the
// memory level sets how many symbols make a block (2048 here). Against zlib's
// defaults (a 32 KiB window, level 8) the state is a third as large and a map's
// file about 2 % larger: each page of state costs a fresh process more than
// the bytes it saves.
constexpr int windowBits = 14;
constexpr int memoryLevel = 5;
// What zlib asks for with these settings (its state, a window of two 16 KiB
// halves, two hash tables and the pending output: 86 KiB), with room to spare;
// beyond it, zlib's memory comes from the heap.
constexpr std::size_t zlibMemoryBytes = 96 << 10;

// zlib's memory from the pre-faulted area, else from the heap.
voidpf takeZlibMemory(voidpf area, uInt items, uInt size) {
    const std::size_t bytes = std::size_t{items} * size;
    if (void* room = static_cast<PrefaultedArea*>(area)->take(bytes, alignof(std::max_align_t))) return room;
    return std::calloc(items, size);
}
void giveZlibMemory(voidpf area, voidpf memory) {
    if (!static_cast<PrefaultedArea*>(area)->holds(memory)) std::free(memory);
}

constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t chunkFraming = 12;  // length, type and CRC
constexpr std::size_t ihdrBytes = 13;
constexpr std::size_t plteBytes = 3 * paletteSize;
constexpr std::size_t physBytes = 9;
constexpr std::size_t fixedBytes =
    sizeof signature + 5 * chunkFraming + ihdrBytes + plteBytes + physBytes;  // all but IDAT's data

unsigned char* putBigEndian32(unsigned char* p, uint32_t value) {
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
    return p + 4;
}

// A chunk whose data already stands after its length and type at start;
// writes the length and the CRC and returns the end of the chunk.
unsigned char* finishChunk(unsigned char* start, const char type[4], std::size_t dataBytes) {
    putBigEndian32(start, static_cast<uint32_t>(dataBytes));
    std::memcpy(start + 4, type, 4);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, start + 4, static_cast<uInt>(4 + dataBytes)));
    return putBigEndian32(start + 8 + dataBytes, crc);
}
// The signature, the header, the palette and, for the screen's own pixel
// shape, its proportions; returns where the IDAT chunk begins.
unsigned char* putHead(unsigned char* p, uint32_t width, uint32_t height, const Rgb (&palette)[paletteSize],
                       bool screenShape) {
    std::memcpy(p, signature, sizeof signature);
    p += sizeof signature;

    unsigned char* chunk = p;
    p = putBigEndian32(chunk + 8, width);
    p = putBigEndian32(p, height);
    *p++ = bitDepth;
    *p++ = colourTypePalette;
    *p++ = 0;  // deflate
    *p++ = 0;  // adaptive filtering
    *p++ = 0;  // not interlaced
    p = finishChunk(chunk, "IHDR", ihdrBytes);

    chunk = p;
    p = chunk + 8;
    for (const Rgb& rgb : palette) {
        *p++ = rgb.red;
        *p++ = rgb.green;
        *p++ = rgb.blue;
    }
    p = finishChunk(chunk, "PLTE", plteBytes);

    if (screenShape) {
        chunk = p;
        p = putBigEndian32(chunk + 8, pngPixelsPerUnitX);
        p = putBigEndian32(p, pngPixelsPerUnitY);
        *p++ = 0;  // unit unknown: only the proportions are given
        p = finishChunk(chunk, "pHYs", physBytes);
    }
    return p;
}

// One row as PNG data: the filter type, then the pixels, which the screen
// already keeps two to a byte with the left one in the high nibble.
void putRow(const uint8_t* pixels, unsigned char* row) {
    static_assert(screenRowBytes == screenWidth / pixelsPerByte, "screen rows are PNG rows");
    row[0] = filterNone;
    std::memcpy(row + 1, pixels, screenRowBytes);
}
}  // namespace

PngEncoder::PngEncoder() : zlibMemory_(zlibMemoryBytes) {
    auto* stream = new (std::nothrow) z_stream{};
    if (stream == nullptr) return;
    stream->zalloc = takeZlibMemory;
    stream->zfree = giveZlibMemory;
    stream->opaque = &zlibMemory_;
    if (deflateInit2(stream, compressionLevel, Z_DEFLATED, windowBits, memoryLevel, Z_RLE) != Z_OK) {
        delete stream;
        return;
    }
    stream_ = stream;
    fileCapacity_ = fixedBytes + deflateBound(stream_, rawBytes);
    file_ = static_cast<unsigned char*>(std::malloc(fileCapacity_));
}

PngEncoder::~PngEncoder() {
    if (stream_ != nullptr) deflateEnd(stream_);
    delete stream_;
    std::free(file_);
}

std::size_t PngEncoder::encode(const Screen& screen) {
    if (stream_ == nullptr || file_ == nullptr) return 0;
    Rgb palette[paletteSize];
    for (int i = 0; i < paletteSize; ++i) palette[i] = egaColourRgb(screen.palette[i]);
    unsigned char* p = putHead(file_, screenWidth, screenHeight, palette, true);

    unsigned char* const chunk = p;
    const std::size_t room = fileCapacity_ - static_cast<std::size_t>(chunk + 8 - file_) - 4 - chunkFraming;
    if (deflateReset(stream_) != Z_OK) return 0;
    stream_->next_out = chunk + 8;
    stream_->avail_out = static_cast<uInt>(room);
    // A batch of rows at a time, as a PNG lays them out.
    for (int y = 0; y < screenHeight; y += rowsPerCall) {
        for (int r = 0; r < rowsPerCall; ++r) putRow(screen.packed[y + r], rows_ + r * rowBytes);
        stream_->next_in = rows_;
        stream_->avail_in = static_cast<uInt>(sizeof rows_);
        const int flush = y + rowsPerCall == screenHeight ? Z_FINISH : Z_NO_FLUSH;
        const int result = deflate(stream_, flush);
        if (result != (flush == Z_FINISH ? Z_STREAM_END : Z_OK)) return 0;  // cannot happen within the bound
    }
    const std::size_t compressed = room - stream_->avail_out;
    p = finishChunk(chunk, "IDAT", compressed);

    p = finishChunk(p, "IEND", 0);
    return static_cast<std::size_t>(p - file_);
}

namespace {
// A compressor set up for one picture, ended however the encoding ends: for
// colour numbers run-length matching, as for the screen; for grey, smooth tones
// rather than long runs of one colour, zlib's own defaults.
struct OneShotStream {
    z_stream stream{};
    bool open;
    explicit OneShotStream(bool runs)
        : open((runs ? deflateInit2(&stream, compressionLevel, Z_DEFLATED, windowBits, memoryLevel, Z_RLE)
                     : deflateInit(&stream, Z_DEFAULT_COMPRESSION)) == Z_OK) {}
    ~OneShotStream() {
        if (open) deflateEnd(&stream);
    }
    OneShotStream(const OneShotStream&) = delete;
    OneShotStream& operator=(const OneShotStream&) = delete;
};

// Given the IDAT chunk's start in file and height rows of row.size() bytes,
// each filled by putRow(y, row): compresses them into the chunk, ends the file
// with IEND and cuts it to its length. False when zlib fails.
template <typename PutRow>
bool putImageData(z_stream& stream, HeapBytes& file, unsigned char* chunk, HeapBytes& row, int height, PutRow putRow) {
    const std::size_t room = file.size() - static_cast<std::size_t>(chunk + 8 - file.data()) - 4 - chunkFraming;
    stream.next_out = chunk + 8;
    stream.avail_out = static_cast<uInt>(room);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        putRow(y, row);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        ok = deflate(&stream, flush) == (flush == Z_FINISH ? Z_STREAM_END : Z_OK);
    }
    if (!ok) return false;
    const std::size_t compressed = room - stream.avail_out;
    unsigned char* p = finishChunk(chunk, "IDAT", compressed);
    p = finishChunk(p, "IEND", 0);
    file.shorten(static_cast<std::size_t>(p - file.data()));
    return true;
}
}  // namespace

bool encodePicture(const Picture& picture, HeapBytes& file) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return false;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = 1 + (width + 1) / pixelsPerByte;
    OneShotStream compressor(true);
    if (!compressor.open) return false;
    z_stream& stream = compressor.stream;
    const std::size_t raw = rowBytes * static_cast<std::size_t>(picture.height);
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(raw));
    HeapBytes row;
    if (!file.assign(fixedBytes + bound, 0) || !row.assign(rowBytes, 0)) return false;
    unsigned char* const chunk = putHead(file.data(), static_cast<uint32_t>(picture.width),
                                         static_cast<uint32_t>(picture.height), picture.palette, picture.screenShape);
    return putImageData(stream, file, chunk, row, picture.height, [&](int y, HeapBytes& out) {
        const uint8_t* pixels = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        out[0] = filterNone;
        for (std::size_t x = 0; x < width; ++x) {
            const auto nibble = static_cast<unsigned char>(pixels[x] & 0x0F);
            unsigned char& byte = out[1 + x / pixelsPerByte];
            byte = (x % pixelsPerByte == 0) ? static_cast<unsigned char>(nibble << 4)
                                            : static_cast<unsigned char>(byte | nibble);
        }
    });
}

bool encodeGreyImage(const GreyImage& image, HeapBytes& file) {
    constexpr unsigned char colourTypeGrey = 0;
    constexpr unsigned char greyBitDepth = 8;
    constexpr unsigned char filterUp = 2;  // each row against the one above: smooth tones pack small
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t rowBytes = 1 + width;
    OneShotStream compressor(false);
    if (!compressor.open) return false;
    z_stream& stream = compressor.stream;
    const std::size_t raw = rowBytes * static_cast<std::size_t>(image.height);
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(raw));
    HeapBytes row;
    if (!file.assign(sizeof signature + 3 * chunkFraming + ihdrBytes + bound, 0) || !row.assign(rowBytes, 0))
        return false;
    unsigned char* p = file.data();
    std::memcpy(p, signature, sizeof signature);
    p += sizeof signature;
    unsigned char* const chunk = p;
    p = putBigEndian32(chunk + 8, static_cast<uint32_t>(image.width));
    p = putBigEndian32(p, static_cast<uint32_t>(image.height));
    *p++ = greyBitDepth;
    *p++ = colourTypeGrey;
    *p++ = 0;  // deflate
    *p++ = 0;  // adaptive filtering
    *p++ = 0;  // not interlaced
    p = finishChunk(chunk, "IHDR", ihdrBytes);

    return putImageData(stream, file, p, row, image.height, [&](int y, HeapBytes& out) {
        const uint8_t* pixels = image.pixels.data() + static_cast<std::size_t>(y) * width;
        const uint8_t* above = y > 0 ? pixels - width : nullptr;
        out[0] = filterUp;
        for (std::size_t x = 0; x < width; ++x)
            out[1 + x] = static_cast<unsigned char>(pixels[x] - (above != nullptr ? above[x] : 0));
    });
}
