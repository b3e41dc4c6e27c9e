// The console's halves on their own: plain and ANSI output, piped and terminal
// input, and the wait that services a window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "display/Console.h"
#include "display/Presenter.h"
#include "platform/console/consoleInput.h"
#include "platform/console/consoleOutput.h"
#include "platform/console/presenterWait.h"
#include "platform/console/terminal.h"
#include "platform/console/textConsole.h"
#include "tests/ChildProcess.h"

namespace {
constexpr char backspace = 8;

// A pipe whose read end gives back what was written to the write end.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (pipe(fds) == 0) fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    int in() const { return fds[1]; }
    int out() const { return fds[0]; }
    void closeIn() {
        close(fds[1]);
        fds[1] = -1;
    }
    std::string drain() const {
        std::string all;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }
};

// An input that answers every cursor query with a given row and counts them.
class ReportingInput final : public ConsoleInput {
public:
    int row = 7;
    int asked = 0;
    bool readAnswer(int, std::string&, ConsoleOutput&) override { return false; }
    bool keyPressed(ConsoleOutput&) override { return false; }
    int readKey(PresenterWait&) override { return noMoreKeys; }
    bool askCursor(ConsoleOutput&, int& reportedRow, int& reportedColumn) override {
        ++asked;
        reportedRow = row;
        reportedColumn = 1;
        return true;
    }
};

void writeText(ConsoleOutput& output, const std::string& text) {
    for (char c : text) output.writeChar(c);
}

// ---- output ---------------------------------------------------------------------

struct OutputCase {
    const char* name;
    std::function<void(ConsoleOutput&)> write;
    std::string plain;  // the bytes of plain output
    std::string ansi;   // the bytes of ANSI output
};

const std::vector<OutputCase>& outputCases() {
    static const std::vector<OutputCase> cases = {
        {"a move along the row", [](ConsoleOutput& o) { o.cursorTo(5, 9); o.writeChar('a'); }, "    a",
         "\x1b[9;5Ha"},
        {"a backspace after a move places the text one column left",
         [](ConsoleOutput& o) { o.cursorTo(10, 1); o.writeChar(backspace); o.writeChar('x'); }, "        x",
         "\x1b[1;10H\bx"},
        {"a move back cannot be shown as spaces", [](ConsoleOutput& o) { writeText(o, "abcdef"); o.cursorTo(2, 1); o.writeChar('x'); },
         "abcdefx", "abcdef\x1b[1;2Hx"},
        {"moves are clamped to the screen", [](ConsoleOutput& o) { o.cursorTo(0, -3); o.writeChar('z'); }, "z",
         "\x1b[1;1Hz"},
        {"a line end, a clear and colours",
         [](ConsoleOutput& o) {
             writeText(o, "ab");
             o.endLine();
             o.setTextColour(4);
             o.clearScreen();
             o.setTextColour(12);
             o.cursorTo(3, 1);
             o.writeChar('c');
         },
         "ab\n  c", "ab\r\n\x1b[31m\x1b[2J\x1b[H\x1b[91m\x1b[1;3Hc"},
        {"colour numbers: EGA order, bright from 8, only the low four bits",
         [](ConsoleOutput& o) {
             for (int colour : {0, 1, 2, 3, 5, 6, 7, 14, 20}) o.setTextColour(colour);
         },
         "", "\x1b[30m\x1b[34m\x1b[32m\x1b[36m\x1b[35m\x1b[33m\x1b[37m\x1b[93m\x1b[31m"},
        {"bytes emitted as they are leave the column alone",
         [](ConsoleOutput& o) { o.emit("xyz"); o.cursorTo(3, 1); o.writeChar('a'); }, "xyz  a", "xyz\x1b[1;3Ha"},
    };
    return cases;
}

TEST(PlainOutput, CursorMovesBecomeSpacesAndNoEscapeIsWritten) {
    for (const auto& c : outputCases()) {
        Pipe pipe;
        auto output = makePlainOutput(pipe.in());
        c.write(*output);
        output->flush();
        EXPECT_EQ(pipe.drain(), c.plain) << c.name;
    }
}

TEST(PlainOutput, RowsFollowLineEndsOnlyAndTheTerminalIsNeverAsked) {
    Pipe pipe;
    auto output = makePlainOutput(pipe.in());
    ReportingInput input;
    output->clearScreen();
    EXPECT_EQ(output->cursorRow(input), 1);
    output->endLine();
    output->endLine();
    output->cursorTo(1, 20);  // not shown, so not followed
    EXPECT_EQ(output->cursorRow(input), 3);
    output->answerEchoedByTerminal();
    EXPECT_EQ(output->cursorRow(input), 4);
    EXPECT_EQ(input.asked, 0);
}

TEST(PlainOutput, AnyAmountIsWrittenOutAsTheBufferFills) {
    Pipe pipe;
    auto output = makePlainOutput(pipe.in());
    std::string all;
    for (int i = 0; i < 20000; ++i) {
        output->writeChar('x');
        if (i % 1000 == 999) all += pipe.drain();
    }
    EXPECT_GE(all.size(), 16384u) << "written out before the flush";
    output->flush();
    all += pipe.drain();
    EXPECT_EQ(all, std::string(20000, 'x'));
}

// The ANSI output registers with the terminal's owner, so it is tried in a child.
TEST(AnsiOutput, SequencesForEveryMoveAndColour) {
    for (const auto& c : outputCases()) {
        TestPty pty;
        ASSERT_TRUE(pty.open());
        EXPECT_TRUE(exitedCleanly(inChild([&] {
            auto output = makeAnsiOutput(pty.slave);
            c.write(*output);
            output->flush();
            EXPECT_EQ(pty.shown(), c.ansi) << c.name;
        }))) << c.name;
    }
}

TEST(AnsiOutput, TheTerminalIsAskedForTheRowOnlyWhenItCannotBeKnown) {
    TestPty pty;
    ASSERT_TRUE(pty.open());
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto output = makeAnsiOutput(pty.slave);
        ReportingInput input;
        EXPECT_EQ(output->cursorRow(input), 7) << "nothing known before a clear";
        EXPECT_EQ(input.asked, 1);
        output->clearScreen();
        writeText(*output, "abc");
        output->endLine();
        output->cursorTo(40, 10);
        EXPECT_EQ(output->cursorRow(input), 10);
        EXPECT_EQ(input.asked, 1) << "known since the clear";
        output->answerEchoedByTerminal();
        input.row = 12;
        EXPECT_EQ(output->cursorRow(input), 12) << "the terminal's own echo may have scrolled";
        EXPECT_EQ(input.asked, 2);
        EXPECT_EQ(output->cursorRow(input), 12) << "known again after the answer";
        EXPECT_EQ(input.asked, 2);
        output->cursorTo(80, 5);
        writeText(*output, "xy");  // past the last column: it may have wrapped
        input.row = 6;
        EXPECT_EQ(output->cursorRow(input), 6);
        EXPECT_EQ(input.asked, 3);
        output->cursorTo(1, 26);  // below the last row
        EXPECT_EQ(output->cursorRow(input), 6);
        EXPECT_EQ(input.asked, 4);
    })));
}

TEST(AnsiOutput, WithoutAWindowSizeTheRowIsAlwaysAsked) {
    Pipe pipe;
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto output = makeAnsiOutput(pipe.in());
        ReportingInput input;
        output->clearScreen();
        EXPECT_EQ(output->cursorRow(input), 7);
        EXPECT_EQ(input.asked, 1);
    })));
}

// ---- piped input ------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    std::string piped;
    int maxLength;
    std::vector<std::string> answers;  // read before the input ends
    std::string echo;                  // what the output shows of them
};

TEST(PipedInput, AnswersAreLinesEchoedAsRead) {
    const AnswerCase cases[] = {
        {"lines", "ab\ncd\n", 10, {"ab", "cd"}, "ab\ncd\n"},
        {"CR LF line ends", "ab\r\ncd\r\n", 10, {"ab", "cd"}, "ab\ncd\n"},
        {"a CR inside a line is kept", "a\rb\n", 10, {"a\rb"}, "a\rb\n"},
        {"a CR before a doubled CR LF", "a\r\r\n", 10, {"a\r"}, "a\r\n"},
        {"a CR at the end of input is kept", "ab\r", 10, {"ab\r"}, "ab\r\n"},
        {"a last line without LF counts", "ab\ncd", 10, {"ab", "cd"}, "ab\ncd\n"},
        {"a long answer is cut, its echo is not", "abcdef\n", 3, {"abc"}, "abcdef\n"},
        {"an empty line is an empty answer", "\n\n", 10, {"", ""}, "\n\n"},
        {"nothing piped", "", 10, {}, ""},
    };
    for (const auto& c : cases) {
        Pipe in, out;
        ASSERT_EQ(::write(in.in(), c.piped.data(), c.piped.size()), static_cast<ssize_t>(c.piped.size()));
        in.closeIn();
        auto input = makePipedInput(in.out());
        auto output = makePlainOutput(out.in());
        std::vector<std::string> answers;
        std::string answer;
        for (int i = 0; i < 10 && input->readAnswer(c.maxLength, answer, *output); ++i) {
            answers.push_back(answer);
            answer.clear();
        }
        output->flush();
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(out.drain(), c.echo) << c.name;
    }
}

TEST(PipedInput, KeysAreTheFirstCharacterOfEachLine) {
    const struct {
        std::string piped;
        std::vector<int> keys;
    } cases[] = {
        {"n\nq\n", {'n', 'q'}},
        {"\n\r\nxyz\nq", {'x', 'q'}},  // empty and CR-only lines are no key
        {"\rN\n", {}},                 // a line that starts with CR is empty too
        {"", {}},
    };
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_EQ(::write(fds[1], c.piped.data(), c.piped.size()), static_cast<ssize_t>(c.piped.size()));
        close(fds[1]);
        auto input = makePipedInput(fds[0]);
        Pipe out;
        auto output = makePlainOutput(out.in());
        PresenterWait wait(nullptr);
        EXPECT_FALSE(input->keyPressed(*output)) << "no key is pressed during a pass";
        std::vector<int> keys;
        for (int key = input->readKey(wait); key != noMoreKeys && keys.size() < 10; key = input->readKey(wait)) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, c.keys) << c.piped;
        EXPECT_EQ(out.drain(), "") << "keys are not echoed";
        close(fds[0]);
    }
}

// ---- terminal input ---------------------------------------------------------------

class KeyAfterPolls final : public Presenter {
public:
    explicit KeyAfterPolls(int polls, int key) : polls_(polls), key_(key) {}
    int polled = 0;
    int pollKey() override { return ++polled >= polls_ ? key_ : -1; }
    int waitDescriptor() override { return pollRegularly; }  // a window with nothing to wait on

private:
    int polls_;
    int key_;
};

TEST(TerminalInput, SingleKeysInKeyModeAndAFunctionKeyIsOneKey) {
    TestPty pty;
    ASSERT_TRUE(pty.open());
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto input = makeTerminalInput(pty.slave);
        PresenterWait wait(nullptr);
        input->prepareKeys();
        EXPECT_EQ(pty.localModes() & (ICANON | ECHO), 0u) << "no line editing, no echo";
        // F2, F4 with Ctrl and Alt-q are ESC alone, between keys of their own;
        // the arrows (in either cursor mode, with Shift too) and the keypad's
        // + - = in application mode are the keys that move a map.
        pty.type("a\x1bOQb\x1b[1;5Sc\x1b[Ad\x1bqe\x1bOD\x1b[1;2C\x1b[B\x1bOk\x1bOm\x1bOXf\x1b[2Ag");
        const int expected[] = {'a', 27, 'b', 27, 'c', keyArrowUp, 'd', 27, 'e', keyArrowLeft, keyArrowRight,
                                keyArrowDown, '+', '-', '=', 'f', 27, 'g'};
        for (int key : expected) EXPECT_EQ(input->readKey(wait), key);
        EXPECT_EQ(pty.shown(50), "") << "keys are not echoed";
        terminal::restore();
        EXPECT_EQ(pty.localModes(), pty.initial.c_lflag) << "the terminal as it was found";
    })));
}

TEST(TerminalInput, AnswersAreEditedByTheTerminal) {
    TestPty pty;
    ASSERT_TRUE(pty.open());
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto input = makeTerminalInput(pty.slave);
        auto output = makePlainOutput(open("/dev/null", O_WRONLY));
        input->prepareKeys();
        input->prepareAnswer();
        EXPECT_EQ(pty.localModes() & (ICANON | ECHO), pty.initial.c_lflag & (ICANON | ECHO)) << "line mode again";
        const char erase = static_cast<char>(pty.initial.c_cc[VERASE]);
        pty.type(std::string("12x") + erase + "3\n" + "abcdef\n");
        std::string answer;
        EXPECT_TRUE(input->readAnswer(10, answer, *output));
        EXPECT_EQ(answer, "123");
        answer.clear();
        EXPECT_TRUE(input->readAnswer(3, answer, *output));
        EXPECT_EQ(answer, "abc");
        // Ctrl-D after part of a line, then on its own: the input has ended.
        pty.type("12\x04");
        pty.type("\x04");
        answer.clear();
        EXPECT_FALSE(input->readAnswer(10, answer, *output));
    })));
}

TEST(TerminalInput, KeysTypedBeforeTheCursorReportAreKept) {
    TestPty pty;
    ASSERT_TRUE(pty.open());
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto input = makeTerminalInput(pty.slave);
        auto output = makeAnsiOutput(pty.slave);
        input->prepareKeys();  // typed in key mode: not echoed
        pty.type("n\x1b[5;9R");
        int row = 0;
        int column = 0;
        ASSERT_TRUE(input->askCursor(*output, row, column));
        EXPECT_EQ(row, 5);
        EXPECT_EQ(column, 9);
        EXPECT_EQ(pty.shown(), "\x1b[6n");
        EXPECT_TRUE(input->keyTypedAhead());
        PresenterWait wait(nullptr);
        EXPECT_EQ(input->readKey(wait), 'n');
        EXPECT_FALSE(input->keyTypedAhead());
        // No answer at all: given up on, and the keys are still kept.
        pty.type("q");
        EXPECT_FALSE(input->askCursor(*output, row, column));
        EXPECT_TRUE(input->keyTypedAhead());
        input->prepareAnswer();
        EXPECT_FALSE(input->keyTypedAhead()) << "an answer starts afresh";
    })));
}

TEST(TerminalInput, AKeyInTheWindowEndsTheWaitWithNothingTyped) {
    TestPty pty;
    ASSERT_TRUE(pty.open());
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        auto input = makeTerminalInput(pty.slave);
        auto output = makePlainOutput(open("/dev/null", O_WRONLY));
        KeyAfterPolls window(3, 'Q');
        PresenterWait wait(&window);
        input->prepareKeys();
        EXPECT_FALSE(input->keyPressed(*output));
        EXPECT_EQ(input->readKey(wait), 'Q');
        EXPECT_EQ(window.polled, 3);
        // A window key already held comes before a typed one.
        pty.type("n");
        EXPECT_TRUE(wait.poll());
        EXPECT_EQ(input->readKey(wait), 'Q');
        PresenterWait noWindow(nullptr);
        EXPECT_TRUE(input->keyPressed(*output));
        EXPECT_EQ(input->readKey(noWindow), 'n');
    })));
}

TEST(TerminalInput, EndOfInputEndsTheKeyWait) {
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        TestPty pty;
        ASSERT_TRUE(pty.open());
        auto input = makeTerminalInput(pty.slave);
        PresenterWait wait(nullptr);
        input->prepareKeys();
        close(pty.master);  // the terminal hung up
        pty.master = -1;
        EXPECT_EQ(input->readKey(wait), noMoreKeys);
        EXPECT_EQ(input->readKey(wait), noMoreKeys);
    })));
}

// ---- the window's wait --------------------------------------------------------------

TEST(PresenterWait, ASleepServicesTheWindowAndHoldsItsKey) {
    KeyAfterPolls window(2, 'X');
    PresenterWait wait(&window);
    EXPECT_EQ(wait.serviceIntervalMs(), 15);
    wait.sleep(60);
    EXPECT_GE(window.polled, 2) << "serviced while sleeping";
    const int polls = window.polled;
    EXPECT_TRUE(wait.keyHeld());
    EXPECT_TRUE(wait.poll());
    EXPECT_EQ(window.polled, polls) << "a held key is not asked for again";
    EXPECT_EQ(wait.takeKey(), 'X');
    EXPECT_FALSE(wait.keyHeld());
    EXPECT_EQ(wait.takeKey(), -1);

    PresenterWait none(nullptr);
    EXPECT_EQ(none.serviceIntervalMs(), -1);
    EXPECT_FALSE(none.poll());
    none.sleep(1);
    EXPECT_EQ(none.takeKey(), -1);
}

// During a pass with the answers from a file, a key can come only from a
// window: the window is still asked, and with none there is nothing to ask.
TEST(TextConsole, WithPipedInputKeysDuringAPassComeFromTheWindowOnly) {
    EXPECT_TRUE(exitedCleanly(inChild([&] {
        Pipe in;  // nothing typed, and the pipe stays open
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(devNull, 0);
        ConsoleSetup setup;
        setup.inputFd = in.fds[0];
        setup.outputFd = devNull;
        setup.waitPauses = false;

        KeyAfterPolls window(1, 'X');
        setup.presenter = &window;
        EXPECT_TRUE(makeConsole(setup)->keyWaiting());
        EXPECT_EQ(window.polled, 1);

        NullPresenter nothing;
        setup.presenter = &nothing;
        EXPECT_FALSE(makeConsole(setup)->keyWaiting());
        setup.presenter = nullptr;
        EXPECT_FALSE(makeConsole(setup)->keyWaiting());
        close(devNull);
    })));
}
}  // namespace
