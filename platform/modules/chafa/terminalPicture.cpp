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
#include "platform/modules/chafa/brightestPool.h"
#include "platform/modules/chafa/cellColours.h"
#include "platform/modules/chafa/chafaCanvas.h"
#include "platform/modules/chafa/chafaEntry.h"
#include "platform/modules/chafa/drawnLabels.h"
#include "platform/modules/chafa/kittyImage.h"
#include "platform/modules/chafa/labelCells.h"
#include "platform/modules/chafa/lastRow.h"
#include "platform/modules/chafa/pictureLayout.h"
#include "platform/modules/chafa/sixelQuery.h"
#include "platform/modules/chafa/terminalFacts.h"
#include "platform/modules/chafa/terminalSequences.h"
#include "platform/console/TerminalOwner.h"

namespace {
// Shortest time between two redraws of a map still being drawn, in
// milliseconds; images cost far more bytes than symbols.
constexpr int symbolRedrawIntervalMs = 100;
constexpr int imageRedrawIntervalMs = 500;

// An SGR mouse report's button code: the button (0 the left one, 3 none), and
// the bits for the pointer moving and for the wheel (then 0 is up, 1 down).
constexpr int mouseButtonBits = 3;
constexpr int mouseMotionBit = 32;
constexpr int mouseWheelBit = 64;
// Screen pixels beyond half a cell within which a symbol under the mouse counts.
constexpr int pointerSlack = 2;

using Clock = std::chrono::steady_clock;

bool sameLayout(const picture::PictureLayout& a, const picture::PictureLayout& b) {
    return a.column == b.column && a.row == b.row && a.columns == b.columns && a.rows == b.rows &&
           a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight;
}

class TerminalPicture final : public Presenter {
public:
    explicit TerminalPicture(TerminalOwner& terminal) : terminal_(terminal) {
        info_ = chafa_term_db_detect(chafa_term_db_get_default(), environ);
        mode_ = picture::bestMode(info_);
        if (mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS && picture::askedForSixels(terminal_, info_)) mode_.pixels = CHAFA_PIXEL_MODE_SIXELS;
        utf8_ = picture::environmentIsUtf8();
        symbols_ = picture::pictureSymbols(utf8_);
        if (mode_.pixels == CHAFA_PIXEL_MODE_SYMBOLS) picture::prepareSymbols(symbols_, mode_.colours);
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
            terminal_.screenOpened(picture::signalKittyLeaveSequence, sizeof picture::signalKittyLeaveSequence - 1, picture::enterSequence,
                                   sizeof picture::enterSequence - 1);
        } else {
            terminal_.screenOpened(picture::signalLeaveSequence, sizeof picture::signalLeaveSequence - 1, picture::enterSequence,
                                   sizeof picture::enterSequence - 1);
        }
        screen_ = &screen;
        writeAll(picture::enterSequence, sizeof picture::enterSequence - 1);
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
        labelsChanged_ = !drawnLabels_.same(labels_, labelCount_);
    }
    bool describesMaps() const override { return true; }

    void close() override {
        if (screen_ == nullptr) return;
        description_ = nullptr;
        showLabels(nullptr, 0, nullptr);
        terminal_.screenClosed();
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            writeAll(picture::kittyLeaveSequence, sizeof picture::kittyLeaveSequence - 1);
        } else {
            writeAll(picture::leaveSequence, sizeof picture::leaveSequence - 1);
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
    // The description of what is under the pointer, or of the map, on the row
    // the picture leaves free, cut to the terminal's width; written only when
    // it changed.
    void writeLastRow() {
        if (screen_ == nullptr) return;
        char text[picture::rowTextCapacity] = "";
        if (description_ != nullptr) {
            // Half a cell and a little more, since the pointer is only known to the cell.
            const int across = screenWidth / (2 * (layout_.columns > 0 ? layout_.columns : 1)) + pointerSlack;
            const int down = screenHeight / (2 * (layout_.rows > 0 ? layout_.rows : 1)) + pointerSlack;
            description_->describeAt(pointerX_, pointerY_, across, down, text, sizeof text);
        }
        const picture::TerminalSize size = picture::terminalSize();
        const int rows = size.rows > 0 ? size.rows : picture::assumedRows;
        const int columns = size.columns > 0 ? size.columns : picture::assumedColumns;
        const std::string rowText = picture::lastRowText(text, utf8_, columns, sizeof text);
        if (rowText == shownRowText_ && !rowLost_) return;
        shownRowText_ = rowText;
        rowLost_ = false;
        std::string out;
        picture::appendCursorTo(out, rows, 1);
        out += picture::resetAttributes;
        out += picture::clearRow;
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
        if (!drawnOnce_ || lost || !sameLayout(layout, layout_)) out += picture::clearSequence;
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) out += picture::deleteKittyImages;
        layout_ = layout;
        drawnOnce_ = true;

        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            picture::appendCursorTo(out, layout.row, layout.column);
            appendKittyImage(out, layout);
            out += picture::resetAttributes;
            writeAll(out.data(), out.size());
            finishDrawing(out);
            return;
        }
        // The black screen a map starts on needs no symbols chosen: its rows
        // are written at once, and libchafa starts only for the map itself.
        const bool textLabels = !images && labelCount_ > 0;
        labelsChanged_ = false;
        drawnLabels_.keep(textLabels ? labels_ : nullptr, textLabels ? labelCount_ : 0);
        if (!textLabels) labelCells_.clear();
        if (!images && !textLabels && appendBlackRows(out, layout)) {
            out += picture::resetAttributes;
            writeAll(out.data(), out.size());
            finishDrawing(out);
            return;
        }
        const Screen* drawn = screen_;
        if (textLabels) drawn = withoutTextLabels(layout);
        GString* picture = picture::renderPicture(*drawn, layout, mode_, symbols_, info_, pixels_);
        if (picture == nullptr) return;
        if (images) {
            picture::appendCursorTo(out, layout.row, layout.column);
            out.append(picture->str, picture->len);
        } else {
            // Row by row, each placed under the one before, since a line end
            // would return to the first column.
            std::size_t start = 0;
            for (int row = 0; row < layout.rows && start <= picture->len; ++row) {
                const char* end = static_cast<const char*>(std::memchr(picture->str + start, '\n', picture->len - start));
                const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - picture->str) : picture->len;
                picture::appendCursorTo(out, layout.row + row, layout.column);
                out.append(picture->str + start, stop - start);
                out += picture::resetAttributes;
                start = stop + 1;
            }
            if (textLabels) appendTextLabels(out, layout);
        }
        out += picture::resetAttributes;
        g_string_free(picture, TRUE);
        writeAll(out.data(), out.size());
        finishDrawing(out);
    }

    // After a picture was written: the last row again, and the throttle counted from now.
    void finishDrawing(const std::string& out) {
        // A clear took the last row with it.
        if (out.compare(0, sizeof picture::clearSequence - 1, picture::clearSequence) == 0) rowLost_ = true;
        if (description_ != nullptr) writeLastRow();
        lastDraw_ = Clock::now();
    }

    // Symbols of a screen that is black all over: each row as blank cells on a
    // black background, in the colours the terminal shows. False when the
    // screen is not black, or the terminal has no colours to make sure of it.
    bool appendBlackRows(std::string& out, const picture::PictureLayout& layout) const {
        const char* black = picture::blackBackground(mode_.colours);
        if (black == nullptr) return false;
        bool lit[paletteSize];
        for (int number = 0; number < paletteSize; ++number) lit[number] = egaColourRgb(screen_->palette[number]) != Rgb{0, 0, 0};
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (lit[screen_->colourAt(x, y)]) return false;
            }
        }
        for (int row = 0; row < layout.rows; ++row) {
            picture::appendCursorTo(out, layout.row + row, layout.column);
            out += black;
            out.append(static_cast<std::size_t>(layout.columns), ' ');
            out += picture::resetAttributes;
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
            picture::appendCursorTo(out, layout.row + cells.row, layout.column + cells.column);
            const Rgb rgb = egaColourRgb(screen_->palette[labels_[cells.label].colour & 0x0F]);
            out += picture::labelColour(rgb, mode_.colours);
            out += cells.text;
            out += picture::resetAttributes;
        }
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
    bool labelsChanged_ = false;            // other than the last drawing's
    picture::DrawnLabels drawnLabels_;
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
