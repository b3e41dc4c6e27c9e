// The date answer: a run of answers (one per input line, each cut to the ten
// characters the dialogue reads) through parseDateEntry, checked against a
// second reading of the splitting rule, then the day count and the bodies for
// every date that results, from both ephemeris models.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "ephemeris/calendar.h"
#include "ephemeris/decimal.h"
#include "precise/PreciseModel.h"

namespace {
constexpr std::size_t answerLength = 10;
constexpr int answersPerInput = 16;  // keeps one input quick
// Within this many days of 1980 every position must come out as a number.
constexpr double ordinaryDayRange = 1.0e7;
constexpr double fullTurnOfRa = 24.0 * units::hoursToRadians;
constexpr int highestMoonAge = 35;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "dateFuzz: %s\n", what);
    std::abort();
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double fieldValue(std::string_view field) {
    double value = 0.0;
    return parseDecimal(field, value) ? value : 0.0;
}

// The splitting rule in its own words: positions from 1, a field split off
// only when its "/" stands at 1 < p < n of what remains.
void referenceParse(std::string_view text, double& month, double& day, double& year) {
    std::string_view rest = text;
    for (double* field : {&month, &day}) {
        const std::size_t n = rest.size();
        const std::size_t found = rest.find('/');
        const std::size_t p = found == std::string_view::npos ? 0 : found + 1;
        if (!(1 < p && p < n)) break;  // the day test fails on the same "/" again
        *field = fieldValue(rest.substr(0, p - 1));
        rest = rest.substr(p);
    }
    year = fieldValue(rest);
    if (year < 100.0) year += 1900.0;
}

void checkBodies(const ChartState& state) {
    if (state.moonAge < 0 || state.moonAge > highestMoonAge) fail("moon age out of 0..35");
    if (!(std::fabs(state.dayCount) < ordinaryDayRange)) return;
    for (int slot = 0; slot < firstStarSlot; ++slot) {
        const double ra = state.bodies.ra[slot];
        const double dec = state.bodies.dec[slot];
        if (!std::isfinite(ra) || !std::isfinite(dec)) fail("body position not a number");
        if (!(ra >= 0.0 && ra < fullTurnOfRa)) fail("right ascension outside 0..24 hours");
        if (!(std::fabs(dec) <= 90.0 * units::degreesToRadians * 1.0000001)) fail("declination beyond a pole");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static auto state = std::make_unique<ChartState>();
    static auto preciseState = std::make_unique<ChartState>();
    static auto precise = std::make_unique<PreciseModel>();
    state->date = {3.0, 5.0, 1988.0};
    state->moonAge = 0;

    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int answers = 0; answers < answersPerInput && !input.empty(); ++answers) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        line = line.substr(0, answerLength);
        if (line.empty()) continue;  // the dialogue keeps the date for an empty answer

        ChartDate expected = state->date;
        referenceParse(line, expected.month, expected.day, expected.year);
        parseDateEntry(line, state->date.month, state->date.day, state->date.year);
        if (!sameDouble(state->date.month, expected.month)) fail("month");
        if (!sameDouble(state->date.day, expected.day)) fail("day");
        if (!sameDouble(state->date.year, expected.year)) fail("year");
        if (!std::isfinite(state->date.month) || !std::isfinite(state->date.day) || !std::isfinite(state->date.year))
            fail("date not finite");

        const double count = dayCountFor(state->date.year, state->date.month, state->date.day);
        computeBodies(*state);
        if (!sameDouble(count, state->dayCount)) fail("day count differs from the calendar's");
        checkBodies(*state);

        preciseState->date = state->date;
        computeBodies(*preciseState, *precise);
        if (!sameDouble(count, preciseState->dayCount)) fail("precise day count differs from the calendar's");
        checkBodies(*preciseState);
    }
    return 0;
}
