#pragma once
// A console that shows nothing, sounds nothing and has no input: for a pass
// nobody watches (the legend's), and for timing and counting the system's own
// work without a terminal's. Today is a fixed date, the same on every machine.

#include "display/Console.h"

class SilentConsole : public Console {
public:
    void clearScreen() override {}
    void setTextColour(int) override {}
    void cursorTo(int, int) override {}
    int cursorRow() override { return 1; }
    void writeText(std::string_view) override {}
    void writeChar(char) override {}
    void endLine() override {}
    bool readAnswer(int, std::string&) override { return false; }
    bool keyWaiting() override { return false; }
    int readKey() override { return noMoreKeys; }
    void toneOn(int) override {}
    void toneOff() override {}
    void pause(int) override {}
    CalendarDate todayDate() override { return {1988, 3, 5}; }
};
