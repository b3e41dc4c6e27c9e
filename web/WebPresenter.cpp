#include "web/WebPresenter.h"

#include <emscripten.h>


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
    Rgb colours[paletteSize];
    for (int c = 0; c < paletteSize; ++c) colours[c] = egaColourRgb(shown_.palette[c]);
    uint8_t* out = rgba_;
    for (const auto& row : shown_.packed) {
        for (int x = 0; x < screenWidth; ++x) {
            const Rgb& rgb = colours[packedColour(row, x)];
            *out++ = rgb.red;
            *out++ = rgb.green;
            *out++ = rgb.blue;
            *out++ = 0xFF;
        }
    }
    pageDrawScreen(rgba_, screenWidth, screenHeight);
}
