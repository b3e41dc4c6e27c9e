// PNG chunks written around a zlib stream from libdeflate, which compresses a
// whole buffer at once with no state to build per map.
#include "platform/pngEncoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr int bitDepth = 4;  // 16 colour numbers per pixel
constexpr int pixelsPerByte = 2;
constexpr std::size_t rowBytes = 1 + screenWidth / pixelsPerByte;  // filter type, then pixels
constexpr std::size_t rawBytes = rowBytes * screenHeight;
constexpr unsigned char colourTypePalette = 3;
constexpr unsigned char filterNone = 0;
// Level 1 already packs a map's long runs of black as tightly as the higher
// levels within a few bytes, in a fraction of their time.
constexpr int compressionLevel = 1;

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
    const uint32_t crc = libdeflate_crc32(0, start + 4, 4 + dataBytes);
    return putBigEndian32(start + 8 + dataBytes, crc);
}
}  // namespace

PngEncoder::PngEncoder() {
    compressor_ = libdeflate_alloc_compressor(compressionLevel);
    if (compressor_ == nullptr) return;
    fileCapacity_ = fixedBytes + libdeflate_zlib_compress_bound(compressor_, rawBytes);
    rows_ = static_cast<unsigned char*>(std::malloc(rawBytes));
    file_ = static_cast<unsigned char*>(std::malloc(fileCapacity_));
}

PngEncoder::~PngEncoder() {
    libdeflate_free_compressor(compressor_);
    std::free(rows_);
    std::free(file_);
}

std::size_t PngEncoder::encode(const Screen& screen) {
    if (compressor_ == nullptr || rows_ == nullptr || file_ == nullptr) return 0;
    unsigned char* row = rows_;
    for (int y = 0; y < screenHeight; ++y) {
        *row++ = filterNone;
        // The left pixel of each pair goes in the high nibble.
        for (int x = 0; x < screenWidth; x += pixelsPerByte)
            *row++ = static_cast<unsigned char>(((screen.pixel[y][x] & 0x0F) << 4) | (screen.pixel[y][x + 1] & 0x0F));
    }

    unsigned char* p = file_;
    std::memcpy(p, signature, sizeof signature);
    p += sizeof signature;

    unsigned char* chunk = p;
    p = putBigEndian32(chunk + 8, screenWidth);
    p = putBigEndian32(p, screenHeight);
    *p++ = bitDepth;
    *p++ = colourTypePalette;
    *p++ = 0;  // deflate
    *p++ = 0;  // adaptive filtering
    *p++ = 0;  // not interlaced
    p = finishChunk(chunk, "IHDR", ihdrBytes);

    chunk = p;
    p = chunk + 8;
    for (int i = 0; i < paletteSize; ++i) {
        const Rgb rgb = egaColourRgb(screen.palette[i]);
        *p++ = rgb.red;
        *p++ = rgb.green;
        *p++ = rgb.blue;
    }
    p = finishChunk(chunk, "PLTE", plteBytes);

    chunk = p;
    p = putBigEndian32(chunk + 8, pngPixelsPerUnitX);
    p = putBigEndian32(p, pngPixelsPerUnitY);
    *p++ = 0;  // unit unknown: only the proportions are given
    p = finishChunk(chunk, "pHYs", physBytes);

    chunk = p;
    const std::size_t room = fileCapacity_ - static_cast<std::size_t>(chunk + 8 - file_) - 4 - chunkFraming;
    const std::size_t compressed = libdeflate_zlib_compress(compressor_, rows_, rawBytes, chunk + 8, room);
    if (compressed == 0) return 0;  // cannot happen within the bound
    p = finishChunk(chunk, "IDAT", compressed);

    p = finishChunk(p, "IEND", 0);
    return static_cast<std::size_t>(p - file_);
}
