#include "tests/readPng.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace {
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
