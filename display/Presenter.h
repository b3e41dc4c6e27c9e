#pragma once
// Where the graphics screen is shown: a window, the terminal, or nowhere.
//
// Presenters are made by the modules the program opens at run time (SDL2,
// libchafa). The program links its C++ runtime statically while the modules
// keep the shared one, so only pointers to these classes of virtual functions
// cross between them: no standard-library type in a call, and a presenter is
// deleted only through its virtual destructor.

#include <cstddef>
#include <cstdint>

#include "display/MapMove.h"

struct Screen;

// What a finished map shows under a pixel, for a presenter that follows a
// pointer (a window's title, the terminal's last row).
class MapDescription {
public:
    virtual ~MapDescription() = default;
    // Writes into text (size bytes, NUL included; UTF-8, cut at a whole
    // character) what is drawn nearest screen pixel (x, y) within reachAcross
    // pixels across and reachDown down, or the map's own line (date, time,
    // centre, width and the keys) when nothing is or the pixel is off the
    // screen.
    virtual void describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const = 0;
};

// A label of a finished map as a presenter may write it in text instead of
// its pixels: plain data, since it crosses to a module.
struct TextLabel {
    const char* text;  // UTF-8, NUL-terminated
    int x;             // its symbol's centre pixel
    int y;
    int left;          // the screen pixels its text inks, all four edges included
    int top;
    int right;
    int bottom;
    uint8_t colour;    // colour number 0..15
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // True when this presenter can really show a screen (graphicsPresent).
    virtual bool available() { return true; }
    // The graphics screen appears (enterGraphics), black.
    virtual void open(const Screen&) {}
    // Show the screen as it is now; cheap when nothing changed recently.
    virtual void refresh(const Screen&) {}
    // Back to the text console (leaveGraphics).
    virtual void close() {}
    // A key pressed in the presenter's own window, or -1 when none. A closed
    // window reports 'X' once, stopping a map being drawn, then 'Q' at every
    // later call.
    virtual int pollKey() { return -1; }
    // What the map being shown holds, until the next call; null when no map
    // is described. The presenter only borrows it.
    virtual void describeMap(const MapDescription*) {}
    // True when the presenter shows what describeMap gives it.
    virtual bool describesMaps() const { return false; }
    // The terminal reported the mouse pointer at this cell (1-based column and
    // row); only a presenter drawing in the terminal makes sense of it.
    virtual void pointerAtCell(int /*column*/, int /*row*/) {}
    // True when the presenter draws in the terminal the console writes to:
    // text for the console then waits until the map is left.
    virtual bool sharesTheTerminal() const { return false; }

    // What a key wait blocks on besides the keyboard, checked after pollKey: a
    // descriptor that becomes readable when pollKey has work (the window's
    // events), noWaitDescriptor when nothing but a resize or resuming (which
    // the terminal's owner reports) needs pollKey, or pollRegularly when
    // pollKey must be called every few milliseconds.
    static constexpr int noWaitDescriptor = -1;
    static constexpr int pollRegularly = -2;
    virtual int waitDescriptor() { return noWaitDescriptor; }

    // False when pollKey can never report a key, so that nothing need ask it
    // during a pass.
    virtual bool bringsKeys() const { return true; }

    // True when a map shown here is seen, so that keys and the pointer may
    // move it; false where maps are shown nowhere.
    virtual bool showsMaps() const { return true; }
    // After pollKey gave keyMapMove: the pointer's move on the map; false when
    // there is none.
    virtual bool takeMove(MapMove& /*move*/) { return false; }
    // The terminal reported a button, a drag or the wheel (button as the SGR
    // report numbers it, released for its "m" form) at this cell: true when it
    // became a move that takeMove gives.
    virtual bool pointerActionAtCell(int /*column*/, int /*row*/, int /*button*/, bool /*released*/) { return false; }

    // True when the presenter writes a map's labels as text (the terminal's
    // symbols), given by showLabels.
    virtual bool writesLabels() const { return false; }
    // The labels of the map on the screen (count of them) and that screen as
    // it was before they were drawn, both borrowed until the next call; none
    // (null, 0, null) when the map has no labels or was left.
    virtual void showLabels(const TextLabel* /*labels*/, std::size_t /*count*/, const Screen* /*beforeLabels*/) {}
};

// Shows nothing; used for --display=none and in tests.
class NullPresenter final : public Presenter {
public:
    bool bringsKeys() const override { return false; }
    bool showsMaps() const override { return false; }
};

// Told about every finished map, at the moment the key wait begins.
class MapObserver {
public:
    virtual ~MapObserver() = default;
    virtual void mapFinished(const Screen&) = 0;
    // A move (a key, the pointer) drew the map again for new values: it is
    // shown, not saved.
    virtual void mapMoved(const Screen&) {}
    // S asks for the map on the screen to be saved, as a finished map is.
    virtual void mapSaveAsked(const Screen& screen) { mapFinished(screen); }
};
