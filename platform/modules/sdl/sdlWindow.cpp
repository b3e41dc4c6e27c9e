// The graphics screen in an SDL window. The 640 x 350 pixels are shown at the
// proportions of the 4:3 monitor they were drawn for, scaled without smoothing,
// with black bars when the window has other proportions.

#include <chrono>
#include <cstring>
#include <new>

#include "display/Presenter.h"
#include "display/Screen.h"
#include "display/monitorShape.h"
#include "platform/modules/sdl/sdlEntry.h"
#include "platform/modules/sdl/sdlPicture.h"
#include "platform/modules/sdl/sdlSetup.h"
#include "platform/modules/sdl/x11Connection.h"

namespace {
// The window's first size in screen pixels, and the share of the desktop it may take.
constexpr int preferredWidth = 960;
constexpr int preferredHeight = 720;
constexpr double largestDesktopShare = 0.9;
constexpr int smallestWidth = 320;
// Shortest time between two redraws, in milliseconds: about one monitor frame.
constexpr int redrawIntervalMs = 16;
// Rounds of handling events and redrawing in one service, until no event is left.
constexpr int serviceRounds = 8;
// Key presses and pointer moves kept until the program asks for them; while
// the queue is full, further events wait in SDL's own.
constexpr int keyQueueLength = 128;
constexpr char windowTitle[] = "NOCTA";
// The title names what is under the pointer after this prefix.
constexpr char titlePrefix[] = "NOCTA: ";
constexpr std::size_t titleCapacity = 512;
// A symbol this many screen pixels across from the pointer, or as far down, is
// named in the title.
constexpr int pointerReach = 4;
// The display servers a window can really be shown on; SDL's others draw nowhere.
constexpr const char* realVideoDrivers[] = {"x11", "wayland"};

using Clock = std::chrono::steady_clock;

class SdlWindow final : public Presenter {
public:
    ~SdlWindow() override {
        destroyWindow();
        if (picture_ != nullptr) SDL_FreeSurface(picture_);
        if (started_) stopSdl(SDL_INIT_VIDEO);
    }

    // Starts SDL's video part; false unless it reached a real display server.
    bool start() {
        started_ = startSdl(SDL_INIT_VIDEO);
        if (!started_) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        for (const char* real : realVideoDrivers) {
            if (driver != nullptr && std::strcmp(driver, real) == 0) return true;
        }
        return false;
    }

    void open(const Screen& screen) override {
        destroyWindow();
        screen_ = &screen;
        closed_ = false;
        stopSent_ = false;
        keyCount_ = 0;
        createWindow();
        service(true);
    }

    void refresh(const Screen& screen) override {
        screen_ = &screen;
        service(true);
    }

    void close() override {
        destroyWindow();
        description_ = nullptr;
        screen_ = nullptr;
        closed_ = false;
        stopSent_ = false;
        keyCount_ = 0;
    }

    int pollKey() override {
        service(false);
        if (keyCount_ > 0) {
            const QueuedKey queued = keys_[0];
            std::memmove(keys_, keys_ + 1, static_cast<std::size_t>(keyCount_ - 1) * sizeof keys_[0]);
            --keyCount_;
            if (queued.key == keyMapMove) {
                move_ = queued.move;
                moveWaiting_ = true;
            }
            return queued.key;
        }
        if (!closed_) return -1;
        // Closing stops a map still being drawn (X), then quits (Q) at the wait
        // after it, rather than leaving a pass to sound on with nothing shown.
        if (!stopSent_) {
            stopSent_ = true;
            return 'X';
        }
        return 'Q';
    }

    bool describesMaps() const override { return true; }

    bool takeMove(MapMove& move) override {
        if (!moveWaiting_) return false;
        move = move_;
        moveWaiting_ = false;
        return true;
    }

    void describeMap(const MapDescription* description) override {
        description_ = description;
        updateTitle();
    }

    // On X11 the connection's descriptor: pollKey leaves no event queued, so
    // the wait can block on it. Elsewhere the window is polled.
    int waitDescriptor() override {
        if (window_ == nullptr) return noWaitDescriptor;
        if (connection_ < 0 || pendingRedraw_) return pollRegularly;
        return connection_;
    }

private:
    // The title for the pointer where it last was: what is under it, or the
    // map's own line when nothing is or it is outside the picture.
    void updateTitle() {
        if (window_ == nullptr) return;
        char title[titleCapacity];
        if (description_ == nullptr) {
            std::strcpy(title, windowTitle);
        } else {
            std::strcpy(title, titlePrefix);
            int x = -1;
            int y = -1;
            if (pointerInside_) pictureCoordinates(x, y);
            description_->describeAt(x, y, pointerReach, static_cast<int>(pointerReach * monitorAspectWidth * screenHeight / (monitorAspectHeight * screenWidth)) + 1,
                                    title + sizeof titlePrefix - 1, sizeof title - (sizeof titlePrefix - 1));
        }
        if (std::strcmp(title, shownTitle_) == 0) return;
        std::strcpy(shownTitle_, title);
        SDL_SetWindowTitle(window_, title);
        setX11WindowName(window_, title);
    }

    // The screen pixel under the pointer, or -1, -1 off the picture.
    void pictureCoordinates(int& x, int& y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const SDL_Rect shown = letterbox(width, height);
        x = -1;
        y = -1;
        if (shown.w <= 0 || shown.h <= 0 || pointerX_ < shown.x || pointerY_ < shown.y) return;
        const long long px = static_cast<long long>(pointerX_ - shown.x) * screenWidth / shown.w;
        const long long py = static_cast<long long>(pointerY_ - shown.y) * screenHeight / shown.h;
        if (px >= screenWidth || py >= screenHeight) return;
        x = static_cast<int>(px);
        y = static_cast<int>(py);
    }

    void createWindow() {
        int width = preferredWidth;
        int height = preferredHeight;
        SDL_Rect desktop{};
        if (SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            const SDL_Rect fits = letterbox(static_cast<int>(desktop.w * largestDesktopShare),
                                            static_cast<int>(desktop.h * largestDesktopShare));
            if (fits.w < width && fits.w >= smallestWidth) {
                width = fits.w;
                height = fits.h;
            }
        }
        QuietErrors quiet;
        // The window's own surface, drawn by SDL without a graphics driver: asking
        // for acceleration would load OpenGL (and a software rasteriser with
        // its threads) only to find out whether it is fast.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) return;
        SDL_SetWindowMinimumSize(window_, smallestWidth, static_cast<int>(smallestWidth * monitorAspectHeight / monitorAspectWidth));
        // SDL_BlitScaled scales it without smoothing, every pixel a block.
        if (picture_ == nullptr) {
            picture_ = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_RGB888);
        }
        // Characters as typed come as text; an input method's windows are not
        // asked for, since nothing is composed.
        SDL_StartTextInput();
        std::strcpy(shownTitle_, windowTitle);
        pointerInside_ = false;
        connection_ = x11ConnectionDescriptor(window_);
        endQuietlyWhenX11ConnectionIsLost(window_);
        uploaded_ = false;
        lastRedraw_ = Clock::now() - std::chrono::milliseconds(redrawIntervalMs);
    }

    void destroyWindow() {
        if (window_ == nullptr) return;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        connection_ = -1;
        SDL_PumpEvents();  // lets the window disappear at once
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Handles the window's events, and redraws when the screen changed or the
    // window needs it, at most once per redraw interval unless now is true.
    // Drawing can read more events from the server, so events are handled
    // again until none is left, which lets a key wait block on the connection.
    void service(bool now) {
        if (window_ == nullptr) return;
        for (int round = 0; round < serviceRounds; ++round) {
            SDL_Event event;
            while (keyCount_ < keyQueueLength && SDL_PollEvent(&event) != 0) handle(event);
            if (!closed_ && picture_ != nullptr && screen_ != nullptr) redraw(now);
            now = false;
            SDL_PumpEvents();
            // Keys held here keep the wait from blocking on the connection.
            if (keyCount_ == keyQueueLength || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) return;
        }
    }

    void redraw(bool now) {
        const auto time = Clock::now();
        if (!now && time - lastRedraw_ < std::chrono::milliseconds(redrawIntervalMs)) {
            pendingRedraw_ = true;
            return;
        }
        const bool changed = !uploaded_ || shown_.differsFrom(*screen_);
        pendingRedraw_ = false;
        if (!changed && !exposed_) return;
        lastRedraw_ = time;
        if (changed) {
            shown_.take(*screen_);
            uploaded_ = true;
            copyScreenTo(picture_, shown_);
        }
        exposed_ = false;
        presentLetterboxed(window_, picture_);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            closeRequested();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointerInside_ = false;
                updateTitle();
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                exposed_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            pointerInside_ = true;
            pointerX_ = event.motion.x;
            pointerY_ = event.motion.y;
            updateTitle();
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0) queuePointer(MapMove::Kind::drag, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            queuePointer(event.type == SDL_MOUSEBUTTONDOWN ? MapMove::Kind::press : MapMove::Kind::release,
                         event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches != 0 && pointerInside_) queuePointer(MapMove::Kind::wheel, pointerX_, pointerY_, notches);
            break;
        }
        case SDL_TEXTINPUT:
            // A character as typed, whatever the keyboard needed for it (+
            // with Shift, the keypad's): one byte of ASCII, the rest unused.
            if (event.text.text[0] >= ' ' && event.text.text[0] < 127 && event.text.text[1] == '\0')
                queueKey(event.text.text[0]);
            break;
        case SDL_KEYDOWN:
            // Keys that are no character: Enter, Escape, Backspace and Tab as
            // their control codes, once however long held, and the arrows,
            // which repeat. The rest comes as text.
            if (const int arrow = arrowKey(event.key.keysym.sym); arrow != 0) {
                queueKey(arrow);
            } else if (event.key.repeat == 0 && event.key.keysym.sym > 0 &&
                       (event.key.keysym.sym < ' ' || event.key.keysym.sym == SDLK_DELETE)) {
                queueKey(event.key.keysym.sym);
            }
            break;
        default:
            break;
        }
    }

    void queueKey(int key, const MapMove& move = {}) {
        if (keyCount_ < keyQueueLength) keys_[keyCount_++] = {key, move};
    }

    // A press, drag or release of the left button, or the wheel, at window
    // point (x, y), as the screen pixel under it. A drag replaces one queued
    // just before it: each is the whole way from its press.
    void queuePointer(MapMove::Kind kind, int x, int y, double amount = 0.0) {
        if (window_ == nullptr) return;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const SDL_Rect shown = letterbox(width, height);
        if (shown.w <= 0 || shown.h <= 0) return;
        MapMove move;
        move.kind = kind;
        move.x = (x - shown.x + 0.5) * screenWidth / shown.w;
        move.y = (y - shown.y + 0.5) * screenHeight / shown.h;
        move.amount = amount;
        const bool onPicture = move.x >= 0 && move.x <= screenWidth && move.y >= 0 && move.y <= screenHeight;
        if ((kind == MapMove::Kind::press || kind == MapMove::Kind::wheel) && !onPicture) return;
        if (kind == MapMove::Kind::drag && keyCount_ > 0 && keys_[keyCount_ - 1].key == keyMapMove &&
            keys_[keyCount_ - 1].move.kind == MapMove::Kind::drag) {
            keys_[keyCount_ - 1].move = move;
            return;
        }
        queueKey(keyMapMove, move);
    }

    // The window is hidden at once; from now on it reads as X, then Q, until it is
    // closed.
    void closeRequested() {
        closed_ = true;
        if (window_ != nullptr) SDL_HideWindow(window_);
    }

    bool started_ = false;
    const Screen* screen_ = nullptr;
    const MapDescription* description_ = nullptr;  // borrowed while a map is shown
    bool pointerInside_ = false;
    int pointerX_ = 0;  // window coordinates
    int pointerY_ = 0;
    char shownTitle_[titleCapacity] = {};
    SDL_Window* window_ = nullptr;
    SDL_Surface* picture_ = nullptr;  // the screen in the displayed colours, 640 x 350
    int connection_ = -1;             // the X connection's descriptor, or -1
    bool closed_ = false;   // the user closed the window
    bool stopSent_ = false; // the X that a close sends first has been reported
    bool exposed_ = false;  // the window must be drawn again
    bool uploaded_ = false;
    bool pendingRedraw_ = false;  // a change waits for the redraw interval to pass
    Clock::time_point lastRedraw_{};
    struct QueuedKey {
        int key;
        MapMove move;  // for keyMapMove
    };
    QueuedKey keys_[keyQueueLength] = {};
    int keyCount_ = 0;
    MapMove move_;  // the move of the last keyMapMove taken, until takeMove
    bool moveWaiting_ = false;
    ShownScreen shown_;  // the screen as last put in the texture
};
}  // namespace

extern "C" __attribute__((visibility("default"))) Presenter* noctaOpenWindow() noexcept {
    auto* window = new (std::nothrow) SdlWindow;
    if (window == nullptr) return nullptr;
    if (!window->start()) {
        delete window;
        return nullptr;
    }
    return window;
}
