// Placeholder bodies until the graphics screen lands.
#include "display/Screen.h"

bool graphicsPresent(Display& display) { return display.presenter == nullptr || display.presenter->available(); }
bool initDisplay(Display& display, Console& console) {
    if (graphicsPresent(display)) return true;
    console.clearScreen();
    console.writeText("Fatal error: graphics hardware not found or not properly activated");
    console.endLine();
    return false;
}
void enterGraphics(Display&) {}
void leaveGraphics(Display&, Console& console) { console.clearScreen(); }
void setPaletteEntry(Display&, uint8_t, uint8_t) {}
void setGraphicsRegister(Display&, uint8_t, uint8_t) {}
void setDrawColour(Display&, int) {}
void plotPixel(Display&, int16_t, int16_t) {}
void setMapColours(Display&) {}
void drawFrame(Display&) {}
void showScreen(Display&) {}
