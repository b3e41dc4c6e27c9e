// The console composed of its halves. Each of Console's services is one of
// the halves' own, or a short sequence of them where the order matters: the
// terminal's mode changes before what was written is shown, so that whatever
// is typed after seeing it is read in the new mode.
#include "platform/console/textConsole.h"

#include <ctime>

#include "platform/console/consoleInput.h"
#include "platform/console/consoleOutput.h"
#include "platform/console/messages.h"
#include "platform/console/presenterWait.h"
#include "platform/console/terminal.h"

namespace {
constexpr int starToneHoldMs = 20;
// A pass asks for a key at every slot; the keyboard and the window are looked
// at no more often than this, since each look costs a system call or more.
constexpr long keyCheckIntervalNs = 1000000;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class TextConsole final : public Console {
public:
    TextConsole(const ConsoleSetup& setup, std::unique_ptr<ConsoleInput> input, std::unique_ptr<ConsoleOutput> output)
        : input_(std::move(input)),
          output_(std::move(output)),
          wait_(setup.presenter, setup.sound),
          sound_(setup.sound),
          waitPauses_(setup.waitPauses) {}
    ~TextConsole() override {
        output_->flush();
        terminal::restore();
    }

    // The first clear after a picture's screen was left is where the messages
    // held while it was up are seen: below the cleared top, before the dialogue.
    void clearScreen() override {
        output_->clearScreen();
        if (terminal::pictureScreenUp()) return;
        if (!messagesWaiting()) {
            releaseMessages();  // holds no more: nothing to write, so no flush
            return;
        }
        output_->flush();
        releaseMessages();
        output_->linesWrittenBeside();
    }
    void setTextColour(int colour) override { output_->setTextColour(colour); }
    void cursorTo(int column, int row) override { output_->cursorTo(column, row); }
    int cursorRow() override { return output_->cursorRow(*input_); }
    void writeText(std::string_view text) override {
        for (char c : text) output_->writeChar(c);
    }
    void writeChar(char c) override { output_->writeChar(c); }
    void endLine() override { output_->endLine(); }

    bool readAnswer(int maxLength, std::string& answer) override {
        answer.clear();
        // A speaker that rested during the key wait is ready again by the next map.
        if (sound_ != nullptr) sound_->resume();
        input_->prepareAnswer();
        output_->flush();
        return input_->readAnswer(maxLength, answer, *output_);
    }

    bool keyWaiting() override {
        if (wait_.keyHeld() || input_->keyTypedAhead()) return true;
        // Input from a file and no window: no key can come, and reading the
        // clock at every slot would cost more than the pass.
        if (!keysCanCome_) return false;
        const long long now = monotonicNs();
        if (now - lastKeyCheckNs_ < keyCheckIntervalNs) return false;
        lastKeyCheckNs_ = now;
        if (wait_.poll()) return true;
        return input_->keyPressed(*output_);
    }

    int readKey() override {
        input_->prepareKeys();
        output_->flush();
        const int key = input_->readKey(wait_);
        wait_.keyWaitEnded();
        return key;
    }

    // A wait that ends without a key is not over yet: the speaker may rest
    // in the next one.
    int readKeyWithin(int milliseconds) override {
        input_->prepareKeys();
        output_->flush();
        const int key = input_->readKeyWithin(wait_, milliseconds < 0 ? 0 : milliseconds);
        if (key != noKeyYet) wait_.keyWaitEnded();
        return key;
    }

    bool keyReady() override {
        if (wait_.keyHeld() || input_->keyTypedAhead()) return true;
        if (!keysCanCome_) return false;
        return wait_.poll() || input_->keyPressed(*output_);
    }

    bool takeMove(MapMove& move) override { return wait_.takeMove(move); }

    void toneOn(int hz) override {
        if (sound_ != nullptr) sound_->toneOn(hz);
    }
    void toneOff() override {
        if (sound_ != nullptr) sound_->toneOff();
    }

    void pause(int milliseconds) override {
        output_->flush();
        if (!waitPauses_ || milliseconds <= 0) return;
        wait_.sleep(milliseconds);
    }

    void starToneHeld() override {
        if (sound_ == nullptr || !sound_->audible() || !waitPauses_) return;
        wait_.sleep(starToneHoldMs);
    }

    void showWritten() override { output_->flush(); }

    CalendarDate todayDate() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return {1980, 1, 1};
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

    void presentInstant(CalendarDate& date, double& seconds) override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::time_t whole = now.tv_sec;
        std::tm utc{};
        if (gmtime_r(&whole, &utc) == nullptr) {
            date = {1980, 1, 1};
            seconds = 0.0;
            return;
        }
        date = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
        // A leap second's 60 is the day's last second.
        const int second = utc.tm_sec < 60 ? utc.tm_sec : 59;
        seconds = utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + second + static_cast<double>(now.tv_nsec) / 1e9;
    }

private:
    std::unique_ptr<ConsoleInput> input_;
    std::unique_ptr<ConsoleOutput> output_;
    PresenterWait wait_;
    Sound* sound_;
    bool waitPauses_;
    long long lastKeyCheckNs_ = -keyCheckIntervalNs;
    bool keysCanCome_ = input_->bringsKeys() || wait_.bringsKeys();
};
}  // namespace

std::unique_ptr<Console> makeConsole(const ConsoleSetup& setup) {
    auto input = setup.terminalInput ? makeTerminalInput(setup.inputFd) : makePipedInput(setup.inputFd);
    auto output = setup.terminalOutput ? makeAnsiOutput(setup.outputFd) : makePlainOutput(setup.outputFd);
    return std::make_unique<TextConsole>(setup, std::move(input), std::move(output));
}
