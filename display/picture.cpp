#include "display/picture.h"

#include <cstring>

#include "display/font.h"
#include "display/lineColours.h"

namespace {
constexpr uint8_t background = 0;
constexpr int8_t tabCharacter = '\t';
}  // namespace

const Rgb printPalette[paletteSize] = {
    {0xFF, 0xFF, 0xFF},  // 0 the sky: paper
    {0x00, 0x00, 0xAA},  // 1 the bluest stars
    {0x00, 0x55, 0xAA},  // 2
    {0x55, 0x55, 0x55},  // 3 white stars, the Moon
    {0x55, 0x55, 0x00},  // 4
    {0xAA, 0x55, 0x00},  // 5
    {0xAA, 0x00, 0x00},  // 6 the reddest stars
    {0x00, 0x55, 0x00},  // 7 the planets
    {0xCC, 0xCC, 0xCC},  // 8 the grid
    {0x55, 0x00, 0x00},  // 9 the Sun
    {0x88, 0x99, 0xEE},  // 10 the figures
    {0x55, 0x00, 0x55},  // 11 the frame
    {0xEE, 0xBB, 0x77},  // 12 the ecliptic
    {0xEE, 0xEE, 0xEE},  // 13 the Milky Way's faint levels
    {0xDD, 0xDD, 0xDD},  // 14 its bright ones
    {0x00, 0x00, 0x00},  // 15 text
};

int captionStripHeight(int lines) {
    if (lines <= 0) return 0;
    return 2 * captionPadding + lines * fontCellHeight + (lines - 1) * captionLineGap;
}

std::vector<CaptionText> captionLayout(std::span<const std::string> lines) {
    std::vector<CaptionText> placed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t tab = line.find(static_cast<char>(tabCharacter));
        placed.push_back({line.substr(0, tab), captionLeft, static_cast<int>(i)});
        if (tab == std::string::npos) continue;
        const std::string right = line.substr(tab + 1);
        placed.push_back({right, screenWidth - captionLeft - textWidth(right), static_cast<int>(i)});
    }
    return placed;
}

Picture makePicture(const Screen& screen, const PictureForm& form) {
    Picture picture;
    const int block = form.scale >= 1 && form.scale <= largestPictureScale ? form.scale : 0;
    const int unit = block == 0 ? 1 : block;  // output pixels per map unit across
    const int mapHeight = block == 0 ? screenHeight : squareMapHeight * block;
    const int strip = captionStripHeight(static_cast<int>(form.caption.size()));
    picture.width = screenWidth * unit;
    picture.height = mapHeight + strip * unit;
    picture.screenShape = block == 0;
    for (int i = 0; i < paletteSize; ++i)
        picture.palette[i] = form.print ? printPalette[i] : egaColourRgb(screen.palette[i]);
    if (!form.print) picture.palette[captionTextColour] = {0xFF, 0xFF, 0xFF};
    const auto width = static_cast<std::size_t>(picture.width);
    if (!picture.pixels.assign(width * static_cast<std::size_t>(picture.height), background)) {
        picture.width = 0;
        picture.height = 0;
        return picture;
    }

    // Each screen row as the picture shows it, in the first of its output
    // rows, then copied into the others.
    for (int y = 0; y < screenHeight; ++y) {
        const int first = block == 0 ? y : scaledRowStart(y, block);
        const int end = block == 0 ? y + 1 : scaledRowStart(y + 1, block);
        uint8_t* const row = picture.pixels.data() + static_cast<std::size_t>(first) * width;
        for (int x = 0; x < screenWidth; ++x) {
            uint8_t colour = screen.colourAt(x, y);
            if (form.print && form.beforeLabels != nullptr && form.beforeLabels->colourAt(x, y) != colour)
                colour = printLabelColour;
            for (int i = 0; i < unit; ++i) row[x * unit + i] = colour;
        }
        for (int r = first + 1; r < end; ++r)
            std::memcpy(picture.pixels.data() + static_cast<std::size_t>(r) * width, row, width);
    }

    // The caption, each pixel of the font a block of the map's units.
    const int stripTop = mapHeight;
    for (const CaptionText& text : captionLayout(form.caption)) {
        const int top = captionPadding + text.line * (fontCellHeight + captionLineGap);
        forEachTextPixel(text.text, text.left, top, [&](int x, int y) {
            if (x < 0 || x >= screenWidth || y < 0 || y >= strip) return;
            for (int dy = 0; dy < unit; ++dy)
                for (int dx = 0; dx < unit; ++dx)
                    picture.pixels[static_cast<std::size_t>(stripTop + y * unit + dy) * static_cast<std::size_t>(picture.width) +
                                   static_cast<std::size_t>(x * unit + dx)] = captionTextColour;
        });
    }
    return picture;
}
