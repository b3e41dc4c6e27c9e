#pragma once
// Where the graphics screen is shown: a window, the terminal, or nowhere.
//
// Presenters are made by the modules the program opens at run time (SDL2,
// libchafa). The program links its C++ runtime statically while the modules
// keep the shared one, so only pointers to these classes of virtual functions
// cross between them: no standard-library type in a call, and a presenter is
// deleted only through its virtual destructor.

struct Screen;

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
};

// Shows nothing; used for --display=none and in tests.
class NullPresenter final : public Presenter {};

// Told about every finished map, at the moment the key wait begins.
class MapObserver {
public:
    virtual ~MapObserver() = default;
    virtual void mapFinished(const Screen&) = 0;
};
