#include "platform/modules/chafa/kittyImage.h"

#include <glib.h>
#include <png.h>

#include <cstdio>

namespace picture {
namespace {
// Kitty takes the base64 data in chunks of at most 4096 bytes.
constexpr std::size_t chunkBytes = 4096;
constexpr std::size_t paletteBytes = 3 * paletteSize;
}  // namespace

bool KittyImage::append(std::string& out, const uint8_t* numbers, int width, int height,
                        const Rgb (&palette)[paletteSize], int columns, int rows) {
    if (width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = paletteSize;  // 4 bits a pixel
    image.flags = PNG_IMAGE_FLAG_FAST;
    unsigned char colourMap[paletteBytes];
    for (int number = 0; number < paletteSize; ++number) {
        colourMap[3 * number] = palette[number].red;
        colourMap[3 * number + 1] = palette[number].green;
        colourMap[3 * number + 2] = palette[number].blue;
    }
    // Room for the file even if nothing compressed, so that it is encoded once.
    const png_alloc_size_t room = PNG_IMAGE_PNG_SIZE_MAX(image);
    if (png_.size() < room) png_.resize(room);
    png_alloc_size_t size = png_.size();
    if (png_image_write_to_memory(&image, png_.data(), &size, 0, numbers, width, colourMap) == 0) {
        png_image_free(&image);
        return false;
    }

    base64_.resize((size / 3 + 1) * 4 + 4);
    gint state = 0;
    gint save = 0;
    gsize encoded = g_base64_encode_step(png_.data(), size, FALSE, base64_.data(), &state, &save);
    encoded += g_base64_encode_close(FALSE, base64_.data() + encoded, &state, &save);

    // Transmitted and shown at once over the cells, without replies.
    char command[96];
    for (std::size_t at = 0; at < encoded; at += chunkBytes) {
        const std::size_t length = encoded - at < chunkBytes ? encoded - at : chunkBytes;
        const int more = at + length < encoded ? 1 : 0;
        if (at == 0) {
            std::snprintf(command, sizeof command, "\x1b_Ga=T,f=100,q=2,c=%d,r=%d,m=%d;", columns, rows, more);
        } else {
            std::snprintf(command, sizeof command, "\x1b_Gm=%d;", more);
        }
        out += command;
        out.append(base64_.data() + at, length);
        out += "\x1b\\";
    }
    return true;
}

}  // namespace picture
