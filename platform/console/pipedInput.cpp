// Input piped in: each answer is a line, and after a map each line's first
// character is a key. The lines are echoed to the output as they are read, so
// that the transcript reads like the dialogue at a terminal.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "display/Console.h"
#include "platform/console/consoleInput.h"
#include "platform/console/consoleOutput.h"

namespace {
class PipedInput final : public ConsoleInput {
public:
    explicit PipedInput(int fd) : fd_(fd) {}

    // The line as read goes to the output, whatever its length, through the
    // output's buffer: constant memory for a line of any length.
    bool readAnswer(int maxLength, std::string& answer, ConsoleOutput& output) override {
        const bool gotLine = readLine([&](char c) {
            output.emit(std::string_view(&c, 1));
            if (static_cast<int>(answer.size()) < maxLength) answer.push_back(c);
        });
        if (!gotLine) return false;
        output.endLine();
        output.flush();
        return true;
    }

    bool keyPressed(ConsoleOutput&) override { return false; }  // no key is pressed during a batch pass
    bool bringsKeys() const override { return false; }

    // Each line's first character is a key; an empty line is none.
    int readKey(PresenterWait&) override {
        for (;;) {
            char c = 0;
            int got = nextByte(c);
            if (got <= 0) return noMoreKeys;
            if (c == '\n') continue;
            const int key = static_cast<unsigned char>(c);
            while ((got = nextByte(c)) > 0 && c != '\n') {
            }
            if (key == '\r') continue;  // a CR LF line is empty too
            return key;
        }
    }

    // A key is waited for only until a line can be read.
    int readKeyWithin(PresenterWait& wait, int timeoutMs) override {
        if (bufferStart_ == bufferEnd_ && !inputReady(timeoutMs)) return noKeyYet;
        return readKey(wait);
    }

private:
    bool inputReady(int timeoutMs) const {
        pollfd descriptor{fd_, POLLIN, 0};
        for (;;) {
            const int ready = ::poll(&descriptor, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            return ready != 0;  // an error is read as the end
        }
    }

    // One line, its bytes handed to keep: up to LF, without a CR just before
    // the LF. A last line without LF counts when it has any byte. False when
    // input had ended.
    template <class Keep>
    bool readLine(Keep keep) {
        bool sawAnything = false;
        bool pendingCr = false;
        for (;;) {
            char c = 0;
            if (nextByte(c) <= 0) {
                if (pendingCr) keep('\r');
                return sawAnything;
            }
            sawAnything = true;
            if (c == '\n') return true;
            if (pendingCr) {
                keep('\r');
                pendingCr = false;
            }
            if (c == '\r') {
                pendingCr = true;
                continue;
            }
            keep(c);
        }
    }

    // One byte: 1, or 0 at the end of input, -1 on an error.
    int nextByte(char& c) {
        if (bufferStart_ == bufferEnd_) {
            const int got = fill();
            if (got <= 0) return got;
        }
        c = buffer_[bufferStart_++];
        return 1;
    }

    int fill() {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return got < 0 ? -1 : 0;
            bufferStart_ = 0;
            bufferEnd_ = static_cast<std::size_t>(got);
            return 1;
        }
    }

    int fd_;
    char buffer_[4096];
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
};
}  // namespace

std::unique_ptr<ConsoleInput> makePipedInput(int fd) { return std::make_unique<PipedInput>(fd); }
