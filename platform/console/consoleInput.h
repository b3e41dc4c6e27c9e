#pragma once
// The console's input half: answers and key presses. At a terminal, answers
// are edited by the terminal itself and keys are single presses
// (terminalInput.cpp); piped in, both are lines (pipedInput.cpp).

#include <memory>
#include <string>

class ConsoleOutput;
class PresenterWait;

class ConsoleInput {
public:
    virtual ~ConsoleInput() = default;

    // Before an answer's prompt is shown: the terminal edits lines again, so
    // that whatever is typed after the prompt is read with line editing.
    virtual void prepareAnswer() {}
    // Reads one answer line, as Console::readAnswer, and has output account
    // for it (echoed by the terminal, or echoed from the pipe).
    virtual bool readAnswer(int maxLength, std::string& answer, ConsoleOutput& output) = 0;

    // Before the key wait is shown: the terminal sends single key presses.
    virtual void prepareKeys() {}
    // A key press already read (while the cursor was asked for) is waiting.
    virtual bool keyTypedAhead() const { return false; }
    // True when a key press is waiting; never blocks. Shows output first.
    virtual bool keyPressed(ConsoleOutput& output) = 0;
    // False when keyPressed is always false, as for input that is not a
    // keyboard.
    virtual bool bringsKeys() const { return true; }
    // The next key press, as Console::readKey; wait is serviced meanwhile, and
    // a key pressed in its window counts.
    virtual int readKey(PresenterWait& wait) = 0;
    // The same, waited for at most timeoutMs (>= 0): noKeyYet when none came.
    virtual int readKeyWithin(PresenterWait& wait, int /*timeoutMs*/) { return readKey(wait); }

    // Asks the terminal where the cursor is, through output, and reads its
    // answer; keys typed meanwhile are kept for readKey. False when there is
    // no terminal to ask or it did not answer.
    virtual bool askCursor(ConsoleOutput&, int& /*row*/, int& /*column*/) { return false; }
};

// Keys and edited answers from the terminal on fd.
std::unique_ptr<ConsoleInput> makeTerminalInput(int fd);
// Answers and keys as lines piped in on fd.
std::unique_ptr<ConsoleInput> makePipedInput(int fd);
