// The graphics screen drawn in the terminal on standard output, with libchafa:
// kitty graphics, iTerm2 inline images or sixels where the terminal has them,
// else Unicode block symbols in as many colours as it shows. The picture keeps
// the 4:3 shape of the monitor the map was drawn for, and is drawn again when
// the terminal is resized.

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/Presenter.h"
#include "display/Screen.h"
#include "platform/chafa/brightestPool.h"
#include "platform/chafa/chafaEntry.h"
#include "platform/chafa/pictureLayout.h"
#include "platform/TerminalOwner.h"

namespace {
constexpr int outputFd = 1;
// Symbols: each cell is 2 x 2 pooled blocks (the quadrant symbols), and libchafa
// looks at 8 x 8 pixels per cell.
constexpr int boxesPerCell = 2;
constexpr int chafaCellPixels = 8;
constexpr int blockPixels = chafaCellPixels / boxesPerCell;
// Shortest time between two redraws of a map still being drawn, in
// milliseconds; images cost far more bytes than symbols.
constexpr int symbolRedrawIntervalMs = 100;
constexpr int imageRedrawIntervalMs = 500;

// Alternate screen on, cursor hidden, no wrapping at the right edge (the
// first drawing clears it).
constexpr char enterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// Wrapping and the cursor back, alternate screen off.
constexpr char leaveSequence[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Kitty keeps images apart from the text: remove every placement and its data.
constexpr char deleteKittyImages[] = "\x1b_Ga=d,d=A\x1b\\";
constexpr char kittyLeaveSequence[] = "\x1b_Ga=d,d=A\x1b\\\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The same after a signal, which may cut an image short: its string is ended first.
constexpr char signalLeaveSequence[] = "\x1b\\\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char signalKittyLeaveSequence[] = "\x1b\\\x1b_Ga=d,d=A\x1b\\\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char clearSequence[] = "\x1b[0m\x1b[2J";
constexpr char resetAttributes[] = "\x1b[0m";

using Clock = std::chrono::steady_clock;

picture::TerminalSize terminalSize() {
    picture::TerminalSize size;
    winsize window{};
    if (ioctl(outputFd, TIOCGWINSZ, &window) == 0) {
        size.columns = window.ws_col;
        size.rows = window.ws_row;
        size.pixelWidth = window.ws_xpixel;
        size.pixelHeight = window.ws_ypixel;
    }
    return size;
}

bool sameLayout(const picture::PictureLayout& a, const picture::PictureLayout& b) {
    return a.column == b.column && a.row == b.row && a.columns == b.columns && a.rows == b.rows &&
           a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight;
}

void appendCursorTo(std::string& out, int row, int column) {
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
    out += sequence;
}

// The best way the terminal shows a picture, from libchafa's terminal database.
struct PictureMode {
    ChafaPixelMode pixels = CHAFA_PIXEL_MODE_SYMBOLS;
    ChafaCanvasMode colours = CHAFA_CANVAS_MODE_FGBG;
};

PictureMode bestMode(const ChafaTermInfo* info) {
    PictureMode mode;
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
        mode.pixels = CHAFA_PIXEL_MODE_KITTY;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
        mode.pixels = CHAFA_PIXEL_MODE_ITERM2;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
        mode.pixels = CHAFA_PIXEL_MODE_SIXELS;
    }
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
        mode.colours = CHAFA_CANVAS_MODE_TRUECOLOR;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_256;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_16;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_8)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_8;
    }
    return mode;
}

class TerminalPicture final : public Presenter {
public:
    explicit TerminalPicture(TerminalOwner& terminal) : terminal_(terminal) {
        info_ = chafa_term_db_detect(chafa_term_db_get_default(), environ);
        mode_ = bestMode(info_);
        symbols_ = chafa_symbol_map_new();
        // Blocks and quadrants: in nearly every font, and they show each
        // pooled block of a cell exactly.
        chafa_symbol_map_add_by_tags(symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE |
                                                                            CHAFA_SYMBOL_TAG_SOLID |
                                                                            CHAFA_SYMBOL_TAG_HALF |
                                                                            CHAFA_SYMBOL_TAG_QUAD));
    }
    ~TerminalPicture() override {
        if (screen_ != nullptr) close();
        chafa_symbol_map_unref(symbols_);
        chafa_term_info_unref(info_);
    }
    TerminalPicture(const TerminalPicture&) = delete;
    TerminalPicture& operator=(const TerminalPicture&) = delete;

    void open(const Screen& screen) override {
        // Ctrl-Z and the signals that end the program leave this screen
        // through the terminal's owner, and resuming brings it back.
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            terminal_.screenOpened(signalKittyLeaveSequence, sizeof signalKittyLeaveSequence - 1, enterSequence,
                                   sizeof enterSequence - 1);
        } else {
            terminal_.screenOpened(signalLeaveSequence, sizeof signalLeaveSequence - 1, enterSequence,
                                   sizeof enterSequence - 1);
        }
        screen_ = &screen;
        writeAll(enterSequence, sizeof enterSequence - 1);
        drawnOnce_ = false;
        draw();
    }

    void refresh(const Screen& screen) override {
        screen_ = &screen;
        draw();
    }

    void close() override {
        if (screen_ == nullptr) return;
        terminal_.screenClosed();
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            writeAll(kittyLeaveSequence, sizeof kittyLeaveSequence - 1);
        } else {
            writeAll(leaveSequence, sizeof leaveSequence - 1);
        }
        screen_ = nullptr;
    }

    // Keys arrive on standard input, which the console reads; this only keeps
    // the picture up to date while the map is drawn and when the terminal is resized.
    int pollKey() override {
        if (screen_ == nullptr) return -1;
        if (terminal_.resized()) {
            draw();
            return -1;
        }
        const int interval = mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS ? symbolRedrawIntervalMs : imageRedrawIntervalMs;
        if (Clock::now() - lastDraw_ >= std::chrono::milliseconds(interval) && changedSinceDrawn()) draw();
        return -1;
    }

private:
    bool changedSinceDrawn() const {
        return std::memcmp(shownPixels_, screen_->pixel, sizeof shownPixels_) != 0 ||
               std::memcmp(shownPalette_, screen_->palette, sizeof shownPalette_) != 0;
    }

    void draw() {
        if (screen_ == nullptr) return;
        std::memcpy(shownPixels_, screen_->pixel, sizeof shownPixels_);
        std::memcpy(shownPalette_, screen_->palette, sizeof shownPalette_);
        lastDraw_ = Clock::now();

        const bool images = mode_.pixels != CHAFA_PIXEL_MODE_SYMBOLS;
        const picture::PictureLayout layout = picture::fitPicture(terminalSize(), images);
        std::string out;
        const bool lost = terminal_.screenLost();
        if (!drawnOnce_ || lost || !sameLayout(layout, layout_)) out += clearSequence;
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) out += deleteKittyImages;
        layout_ = layout;
        drawnOnce_ = true;

        GString* picture = render(layout, images);
        if (picture == nullptr) return;
        if (images) {
            appendCursorTo(out, layout.row, layout.column);
            out.append(picture->str, picture->len);
        } else {
            // Row by row, each placed under the one before, since a line end
            // would return to the first column.
            std::size_t start = 0;
            for (int row = 0; row < layout.rows && start <= picture->len; ++row) {
                const char* end = static_cast<const char*>(std::memchr(picture->str + start, '\n', picture->len - start));
                const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - picture->str) : picture->len;
                appendCursorTo(out, layout.row + row, layout.column);
                out.append(picture->str + start, stop - start);
                out += resetAttributes;
                start = stop + 1;
            }
        }
        out += resetAttributes;
        g_string_free(picture, TRUE);
        writeAll(out.data(), out.size());
    }

    // The screen as libchafa's output for a picture of the given layout.
    GString* render(const picture::PictureLayout& layout, bool images) {
        const int width = images ? layout.columns * layout.cellWidth : layout.columns * chafaCellPixels;
        const int height = images ? layout.rows * layout.cellHeight : layout.rows * chafaCellPixels;
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * picture::bytesPerPixel);
        if (images) {
            picture::poolBrightest(*screen_, width, height, 1, 1, pixels_.data());
        } else {
            picture::poolBrightest(*screen_, layout.columns * boxesPerCell, layout.rows * boxesPerCell, blockPixels,
                                   blockPixels, pixels_.data());
        }
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, layout.columns, layout.rows);
        chafa_canvas_config_set_pixel_mode(config, mode_.pixels);
        chafa_canvas_config_set_canvas_mode(config, images ? CHAFA_CANVAS_MODE_TRUECOLOR : mode_.colours);
        if (images) chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
        chafa_canvas_config_set_symbol_map(config, symbols_);
        // The screen's colours as they are: no contrast or saturation boost.
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
        ChafaCanvas* canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
        if (canvas == nullptr) return nullptr;
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels_.data(), width, height,
                                     width * static_cast<int>(picture::bytesPerPixel));
        GString* printed = chafa_canvas_print(canvas, info_);
        chafa_canvas_unref(canvas);
        return printed;
    }

    void writeAll(const char* data, std::size_t size) { terminal_.writeOut(data, size); }

    TerminalOwner& terminal_;
    ChafaTermInfo* info_ = nullptr;
    ChafaSymbolMap* symbols_ = nullptr;
    PictureMode mode_;
    const Screen* screen_ = nullptr;
    picture::PictureLayout layout_;
    bool drawnOnce_ = false;
    Clock::time_point lastDraw_{};
    uint8_t shownPixels_[screenHeight][screenWidth] = {};
    uint8_t shownPalette_[paletteSize] = {};
    std::vector<uint8_t> pixels_;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) Presenter* noctaOpenTerminal(TerminalOwner* terminal) {
    if (terminal == nullptr) return nullptr;
    return new (std::nothrow) TerminalPicture(*terminal);
}
