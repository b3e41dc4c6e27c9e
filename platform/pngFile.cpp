#include "platform/pngFile.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
constexpr int pngBitDepth = 4;  // 16 colour numbers per pixel
constexpr int pixelsPerPngByte = 2;
constexpr int pngRowBytes = screenWidth / pixelsPerPngByte;
constexpr size_t errorTextSize = 200;

// libpng reports errors through a callback; the text is kept here and control
// returns to the setjmp point.
struct PngFailure {
    char text[errorTextSize] = "";
};

void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// The libpng part of writing, kept free of C++ objects so that libpng's
// longjmp skips no destructor. Returns false with failure.text set.
bool writePngStream(std::FILE* file, const Screen& screen, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (png == nullptr) {
        std::snprintf(failure.text, sizeof failure.text, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.text, sizeof failure.text, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screenWidth, screenHeight, pngBitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[paletteSize];
    for (int i = 0; i < paletteSize; ++i) {
        const Rgb rgb = egaColourRgb(screen.palette[i]);
        colours[i] = {rgb.red, rgb.green, rgb.blue};
    }
    png_set_PLTE(png, info, colours, paletteSize);
    png_set_pHYs(png, info, pngPixelsPerUnitX, pngPixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
    // A map is mostly long runs of one colour: run-length matching packs it
    // smaller than the default search, in a fraction of the time.
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    png_byte row[pngRowBytes];
    for (int y = 0; y < screenHeight; ++y) {
        // The left pixel of each pair goes in the high nibble.
        for (int b = 0; b < pngRowBytes; ++b)
            row[b] = static_cast<png_byte>(((screen.pixel[y][2 * b] & 0x0F) << 4) | (screen.pixel[y][2 * b + 1] & 0x0F));
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Finds the pHYs chunk by walking the file's chunks.
void readPhys(const std::string& path, PngImage& image) {
    std::ifstream in(path, std::ios::binary);
    unsigned char signature[8];
    if (!in.read(reinterpret_cast<char*>(signature), sizeof signature)) return;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const uint32_t length = bigEndian32(header);
        if (std::memcmp(header + 4, "pHYs", 4) == 0 && length == 9) {
            unsigned char data[9];
            if (!in.read(reinterpret_cast<char*>(data), sizeof data)) return;
            image.hasPhys = true;
            image.physX = bigEndian32(data);
            image.physY = bigEndian32(data + 4);
            image.physUnit = data[8];
            return;
        }
        if (std::memcmp(header + 4, "IDAT", 4) == 0) return;  // pHYs must come before
        in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);  // data and CRC
    }
}
}  // namespace

bool writeScreenPng(const std::string& path, const Screen& screen, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    PngFailure failure;
    bool written = writePngStream(file, screen, failure);
    if (!written) error = failure.text;
    // Data still buffered reaches the disk only here; a full disk shows now.
    if (std::fflush(file) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(path.c_str());
    return written;
}

bool readPng(const std::string& path, PngImage& image, std::string& error) {
    image = PngImage{};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image.width = png.width;
    image.height = png.height;
    image.pixels.resize(size_t{png.width} * png.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    readPhys(path, image);
    return true;
}
