// The graphics screen drawn in the terminal on standard output, with libchafa:
// kitty graphics, iTerm2 inline images or sixels where the terminal has them,
// else Unicode block symbols in as many colours as it shows. The picture keeps
// the 4:3 shape of the monitor the map was drawn for, and is drawn again when
// the terminal is resized.

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "display/Presenter.h"
#include "display/Screen.h"
#include "platform/modules/chafa/asciiText.h"
#include "platform/modules/chafa/brightestPool.h"
#include "platform/modules/chafa/chafaEntry.h"
#include "platform/modules/chafa/deviceAttributes.h"
#include "platform/modules/chafa/kittyImage.h"
#include "platform/modules/chafa/labelCells.h"
#include "platform/modules/chafa/pictureLayout.h"
#include "platform/modules/chafa/terminalFacts.h"
#include "platform/console/TerminalOwner.h"

namespace {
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
// first drawing clears it), and the mouse reported as it moves, in SGR form.
constexpr char enterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1003h\x1b[?1006h";
// Mouse reports off, wrapping and the cursor back, alternate screen off.
constexpr char leaveSequence[] = "\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Kitty keeps images apart from the text: remove every placement and its data.
constexpr char deleteKittyImages[] = "\x1b_Ga=d,d=A\x1b\\";
constexpr char kittyLeaveSequence[] =
    "\x1b_Ga=d,d=A\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The same after a signal, which may cut an image short: its string is ended first.
constexpr char signalLeaveSequence[] = "\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char signalKittyLeaveSequence[] =
    "\x1b\\\x1b_Ga=d,d=A\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The last row: cursor there, the row cleared.
constexpr char clearRow[] = "\x1b[2K";
constexpr std::size_t rowTextCapacity = 1024;
// Screen pixels beyond half a cell within which a symbol under the mouse counts.
constexpr int pointerSlack = 2;
constexpr char clearSequence[] = "\x1b[0m\x1b[2J";
constexpr char resetAttributes[] = "\x1b[0m";
// An SGR mouse report's button code: the button (0 the left one, 3 none), and
// the bits for the pointer moving and for the wheel (then 0 is up, 1 down).
constexpr int mouseButtonBits = 3;
constexpr int mouseMotionBit = 32;
constexpr int mouseWheelBit = 64;

using Clock = std::chrono::steady_clock;

bool sameLayout(const picture::PictureLayout& a, const picture::PictureLayout& b) {
    return a.column == b.column && a.row == b.row && a.columns == b.columns && a.rows == b.rows &&
           a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight;
}

void appendCursorTo(std::string& out, int row, int column) {
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
    out += sequence;
}

class TerminalPicture final : public Presenter {
public:
    explicit TerminalPicture(TerminalOwner& terminal) : terminal_(terminal) {
        info_ = chafa_term_db_detect(chafa_term_db_get_default(), environ);
        mode_ = picture::bestMode(info_);
        if (mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS && askedForSixels()) mode_.pixels = CHAFA_PIXEL_MODE_SIXELS;
        symbols_ = chafa_symbol_map_new();
        // Blocks and quadrants: in nearly every font, and they show each
        // pooled block of a cell exactly. They are UTF-8 characters, which a
        // terminal of another character set would show as rubbish: there the
        // picture is drawn with ASCII characters: punctuation only, since
        // letters and digits picked for their shapes read as words (a frame's
        // edge as "uyyyy").
        utf8_ = picture::environmentIsUtf8();
        const auto tags = utf8_ ? CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_HALF |
                                      CHAFA_SYMBOL_TAG_QUAD
                                : CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_ASCII;
        chafa_symbol_map_add_by_tags(symbols_, static_cast<ChafaSymbolTags>(tags));
        if (!utf8_) chafa_symbol_map_remove_by_tags(symbols_, CHAFA_SYMBOL_TAG_ALNUM);
        if (mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS) prepareSymbols();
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
        draw(true);
    }

    void refresh(const Screen& screen) override {
        screen_ = &screen;
        draw(false);
    }

    void describeMap(const MapDescription* description) override {
        description_ = description;
        pointerX_ = -1;
        pointerY_ = -1;
        shownRowText_.clear();
        writeLastRow();
    }

    // The cell reported is turned into the screen pixel under its middle.
    void pointerAtCell(int column, int row) override {
        if (screen_ == nullptr) return;
        const picture::PictureLayout& l = layout_;
        pointerX_ = -1;
        pointerY_ = -1;
        if (column >= l.column && column < l.column + l.columns && row >= l.row && row < l.row + l.rows) {
            pointerX_ = static_cast<int>((2LL * (column - l.column) + 1) * screenWidth / (2LL * l.columns));
            pointerY_ = static_cast<int>((2LL * (row - l.row) + 1) * screenHeight / (2LL * l.rows));
        }
        writeLastRow();
    }

    // The left button pressed, dragged and let go, and the wheel, at the
    // screen pixel under the cell's middle; a press or the wheel off the
    // picture moves nothing.
    bool pointerActionAtCell(int column, int row, int button, bool released) override {
        if (screen_ == nullptr) return false;
        const picture::PictureLayout& l = layout_;
        const double x = (2.0 * (column - l.column) + 1) * screenWidth / (2.0 * l.columns);
        const double y = (2.0 * (row - l.row) + 1) * screenHeight / (2.0 * l.rows);
        const bool inside = column >= l.column && column < l.column + l.columns && row >= l.row && row < l.row + l.rows;
        const int pressed = button & mouseButtonBits;
        MapMove move;
        move.x = x;
        move.y = y;
        if ((button & mouseWheelBit) != 0) {
            if (!inside || released || pressed > 1) return false;
            move.kind = MapMove::Kind::wheel;
            move.amount = pressed == 0 ? 1.0 : -1.0;
        } else if (pressed != 0) {
            return false;  // no button (the pointer moving), or not the left one
        } else if ((button & mouseMotionBit) != 0) {
            move.kind = MapMove::Kind::drag;
        } else if (released) {
            move.kind = MapMove::Kind::release;
        } else {
            if (!inside) return false;
            move.kind = MapMove::Kind::press;
        }
        move_ = move;
        moveWaiting_ = true;
        return true;
    }

    bool takeMove(MapMove& move) override {
        if (!moveWaiting_) return false;
        move = move_;
        moveWaiting_ = false;
        return true;
    }

    bool sharesTheTerminal() const override { return true; }
    // Only symbols have cells to write names in; images keep the label pixels.
    bool writesLabels() const override { return mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS; }
    void showLabels(const TextLabel* labels, std::size_t count, const Screen* beforeLabels) override {
        labels_ = labels;
        labelCount_ = labels != nullptr && beforeLabels != nullptr ? count : 0;
        beforeLabels_ = beforeLabels;
        labelsChanged_ = true;
    }
    bool describesMaps() const override { return true; }

    void close() override {
        if (screen_ == nullptr) return;
        description_ = nullptr;
        showLabels(nullptr, 0, nullptr);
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
            draw(true);
            return -1;
        }
        // Counted from the end of the last redraw, so that a terminal slow to
        // take a picture is not given the next one at once.
        const int interval = mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS ? symbolRedrawIntervalMs : imageRedrawIntervalMs;
        if (Clock::now() - lastDraw_ >= std::chrono::milliseconds(interval) && (changedSinceDrawn() || labelsChanged_)) {
            draw(false);
        }
        return -1;
    }

private:
    // A terminal whose name does not say is asked for its attributes; when
    // they list sixels, the terminal's description gets the sixel sequences
    // of libchafa's own sixel terminal. False when it does not answer in time.
    bool askedForSixels() {
        if (!picture::worthAskingAttributes(std::getenv("TERM"))) return false;
        char reply[128];
        const std::size_t length = terminal_.askTerminal(
            picture::deviceAttributesQuery, sizeof picture::deviceAttributesQuery - 1, picture::deviceAttributesStart,
            picture::deviceAttributesEnd, reply, sizeof reply, picture::deviceAttributesTimeoutMs);
        if (!picture::attributesListSixels(std::string_view(reply, length))) return false;
        char sixelTerminal[] = "TERM=mlterm";
        char* environment[] = {sixelTerminal, nullptr};
        ChafaTermInfo* sixels = chafa_term_db_detect(chafa_term_db_get_default(), environment);
        if (sixels == nullptr) return false;
        bool complete = true;
        for (const ChafaTermSeq seq : {CHAFA_TERM_SEQ_BEGIN_SIXELS, CHAFA_TERM_SEQ_END_SIXELS,
                                       CHAFA_TERM_SEQ_ENABLE_SIXEL_SCROLLING, CHAFA_TERM_SEQ_DISABLE_SIXEL_SCROLLING}) {
            const gchar* text = chafa_term_info_get_seq(sixels, seq);
            if (text == nullptr) {
                complete = complete && seq != CHAFA_TERM_SEQ_BEGIN_SIXELS && seq != CHAFA_TERM_SEQ_END_SIXELS;
                continue;
            }
            complete = chafa_term_info_set_seq(info_, seq, text, nullptr) != 0 && complete;
        }
        chafa_term_info_unref(sixels);
        return complete && chafa_term_info_have_seq(info_, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    }

    // The description of what is under the pointer, or of the map, on the row
    // the picture leaves free, cut to the terminal's width; written only when
    // it changed.
    void writeLastRow() {
        if (screen_ == nullptr) return;
        char text[rowTextCapacity] = "";
        if (description_ != nullptr) {
            // Half a cell and a little more, since the pointer is only known to the cell.
            const int across = screenWidth / (2 * (layout_.columns > 0 ? layout_.columns : 1)) + pointerSlack;
            const int down = screenHeight / (2 * (layout_.rows > 0 ? layout_.rows : 1)) + pointerSlack;
            description_->describeAt(pointerX_, pointerY_, across, down, text, sizeof text);
        }
        // The same bytes in every other character set would show as rubbish.
        if (!utf8_) {
            const std::string ascii = picture::asciiText(text);
            const std::size_t kept = ascii.size() < sizeof text - 1 ? ascii.size() : sizeof text - 1;
            std::memcpy(text, ascii.data(), kept);
            text[kept] = '\0';
        }
        const picture::TerminalSize size = picture::terminalSize();
        const int rows = size.rows > 0 ? size.rows : picture::assumedRows;
        const int columns = size.columns > 0 ? size.columns : picture::assumedColumns;
        // Columns counted as characters: the bytes that continue one take none.
        std::size_t length = 0;
        int shown = 0;
        for (; text[length] != '\0'; ++length) {
            const bool continues = (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80;
            if (!continues && shown == columns - 1) break;  // the last cell stays empty: no scrolling
            if (!continues) ++shown;
        }
        std::string rowText(text, length);
        if (rowText == shownRowText_ && !rowLost_) return;
        shownRowText_ = rowText;
        rowLost_ = false;
        std::string out;
        appendCursorTo(out, rows, 1);
        out += resetAttributes;
        out += clearRow;
        out += rowText;
        writeAll(out.data(), out.size());
    }

    bool changedSinceDrawn() const {
        return shown_.differsFrom(*screen_);
    }

    // Draws the screen; an image the terminal already shows is not sent again
    // unless again is true (the picture's screen was just opened or resized).
    void draw(bool again) {
        if (screen_ == nullptr) return;
        const bool images = mode_.pixels != CHAFA_PIXEL_MODE_SYMBOLS;
        const picture::PictureLayout layout = picture::fitPicture(picture::terminalSize(), images);
        const bool lost = terminal_.screenLost();
        if (images && !again && !lost && drawnOnce_ && sameLayout(layout, layout_) && !changedSinceDrawn()) return;
        shown_.take(*screen_);

        std::string out;
        if (!drawnOnce_ || lost || !sameLayout(layout, layout_)) out += clearSequence;
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) out += deleteKittyImages;
        layout_ = layout;
        drawnOnce_ = true;

        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            appendCursorTo(out, layout.row, layout.column);
            appendKittyImage(out, layout);
            out += resetAttributes;
            writeAll(out.data(), out.size());
            finishDrawing(out);
            return;
        }
        // The black screen a map starts on needs no symbols chosen: its rows
        // are written at once, and libchafa starts only for the map itself.
        const bool textLabels = !images && labelCount_ > 0;
        labelsChanged_ = false;
        if (!textLabels) labelCells_.clear();
        if (!images && !textLabels && appendBlackRows(out, layout)) {
            out += resetAttributes;
            writeAll(out.data(), out.size());
            finishDrawing(out);
            return;
        }
        const Screen* drawn = screen_;
        if (textLabels) drawn = withoutTextLabels(layout);
        GString* picture = render(*drawn, layout, images);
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
            if (textLabels) appendTextLabels(out, layout);
        }
        out += resetAttributes;
        g_string_free(picture, TRUE);
        writeAll(out.data(), out.size());
        finishDrawing(out);
    }

    // After a picture was written: the last row again, and the throttle counted from now.
    void finishDrawing(const std::string& out) {
        // A clear took the last row with it.
        if (out.compare(0, sizeof clearSequence - 1, clearSequence) == 0) rowLost_ = true;
        if (description_ != nullptr) writeLastRow();
        lastDraw_ = Clock::now();
    }

    // Symbols of a screen that is black all over: each row as blank cells on a
    // black background, in the colours the terminal shows. False when the
    // screen is not black, or the terminal has no colours to make sure of it.
    bool appendBlackRows(std::string& out, const picture::PictureLayout& layout) const {
        const char* black = nullptr;
        switch (mode_.colours) {
        case CHAFA_CANVAS_MODE_TRUECOLOR: black = "\x1b[48;2;0;0;0m"; break;
        case CHAFA_CANVAS_MODE_INDEXED_256: black = "\x1b[48;5;16m"; break;
        case CHAFA_CANVAS_MODE_INDEXED_16:
        case CHAFA_CANVAS_MODE_INDEXED_8: black = "\x1b[40m"; break;
        default: return false;
        }
        bool lit[paletteSize];
        for (int number = 0; number < paletteSize; ++number) lit[number] = egaColourRgb(screen_->palette[number]) != Rgb{0, 0, 0};
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (lit[screen_->colourAt(x, y)]) return false;
            }
        }
        for (int row = 0; row < layout.rows; ++row) {
            appendCursorTo(out, layout.row + row, layout.column);
            out += black;
            out.append(static_cast<std::size_t>(layout.columns), ' ');
            out += resetAttributes;
        }
        return true;
    }

    // Kitty: the screen pooled to the picture's pixels (so that a one-pixel
    // star stays lit), sent as PNG data of the screen's colours: a finished
    // map takes some kilobytes where raw pixels took megabytes.
    void appendKittyImage(std::string& out, const picture::PictureLayout& layout) {
        const int width = layout.columns * layout.cellWidth;
        const int height = layout.rows * layout.cellHeight;
        numbers_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        picture::poolBrightestNumbers(*screen_, width, height, numbers_.data());
        Rgb palette[paletteSize];
        for (int number = 0; number < paletteSize; ++number) palette[number] = egaColourRgb(screen_->palette[number]);
        kitty_.append(out, numbers_.data(), width, height, palette, layout.columns, layout.rows);
    }

    // The screen with the labels written as text taken out (the pixels of
    // their boxes as they were before the labels), those placed in cells for
    // layout; the screen itself when no memory is left for the copy.
    const Screen* withoutTextLabels(const picture::PictureLayout& layout) {
        labelCells_ = picture::placeLabelCells(labels_, labelCount_, layout.columns, layout.rows, utf8_);
        if (withoutLabels_ == nullptr) withoutLabels_.reset(new (std::nothrow) Screen());
        if (withoutLabels_ == nullptr) return screen_;
        Screen& copy = *withoutLabels_;
        copy = *screen_;
        picture::restoreUnderLabels(copy, *beforeLabels_, labels_, labelCells_);
        return &copy;
    }

    // The names placed in cells, each in its label's colour on black.
    void appendTextLabels(std::string& out, const picture::PictureLayout& layout) const {
        for (const picture::LabelCells& cells : labelCells_) {
            appendCursorTo(out, layout.row + cells.row, layout.column + cells.column);
            const Rgb rgb = egaColourRgb(screen_->palette[labels_[cells.label].colour & 0x0F]);
            char colour[48] = "";
            switch (mode_.colours) {
            case CHAFA_CANVAS_MODE_TRUECOLOR:
                std::snprintf(colour, sizeof colour, "\x1b[38;2;%d;%d;%dm\x1b[48;2;0;0;0m", rgb.red, rgb.green, rgb.blue);
                break;
            case CHAFA_CANVAS_MODE_INDEXED_256:
                std::snprintf(colour, sizeof colour, "\x1b[38;5;%dm\x1b[48;5;16m", picture::cubeIndex(rgb));
                break;
            case CHAFA_CANVAS_MODE_INDEXED_16:
            case CHAFA_CANVAS_MODE_INDEXED_8: {
                const int index = picture::basicIndex(rgb, mode_.colours == CHAFA_CANVAS_MODE_INDEXED_16 ? 16 : 8);
                std::snprintf(colour, sizeof colour, "\x1b[%dm\x1b[40m", index < 8 ? 30 + index : 90 + index - 8);
                break;
            }
            default: break;
            }
            out += colour;
            out += cells.text;
            out += resetAttributes;
        }
    }

    // libchafa readies its symbols for matching the first time they are used,
    // which takes some milliseconds: done here, at start-up, on a one-cell
    // canvas, rather than between the last answer and the map.
    void prepareSymbols() {
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, 1, 1);
        chafa_canvas_config_set_canvas_mode(config, mode_.colours);
        chafa_canvas_config_set_symbol_map(config, symbols_);
        ChafaCanvas* canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
        if (canvas == nullptr) return;
        const uint8_t pixel[picture::bytesPerPixel] = {0, 0, 0, picture::opaque};
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixel, 1, 1, sizeof pixel);
        chafa_canvas_unref(canvas);
    }

    // The screen as libchafa's output for a picture of the given layout.
    GString* render(const Screen& screen, const picture::PictureLayout& layout, bool images) {
        const int width = images ? layout.columns * layout.cellWidth : layout.columns * chafaCellPixels;
        const int height = images ? layout.rows * layout.cellHeight : layout.rows * chafaCellPixels;
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * picture::bytesPerPixel);
        if (images) {
            picture::poolBrightest(screen, width, height, 1, 1, pixels_.data());
        } else {
            picture::poolBrightest(screen, layout.columns * boxesPerCell, layout.rows * boxesPerCell, blockPixels,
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
    picture::PictureMode mode_;
    bool utf8_ = false;  // the terminal's character set, as the environment names it
    const Screen* screen_ = nullptr;
    picture::PictureLayout layout_;
    bool drawnOnce_ = false;
    Clock::time_point lastDraw_{};
    ShownScreen shown_;
    std::vector<uint8_t> pixels_;
    const MapDescription* description_ = nullptr;  // borrowed while a map is shown
    int pointerX_ = -1;  // screen pixel under the mouse, -1 when off the picture
    int pointerY_ = -1;
    std::string shownRowText_;
    bool rowLost_ = false;
    std::vector<uint8_t> numbers_;  // kitty: the pooled colour numbers
    picture::KittyImage kitty_;
    const TextLabel* labels_ = nullptr;  // borrowed: the map's labels to write as text
    std::size_t labelCount_ = 0;
    const Screen* beforeLabels_ = nullptr;  // borrowed: the map's screen before its labels
    bool labelsChanged_ = false;            // given since the last drawing
    std::vector<picture::LabelCells> labelCells_;  // where the last drawing wrote them
    std::unique_ptr<Screen> withoutLabels_;  // the screen less the labels written as text
    MapMove move_;  // the latest pointer move, until it is taken
    bool moveWaiting_ = false;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) Presenter* noctaOpenTerminal(TerminalOwner* terminal) {
    if (terminal == nullptr) return nullptr;
    return new (std::nothrow) TerminalPicture(*terminal);
}
