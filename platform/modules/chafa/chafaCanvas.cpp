#include "platform/modules/chafa/chafaCanvas.h"

#include <cstddef>

#include "platform/modules/chafa/brightestPool.h"

namespace picture {
namespace {
// Symbols: each cell is 2 x 2 pooled blocks (the quadrant symbols), and libchafa
// looks at 8 x 8 pixels per cell.
constexpr int boxesPerCell = 2;
constexpr int chafaCellPixels = 8;
constexpr int blockPixels = chafaCellPixels / boxesPerCell;
}  // namespace

ChafaSymbolMap* pictureSymbols(bool utf8) {
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    // Blocks and quadrants: in nearly every font, and they show each
    // pooled block of a cell exactly. They are UTF-8 characters, which a
    // terminal of another character set would show as rubbish: there the
    // picture is drawn with ASCII characters: punctuation only, since
    // letters and digits picked for their shapes read as words (a frame's
    // edge as "uyyyy").
    const auto tags =
        utf8 ? CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD
             : CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_ASCII;
    chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(tags));
    if (!utf8) chafa_symbol_map_remove_by_tags(symbols, CHAFA_SYMBOL_TAG_ALNUM);
    return symbols;
}

void prepareSymbols(ChafaSymbolMap* symbols, ChafaCanvasMode colours) {
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, 1, 1);
    chafa_canvas_config_set_canvas_mode(config, colours);
    chafa_canvas_config_set_symbol_map(config, symbols);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    if (canvas == nullptr) return;
    const uint8_t pixel[bytesPerPixel] = {0, 0, 0, opaque};
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixel, 1, 1, sizeof pixel);
    chafa_canvas_unref(canvas);
}

GString* renderPicture(const Screen& screen, const PictureLayout& layout, const PictureMode& mode,
                       ChafaSymbolMap* symbols, ChafaTermInfo* info, std::vector<uint8_t>& pixels) {
    const bool images = mode.pixels != CHAFA_PIXEL_MODE_SYMBOLS;
    const int width = images ? layout.columns * layout.cellWidth : layout.columns * chafaCellPixels;
    const int height = images ? layout.rows * layout.cellHeight : layout.rows * chafaCellPixels;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel);
    if (images) {
        poolBrightest(screen, width, height, 1, 1, pixels.data());
    } else {
        poolBrightest(screen, layout.columns * boxesPerCell, layout.rows * boxesPerCell, blockPixels, blockPixels,
                      pixels.data());
    }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, layout.columns, layout.rows);
    chafa_canvas_config_set_pixel_mode(config, mode.pixels);
    chafa_canvas_config_set_canvas_mode(config, images ? CHAFA_CANVAS_MODE_TRUECOLOR : mode.colours);
    if (images) chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
    chafa_canvas_config_set_symbol_map(config, symbols);
    // The screen's colours as they are: no contrast or saturation boost.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    if (canvas == nullptr) return nullptr;
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width, height,
                                 width * static_cast<int>(bytesPerPixel));
    GString* printed = chafa_canvas_print(canvas, info);
    chafa_canvas_unref(canvas);
    return printed;
}

}  // namespace picture
