// The graphics screen drawn in the terminal on standard output, with libchafa:
// kitty graphics, iTerm2 inline images or sixels where the terminal has them,
// else Unicode block symbols in as many colours as it shows. The picture keeps
// the 4:3 shape of the monitor the map was drawn for, and is drawn again when
// the terminal is resized.

#include <chafa.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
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
// Signals that end the program while the picture is up; the terminal must not
// be left on the alternate screen.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
constexpr int endingSignalCount = sizeof endingSignals / sizeof endingSignals[0];

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t terminalResized = 0;
void onResize(int) { terminalResized = 1; }

// What a signal that ends the program writes first, and what it did before.
const char* volatile signalLeave = nullptr;
volatile std::size_t signalLeaveLength = 0;
struct sigaction previousEnding[endingSignalCount];

void writeAll(const char* data, std::size_t size);

// Leaves the alternate screen, then lets the signal do what it did before
// (the console restores its settings and the program ends).
void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    if (signalLeave != nullptr) writeAll(signalLeave, signalLeaveLength);
    signalLeave = nullptr;
    for (int i = 0; i < endingSignalCount; ++i) {
        if (endingSignals[i] != signalNumber) continue;
        sigaction(signalNumber, &previousEnding[i], nullptr);
        const bool ignored = (previousEnding[i].sa_flags & SA_SIGINFO) == 0 && previousEnding[i].sa_handler == SIG_IGN;
        if (!ignored) raise(signalNumber);  // delivered to the previous handling once this one returns
        break;
    }
    errno = savedErrno;
}

void catchEndingSignals(const char* leave, std::size_t length) {
    signalLeave = leave;
    signalLeaveLength = length;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &action, &previousEnding[i]);
}

void releaseEndingSignals() {
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &previousEnding[i], nullptr);
    signalLeave = nullptr;
}

// Ctrl-Z: the shell gets the normal screen; resuming brings the picture's screen
// back and has the picture drawn again in full, since the terminal forgot it.
struct sigaction previousStop;
volatile sig_atomic_t pictureLost = 0;
const char* volatile stopLeave = nullptr;
volatile std::size_t stopLeaveLength = 0;

void onStopSignal(int signalNumber) {
    const int savedErrno = errno;
    const bool ignored = (previousStop.sa_flags & SA_SIGINFO) == 0 && previousStop.sa_handler == SIG_IGN;
    if (!ignored) {
        if (stopLeave != nullptr) writeAll(stopLeave, stopLeaveLength);
        // The previous handling (the console's, or stopping) runs inside raise
        // once the signal is unblocked, and returns when the program is resumed.
        struct sigaction ours {};
        sigaction(signalNumber, &previousStop, &ours);
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, signalNumber);
        sigprocmask(SIG_UNBLOCK, &stop, nullptr);
        raise(signalNumber);
        sigaction(signalNumber, &ours, nullptr);
        writeAll(enterSequence, sizeof enterSequence - 1);
        pictureLost = 1;
        terminalResized = 1;
    }
    errno = savedErrno;
}

void catchStopSignal(const char* leave, std::size_t length) {
    stopLeave = leave;
    stopLeaveLength = length;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, &previousStop);
}

void releaseStopSignal() {
    sigaction(SIGTSTP, &previousStop, nullptr);
    stopLeave = nullptr;
}

void writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(outputFd, data, size);
        if (written > 0) {
            data += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd descriptor{outputFd, POLLOUT, 0};
            ::poll(&descriptor, 1, -1);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // the terminal has gone; nothing more can be shown
        }
    }
}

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
    TerminalPicture() {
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
        if (screen_ == nullptr) {
            struct sigaction action {};
            action.sa_handler = onResize;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(SIGWINCH, &action, &previousResize_);
            if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
                catchEndingSignals(signalKittyLeaveSequence, sizeof signalKittyLeaveSequence - 1);
                catchStopSignal(signalKittyLeaveSequence, sizeof signalKittyLeaveSequence - 1);
            } else {
                catchEndingSignals(signalLeaveSequence, sizeof signalLeaveSequence - 1);
                catchStopSignal(signalLeaveSequence, sizeof signalLeaveSequence - 1);
            }
        }
        screen_ = &screen;
        terminalResized = 0;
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
        releaseEndingSignals();
        releaseStopSignal();
        if (mode_.pixels == CHAFA_PIXEL_MODE_KITTY) {
            writeAll(kittyLeaveSequence, sizeof kittyLeaveSequence - 1);
        } else {
            writeAll(leaveSequence, sizeof leaveSequence - 1);
        }
        sigaction(SIGWINCH, &previousResize_, nullptr);
        screen_ = nullptr;
    }

    // Keys arrive on standard input, which the console reads; this only keeps
    // the picture up to date while the map is drawn and when the terminal is resized.
    int pollKey() override {
        if (screen_ == nullptr) return -1;
        if (terminalResized) {
            terminalResized = 0;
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
        const bool lost = pictureLost != 0;
        pictureLost = 0;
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

    ChafaTermInfo* info_ = nullptr;
    ChafaSymbolMap* symbols_ = nullptr;
    PictureMode mode_;
    const Screen* screen_ = nullptr;
    struct sigaction previousResize_ {};
    picture::PictureLayout layout_;
    bool drawnOnce_ = false;
    Clock::time_point lastDraw_{};
    uint8_t shownPixels_[screenHeight][screenWidth] = {};
    uint8_t shownPalette_[paletteSize] = {};
    std::vector<uint8_t> pixels_;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) Presenter* noctaOpenTerminal() {
    return new (std::nothrow) TerminalPicture();
}
