#pragma once
// The graphics screen on the page's canvas: 640 x 350 canvas pixels, one per
// screen pixel, which the page scales to the 4:3 monitor shape without
// smoothing. The canvas replaces the console area while a map is up, as the
// graphics screen replaced the text.

#include <cstddef>
#include <cstdint>

#include "display/Presenter.h"
#include "display/Screen.h"

class WebPresenter final : public Presenter {
public:
    void open(const Screen& screen) override;
    void refresh(const Screen& screen) override;
    void close() override;
    // Draws the screen again if it changed since it was last drawn; keys come
    // through the console, so none is ever reported here.
    int pollKey() override;
    // The page names what is under the pointer on the canvas.
    void describeMap(const MapDescription* description) override { description_ = description; }
    bool describesMaps() const override { return true; }
    // What the map shows at screen pixel (x, y), or the map's own line; empty
    // when no map is described.
    void describeAt(int x, int y, char* text, std::size_t size) const;
    // When the map's screen was last opened, ms on the page's clock (0: never).
    double openedMs() const { return openedMs_; }

private:
    void draw();

    const Screen* screen_ = nullptr;
    const MapDescription* description_ = nullptr;
    bool drawn_ = false;
    double openedMs_ = 0.0;
    ShownScreen shown_;  // the screen as last drawn
    uint8_t rgba_[screenHeight * screenWidth * 4] = {};   // what the canvas is given
};
