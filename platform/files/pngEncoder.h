#pragma once
// The screen as the bytes of a PNG file, encoded in memory that is set aside
// once, so that every map after the first allocates nothing.

#include <cstddef>
#include <cstdint>

#include "display/Screen.h"
#include "display/heapBytes.h"
#include "display/picture.h"
#include "display/monitorShape.h"
#include "platform/files/prefaulted.h"

// Pixel proportions of the 640 x 350 screen on a 4:3 monitor, as the pHYs
// chunk's pixels per unit across and down: each pixel is 48/35 (about 1.37)
// times as tall as it is wide.
constexpr uint32_t pngPixelsPerUnitX = 48;
constexpr uint32_t pngPixelsPerUnitY = 35;
static_assert(pngPixelsPerUnitX * monitorAspectWidth * screenHeight ==
                  pngPixelsPerUnitY * monitorAspectHeight * screenWidth,
              "the 640 x 350 screen fills the 4:3 monitor");

struct z_stream_s;

class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // A 640 x 350 PNG of screen, one PNG pixel per screen pixel: the colour
    // numbers as 4-bit palette indices, the palette in the displayed colours,
    // and the pixel proportions. Returns the file's size, its bytes at data();
    // 0 when the memory for encoding could not be had.
    std::size_t encode(const Screen& screen);
    const unsigned char* data() const { return file_; }

private:
    static constexpr std::size_t rowBytes = 1 + screenWidth / 2;  // filter type, then two pixels a byte
    // Rows handed to zlib per call: each call costs about as much as packing a
    // row, and the stream comes out the same however its input is divided.
    static constexpr int rowsPerCall = 25;
    static_assert(screenHeight % rowsPerCall == 0, "the rows divide into whole batches");

    PrefaultedArea zlibMemory_;     // the compressor's state, made present at once
    z_stream_s* stream_ = nullptr;  // kept from map to map: its state is set up once
    unsigned char rows_[rowsPerCall * rowBytes] = {};
    unsigned char* file_ = nullptr;
    std::size_t fileCapacity_ = 0;
};

// A PNG of any picture: its colour numbers as 4-bit palette indices, its
// palette, and the screen's pixel proportions when it has them (square pixels
// need no chunk). False when memory ran out (a picture of no pixels is one
// whose memory ran out); file then holds nothing useful.
bool encodePicture(const Picture& picture, HeapBytes& file);

// A picture in shades of grey, 0 black to 255 white, row by row from the top.
struct GreyImage {
    int width = 0;
    int height = 0;
    HeapBytes pixels;
};
// A PNG of it, eight bits of grey a pixel, square pixels. False when memory
// ran out; file then holds nothing useful.
bool encodeGreyImage(const GreyImage& image, HeapBytes& file);
