#pragma once
// The console services the chart relies on: text, answers, key presses, tones,
// pauses and the calendar date. Implemented by the program's console
// (platform/console/textConsole.h), the page's (web/WebConsole.h), the silent
// one that draws a map without a dialogue (display/SilentConsole.h) and the
// scripted console of the tests.
//
// The program links its C++ runtime statically while the modules it opens at
// run time keep the shared one: a console may be handed to a module only as a
// pointer to this class of virtual functions, never with a standard-library
// type in a call between them.

#include <cstdint>
#include <string>
#include <string_view>

#include "display/MapMove.h"

struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// What readKey returns when no key can ever come again: the input has ended.
constexpr int noMoreKeys = -1;
// What readKeyWithin returns when no key came in the time it was given.
constexpr int noKeyYet = -2;

class Console {
public:
    virtual ~Console() = default;

    // The whole console is blanked and the cursor is at column 1, row 1.
    virtual void clearScreen() = 0;
    // Later text is written in this foreground colour (0..15).
    virtual void setTextColour(int colour) = 0;
    // The next character written appears at this 1-based column and row.
    virtual void cursorTo(int column, int row) = 0;
    // The cursor's current 1-based row.
    virtual int cursorRow() = 0;
    // Text written at the cursor; a backspace moves the cursor one column left.
    virtual void writeText(std::string_view text) = 0;
    virtual void writeChar(char c) = 0;
    // Cursor to column 1 of the next row.
    virtual void endLine() = 0;

    // Reads one answer line; answer receives at most its first maxLength
    // characters. Returns false when input has ended (the program then ends as
    // after Q).
    virtual bool readAnswer(int maxLength, std::string& answer) = 0;
    // True when a key press is waiting; never blocks.
    virtual bool keyWaiting() = 0;
    // The next key press, waiting for one if needed; noMoreKeys when input has
    // ended. Characters are their codes, other keys display/MapMove.h's.
    virtual int readKey() = 0;
    // True when a key press is waiting now; never blocks. keyWaiting, which a
    // pass asks at every slot, may look only now and then; this always looks,
    // so that moves that came together are drawn as one map.
    virtual bool keyReady() { return keyWaiting(); }
    // The next key press as readKey gives it, waited for at most milliseconds
    // (>= 0), asleep meanwhile; noKeyYet when none came in that time. A
    // console that cannot wait for a time waits for the key.
    virtual int readKeyWithin(int /*milliseconds*/) { return readKey(); }
    // After readKey gave keyMapMove: the move of the pointer, or the view to
    // show; false when there is none.
    virtual bool takeMove(MapMove& /*move*/) { return false; }

    // The speaker sounds at hz until toneOff; a new toneOn replaces the tone.
    virtual void toneOn(int hz) = 0;
    virtual void toneOff() = 0;
    // Returns after the given number of milliseconds.
    virtual void pause(int milliseconds) = 0;
    // Called after each star is plotted with its tone on: where the tone is
    // audible, the star's tone is held briefly and the screen shown as drawn.
    virtual void starToneHeld() {}
    // The text written so far reaches the screen now, ahead of a step that may
    // take a while, where it would otherwise wait for the next answer.
    virtual void showWritten() {}

    // Today's local date.
    virtual CalendarDate todayDate() = 0;
    // The present instant in UT: its date, and the seconds since its midnight.
    virtual void presentInstant(CalendarDate& date, double& seconds) {
        date = todayDate();
        seconds = 0.0;
    }
};
