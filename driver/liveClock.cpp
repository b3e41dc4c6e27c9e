#include "driver/liveClock.h"

#include <cmath>

#include "driver/viewTime.h"

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double msPerSecond = 1000.0;
// The wait ends this much after the moment it waits for, so that the clock
// read then has passed it.
constexpr int wakeMarginMs = 1;
}  // namespace

int liveWaitMs(const ChartState& state, Console& console) {
    const int interval = state.moves.liveSeconds;
    if (interval < shortestLiveSeconds || interval > longestLiveSeconds || !state.moves.followsClock) return -1;
    CalendarDate day{};
    double seconds = 0.0;
    console.presentInstant(day, seconds);
    // A clock that gives no time of day is asked again after an interval.
    if (!(seconds >= 0.0 && seconds < secondsPerDay)) return static_cast<int>(interval * msPerSecond);
    double next = (std::floor(seconds / interval) + 1.0) * interval;
    if (next > secondsPerDay) next = secondsPerDay;  // a new day starts the count again
    // Within (0, 86400000] milliseconds, and so an int.
    return static_cast<int>(std::ceil((next - seconds) * msPerSecond)) + wakeMarginMs;
}

bool goToPresent(ChartState& state, Console& console, bool wholeSeconds) {
    CalendarDate day{};
    double seconds = 0.0;
    console.presentInstant(day, seconds);
    if (wholeSeconds) seconds = std::floor(seconds);
    ChartDate date = state.date;
    double fraction = state.dayFraction;
    if (!setInstant(date, fraction, day, seconds)) return false;
    if (date.year == state.date.year && date.month == state.date.month && date.day == state.date.day &&
        fraction == state.dayFraction)
        return false;
    state.date = date;
    state.dayFraction = fraction;
    return true;
}

void drawLiveMap(ChartState& state, ChartServices& services, ShownScreen* shown) {
    if (shown != nullptr) shown->take(services.display.screen);
    drawMovedMap(state, services, true, shown);
}
