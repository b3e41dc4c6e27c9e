#include "platform/console/presenterWait.h"

#include <errno.h>

#include <ctime>

#include "display/Presenter.h"
#include "platform/modules/Sound.h"
#include "platform/console/terminal.h"

namespace {
constexpr int presenterPollMs = 15;  // how often a window is serviced while waiting
// Long enough for the last tone before a key wait to have been played out.
constexpr int speakerRestMs = 1000;
}  // namespace

bool PresenterWait::poll() {
    if (presenter_ == nullptr) return false;
    if (key_ < 0) key_ = presenter_->pollKey();
    return key_ >= 0;
}

bool PresenterWait::bringsKeys() const { return presenter_ != nullptr && presenter_->bringsKeys(); }

int PresenterWait::takeKey() {
    const int key = key_;
    key_ = -1;
    return key;
}

void PresenterWait::pointerAtCell(int column, int row) {
    if (presenter_ != nullptr) presenter_->pointerAtCell(column, row);
}

bool PresenterWait::pointerActionAtCell(int column, int row, int button, bool released) {
    return presenter_ != nullptr && presenter_->pointerActionAtCell(column, row, button, released);
}

bool PresenterWait::takeMove(MapMove& move) { return presenter_ != nullptr && presenter_->takeMove(move); }

int PresenterWait::serviceIntervalMs() const {
    if (presenter_ == nullptr) return -1;
    // Without the owner's wake-up a resize would go unseen, so poll as before.
    if (presenter_->waitDescriptor() == Presenter::pollRegularly || terminal::wakeDescriptor() < 0) {
        return presenterPollMs;
    }
    return -1;
}

int PresenterWait::wakeDescriptors(int fds[2]) const {
    if (presenter_ == nullptr) return 0;
    int count = 0;
    if (const int own = presenter_->waitDescriptor(); own >= 0) fds[count++] = own;
    if (const int wake = terminal::wakeDescriptor(); wake >= 0) fds[count++] = wake;
    return count;
}

void PresenterWait::wakeSeen() { terminal::drainWakeDescriptor(); }

int PresenterWait::restAfterMs() {
    if (sound_ == nullptr || rested_) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000LL + now.tv_nsec / 1000000L;
    if (waitStartMs_ < 0) waitStartMs_ = nowMs;
    const long long left = waitStartMs_ + speakerRestMs - nowMs;
    return left > 0 ? static_cast<int>(left) : 0;
}

void PresenterWait::rest() {
    if (sound_ == nullptr || rested_) return;
    sound_->rest();
    rested_ = true;
}

void PresenterWait::sleep(int milliseconds) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long elapsed = (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
        const long left = milliseconds - elapsed;
        if (left <= 0) return;
        poll();
        const long step = presenter_ != nullptr && left > presenterPollMs ? presenterPollMs : left;
        timespec wait{step / 1000, (step % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
}
