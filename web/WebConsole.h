#pragma once
// The console of the web page: text, answers and keys, tones and pauses go to
// the page's script (page/page-text.js, page-keys.js and page-sound.js), which
// keeps the console area, the key queue and the Web Audio tone. Reading an
// answer, waiting for a key and pausing return to the browser until the page
// has what was asked for.

#include "display/Console.h"
#include "web/WebPresenter.h"

class WebConsole final : public Console {
public:
    // Keys are also asked of presenter, which redraws the canvas when asked.
    explicit WebConsole(WebPresenter* presenter);

    void clearScreen() override;
    void setTextColour(int colour) override;
    void cursorTo(int column, int row) override;
    int cursorRow() override;
    void writeText(std::string_view text) override;
    void writeChar(char c) override;
    void endLine() override;

    bool readAnswer(int maxLength, std::string& answer) override;
    bool keyWaiting() override;
    int readKey() override;
    int readKeyWithin(int milliseconds) override;
    bool keyReady() override;
    bool takeMove(MapMove& move) override;

    void toneOn(int hz) override;
    void toneOff() override;
    void pause(int milliseconds) override;
    void starToneHeld() override;

    CalendarDate todayDate() override;
    void presentInstant(CalendarDate& date, double& seconds) override;

private:
    // Lets the page show the screen and take keys when a frame's time has
    // passed since it last could, and since the map's screen opened: a map
    // drawn within a frame is shown whole, not first empty.
    void letPageRun();

    WebPresenter* presenter_;
    double lastYield_ = 0.0;  // ms, the page's clock
    bool toneOn_ = true;      // as the page was last told (at first, not known)
};
