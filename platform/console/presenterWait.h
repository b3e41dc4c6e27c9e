#pragma once
// Waiting while a window is serviced: a presenter's window must be kept up to
// date and its keys read while the console waits for a key or a pause.

#include "display/MapMove.h"

class Presenter;
class Sound;

class PresenterWait {
public:
    explicit PresenterWait(Presenter* presenter, Sound* sound = nullptr) : presenter_(presenter), sound_(sound) {}

    // A key pressed in the window is held, not yet taken.
    bool keyHeld() const { return key_ >= 0; }
    // False when poll can never find a key: there is no window to ask.
    bool bringsKeys() const;
    // Services the window once unless a key is held already; true when one is.
    bool poll();
    // The held key, or -1; it is no longer held.
    int takeKey();
    // How long input may be waited on before the window needs servicing
    // again, in milliseconds; -1 (for ever) when the presenter, if any, is
    // woken by descriptors instead.
    int serviceIntervalMs() const;
    // The terminal reported the mouse pointer at this cell: passed on to the
    // presenter.
    void pointerAtCell(int column, int row);
    // The terminal reported a button, a drag or the wheel at this cell (as
    // Presenter::pointerActionAtCell): true when it became a move.
    bool pointerActionAtCell(int column, int row, int button, bool released);
    // The move that a key keyMapMove stands for; false when there is none.
    bool takeMove(MapMove& move);
    // The descriptors to wait on beside the input, at most two: the
    // presenter's own and the terminal owner's wake-up (a resize, resuming).
    // Returns how many were put in fds. After one is readable, poll() again.
    int wakeDescriptors(int fds[2]) const;
    // Empties the terminal owner's wake-ups once they have been seen.
    void wakeSeen();
    // A key wait that blocks for ever rests the speaker once it has waited
    // this long more, in milliseconds, counted from its start (a wait for a
    // time may be one of several); -1 when there is nothing to rest.
    int restAfterMs();
    // The wait went on that long with nothing to do: the speaker rests.
    void rest();
    // A key wait is over: the next one may rest the speaker again.
    void keyWaitEnded() {
        rested_ = false;
        waitStartMs_ = -1;
    }
    // Returns after milliseconds, servicing the window meanwhile.
    void sleep(int milliseconds);

private:
    Presenter* presenter_;
    Sound* sound_;
    bool rested_ = false;
    long long waitStartMs_ = -1;  // when the key wait began, on the monotonic clock; -1 before
    int key_ = -1;
};
