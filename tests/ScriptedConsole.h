#pragma once
// A console for tests: plays answers and key presses, records text, tones and
// pauses. Its pauses are virtual, so no test ever sleeps.

#include <deque>
#include <string>
#include <vector>

#include "display/Console.h"

class ScriptedConsole : public Console {
public:
    struct ToneEvent {
        enum Kind { on, off, pause, held } kind;
        int value;  // Hz for on, milliseconds for pause, 0 otherwise
        bool operator==(const ToneEvent&) const = default;
    };

    // Answers given to readAnswer, in order; when they run out input has ended.
    std::deque<std::string> answers;
    // Keys for readKey after a map; when they run out, no more keys come.
    std::deque<int> keys;
    // Keys that are waiting during the plotting pass, one per keyWaiting() that
    // finds it: passKeys[i] is offered at the i-th call of keyWaiting().
    std::deque<int> passKeys;
    // After a map: true when the keys still to come are all waiting at once
    // (keyReady), as a burst of key presses is; false when each comes alone.
    bool keysTogether = false;
    // The moves that keys keyMapMove stand for, in order.
    std::deque<MapMove> moves;
    CalendarDate today{1988, 3, 5};
    // The present instant in UT, for T.
    CalendarDate presentDay{1988, 3, 5};
    double presentSeconds = 0.0;
    // How long each wait for a time was to last, in milliseconds.
    std::vector<int> waitsMs;

    // Everything written: text as written, "\n" for endLine, "<clear>" for
    // clearScreen, "<colour N>", "<at C,R>" for cursorTo.
    std::string transcript;
    std::vector<ToneEvent> toneEvents;
    long totalPauseMs = 0;
    int keyWaitingCalls = 0;
    int row = 1;

    void clearScreen() override { transcript += "<clear>"; row = 1; }
    void setTextColour(int colour) override { transcript += "<colour " + std::to_string(colour) + ">"; }
    void cursorTo(int column, int r) override {
        transcript += "<at " + std::to_string(column) + "," + std::to_string(r) + ">";
        row = r;
    }
    int cursorRow() override { return row; }
    void writeText(std::string_view text) override { transcript.append(text); }
    void writeChar(char c) override { transcript.push_back(c); }
    void endLine() override { transcript += "\n"; ++row; }

    bool readAnswer(int maxLength, std::string& answer) override {
        if (answers.empty()) return false;
        answer = answers.front().substr(0, static_cast<std::size_t>(maxLength));
        transcript += answers.front();
        transcript += "\n";
        ++row;
        answers.pop_front();
        return true;
    }
    bool keyWaiting() override {
        ++keyWaitingCalls;
        if (passKeys.empty()) return false;
        pendingPassKey_ = passKeys.front();
        passKeys.pop_front();
        return pendingPassKey_ >= 0;
    }
    int readKey() override {
        if (pendingPassKey_ >= 0) {
            const int key = pendingPassKey_;
            pendingPassKey_ = -1;
            return key;
        }
        if (keys.empty()) return noMoreKeys;
        const int key = keys.front();
        keys.pop_front();
        return key;
    }
    // A wait for a time: a key noKeyYet in keys is one that ended without a
    // key, after which the present instant is as much later as was waited.
    int readKeyWithin(int milliseconds) override {
        waitsMs.push_back(milliseconds);
        if (pendingPassKey_ < 0 && !keys.empty() && keys.front() == noKeyYet) {
            keys.pop_front();
            presentSeconds += milliseconds / 1000.0;
            return noKeyYet;
        }
        return readKey();
    }
    bool keyReady() override { return keysTogether && !keys.empty() && keys.front() != noKeyYet; }
    bool takeMove(MapMove& move) override {
        if (moves.empty()) return false;
        move = moves.front();
        moves.pop_front();
        return true;
    }
    void presentInstant(CalendarDate& date, double& seconds) override {
        date = presentDay;
        seconds = presentSeconds;
    }
    void toneOn(int hz) override { toneEvents.push_back({ToneEvent::on, hz}); }
    void toneOff() override { toneEvents.push_back({ToneEvent::off, 0}); }
    void pause(int milliseconds) override {
        toneEvents.push_back({ToneEvent::pause, milliseconds});
        totalPauseMs += milliseconds;
    }
    void starToneHeld() override { toneEvents.push_back({ToneEvent::held, 0}); }
    CalendarDate todayDate() override { return today; }

private:
    int pendingPassKey_ = -1;
};
