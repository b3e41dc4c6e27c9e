#include "map/moonAge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "driver/computeBodies.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/units.h"
#include "map/placeOnMap.h"

namespace {
using units::degreesPerTurn;
using units::radiansToDegrees;
// The Moon gains on the Sun by a whole turn in a mean synodic month.
constexpr double synodicMonthDays = 29.530589;
constexpr double meanElongationRate = 360.0 / synodicMonthDays;  // degrees per day
// Corrections of the age; a result this far outside one month means no new
// Moon was found (a date too far out for the model).
constexpr int newMoonSteps = 6;
constexpr double newMoonTolerance = 1.0;
}  // namespace

MoonState moonStateOf(const ChartState& state, EphemerisModel& model) {
    MoonState moon;
    moon.phase = moonPhaseNamed(moonElongation(state.bodies, state.dayCount));
    moon.illuminated = illuminatedFraction(sunMoonDegrees(state.bodies));
    moon.ageDays = daysSinceNewMoon(state, model);
    return moon;
}

double sunMoonDegrees(const BodyTable& bodies) {
    const double deltaRa = (slotRaHours(bodies, moonSlot) - slotRaHours(bodies, sunSlot)) * (units::pi / 12.0);
    const double sunDec = bodies.dec[sunSlot];
    const double moonDec = bodies.dec[moonSlot];
    // Vincenty's form: as exact near 0 and 180 degrees as in between.
    const double across = std::cos(moonDec) * std::sin(deltaRa);
    const double along = std::cos(sunDec) * std::sin(moonDec) - std::sin(sunDec) * std::cos(moonDec) * std::cos(deltaRa);
    const double toward = std::sin(sunDec) * std::sin(moonDec) + std::cos(sunDec) * std::cos(moonDec) * std::cos(deltaRa);
    return std::atan2(std::hypot(across, along), toward) * radiansToDegrees;
}

double moonElongation(const BodyTable& bodies, double dayCount) {
    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    // Ecliptic longitude from an equatorial place, in degrees.
    const auto longitude = [&bodies, epsilon](int16_t slot) {
        const double alpha = slotRaHours(bodies, slot) * (units::pi / 12.0);
        const double delta = bodies.dec[slot];
        return std::atan2(std::sin(alpha) * std::cos(epsilon) + std::tan(delta) * std::sin(epsilon),
                          std::cos(alpha)) *
               radiansToDegrees;
    };
    return reducedIntoTurn(longitude(moonSlot) - longitude(sunSlot), degreesPerTurn);
}

double daysSinceNewMoon(const ChartState& state, EphemerisModel& model) {
    auto scratch = std::make_unique<ChartState>(state);
    // The elongation, by the model, a given number of days before the map.
    const auto elongationBefore = [&](double days) {
        scratch->date = state.date;
        scratch->date.day = state.date.day - days;
        computeBodiesOnly(*scratch, model);
        return moonElongation(scratch->bodies, scratch->dayCount);
    };
    // From the elongation at the mean rate, then corrected by the elongation
    // left at each guess: the Moon's true rate differs from the mean by a
    // tenth at most, so each step gains a digit or more.
    double age = moonElongation(state.bodies, state.dayCount) / meanElongationRate;
    for (int step = 0; step < newMoonSteps && std::isfinite(age); ++step) {
        double left = elongationBefore(age);
        if (left > degreesPerTurn / 2) left -= degreesPerTurn;
        age += left / meanElongationRate;
    }
    if (!(age > -newMoonTolerance && age < synodicMonthDays + newMoonTolerance)) return std::nan("");
    return std::clamp(age, 0.0, synodicMonthDays);
}
