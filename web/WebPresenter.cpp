#include "web/WebPresenter.h"

#include <emscripten.h>

#include <cstring>


EM_JS(void, pageShowCanvas, (int shown), { NoctaPage.screen.show(shown !== 0); });
EM_JS(void, pageDrawScreen, (const uint8_t* rgba, int width, int height), {
    NoctaPage.screen.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

namespace {
// Pointer reach in screen pixels, as in the window: a screen pixel is about
// 1.37 times as tall as it is wide.
constexpr int pointerReachAcross = 4;
constexpr int pointerReachDown = 3;
constexpr std::size_t describedTextSize = 512;

WebPresenter* shownPresenter = nullptr;  // the one presenter, for the page's pointer
char describedText[describedTextSize];
}  // namespace

// Called by the page when the pointer moves over the canvas, also while the
// chart waits for a key.
extern "C" EMSCRIPTEN_KEEPALIVE const char* noctaDescribeAt(int x, int y) {
    describedText[0] = '\0';
    if (shownPresenter != nullptr) shownPresenter->describeAt(x, y, describedText, sizeof describedText);
    return describedText;
}

void WebPresenter::describeAt(int x, int y, char* text, std::size_t size) const {
    if (description_ != nullptr) description_->describeAt(x, y, pointerReachAcross, pointerReachDown, text, size);
}

void WebPresenter::open(const Screen& screen) {
    shownPresenter = this;
    screen_ = &screen;
    drawn_ = false;
    openedMs_ = emscripten_get_now();
    pageShowCanvas(1);
    draw();
}

void WebPresenter::refresh(const Screen& screen) {
    screen_ = &screen;
    draw();
}

void WebPresenter::close() {
    screen_ = nullptr;
    pageShowCanvas(0);
}

int WebPresenter::pollKey() {
    if (screen_ != nullptr) draw();
    return -1;
}

void WebPresenter::draw() {
    const bool changed = !drawn_ || shown_.differsFrom(*screen_);
    if (!changed) return;
    shown_.take(*screen_);
    drawn_ = true;
    // Each byte of the screen is two pixels, the left one in its high half:
    // their eight bytes of RGBA by the byte's value, for this palette, so that
    // the screen is turned into the canvas's pixels a byte at a time.
    uint8_t colours[paletteSize][4];
    for (int c = 0; c < paletteSize; ++c) {
        const Rgb rgb = egaColourRgb(shown_.palette[c]);
        colours[c][0] = rgb.red;
        colours[c][1] = rgb.green;
        colours[c][2] = rgb.blue;
        colours[c][3] = 0xFF;
    }
    uint8_t pairs[256][8];
    for (int pair = 0; pair < 256; ++pair) {
        std::memcpy(pairs[pair], colours[pair >> 4], 4);
        std::memcpy(pairs[pair] + 4, colours[pair & 0x0F], 4);
    }
    uint8_t* out = rgba_;
    for (const auto& row : shown_.packed) {
        for (const uint8_t pair : row) {
            std::memcpy(out, pairs[pair], sizeof pairs[pair]);
            out += sizeof pairs[pair];
        }
    }
    pageDrawScreen(rgba_, screenWidth, screenHeight);
}
