#include "map/mapContents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "driver/computeBodies.h"
#include "driver/projection.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/units.h"
#include "ephemeris/sun.h"

namespace {
using units::degreesPerTurn;
using units::degreesToRadians;
using units::hoursPerTurn;
using units::hoursToRadians;
using units::radiansToDegrees;
constexpr double quarterTurnDegrees = 90.0;
// The Moon gains on the Sun by a whole turn in a mean synodic month.
constexpr double synodicMonthDays = 29.530589;
constexpr double meanElongationRate = 360.0 / synodicMonthDays;  // degrees per day
// Corrections of the age; a result this far outside one month means no new
// Moon was found (a date too far out for the model).
constexpr int newMoonSteps = 6;
constexpr double newMoonTolerance = 1.0;


// The angle between the slot and the field centre, in degrees. The table's
// right ascensions are in its own radians (hours x hoursToRadians) for stars,
// bodies and centre alike, so they are turned back into hours first.
double distanceFromCentre(const ChartState& state, int16_t slot) {
    const double raHours = state.bodies.ra[slot] / hoursToRadians;
    const double centreHours = state.field.centreRaHours;
    const double deltaRa = (raHours - centreHours) * (units::pi / 12.0);
    const double dec = state.bodies.dec[slot];
    const double centreDec = degreesToRadians * state.field.centreDecDegrees;
    const double cosine =
        std::sin(dec) * std::sin(centreDec) + std::cos(dec) * std::cos(centreDec) * std::cos(deltaRa);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * radiansToDegrees;
}

double reduced(double value, double turn) {
    if (!std::isfinite(value)) return value;
    double r = std::fmod(value, turn);
    if (r < 0) r += turn;
    if (r >= turn) r -= turn;
    return r;
}
}  // namespace

MapPoint locateSlot(const ChartState& state, int16_t slot) {
    MapPoint point;
    if (slot < 0 || slot > highestSlot) {
        point.distanceDegrees = std::nan("");
        return point;
    }
    point.distanceDegrees = distanceFromCentre(state, slot);
    const Projected p = project(state.geometry, state.bodies.ra[slot], state.bodies.dec[slot]);
    if (p.placement == Placement::onMap) {
        point.place = MapPlace::drawn;
        point.x = p.pixelX;
        point.y = p.pixelY;
    } else if (point.distanceDegrees > quarterTurnDegrees) {
        point.place = MapPlace::otherHalf;
    }
    return point;
}

double slotRaHours(const BodyTable& bodies, int16_t slot) { return reduced(bodies.ra[slot] / hoursToRadians, hoursPerTurn); }

double slotDecDegrees(const BodyTable& bodies, int16_t slot) { return bodies.dec[slot] / degreesToRadians; }


MoonState moonStateOf(const ChartState& state, EphemerisModel& model) {
    MoonState moon;
    moon.phase = moonPhaseOf(state.moonAge);
    moon.ageDays = daysSinceNewMoon(state, model);
    return moon;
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
    return reduced(longitude(moonSlot) - longitude(sunSlot), degreesPerTurn);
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

std::vector<StarOnMap> namedStarsOnMap(const ChartState& state, std::span<const NamedStar> names) {
    std::vector<StarOnMap> stars;
    const int16_t lastSlot = std::min(state.bodies.lastSlot, highestSlot);
    for (const auto& star : names) {
        if (star.slot < firstStarSlot || star.slot > lastSlot || star.properName.empty()) continue;
        const MapPoint point = locateSlot(state, star.slot);
        if (point.place == MapPlace::drawn) stars.push_back({&star, point});
    }
    const double* magnitude = state.bodies.magnitude;
    std::stable_sort(stars.begin(), stars.end(), [magnitude](const StarOnMap& a, const StarOnMap& b) {
        const double ma = magnitude[a.star->slot];
        const double mb = magnitude[b.star->slot];
        if (ma != mb) return ma < mb || (!std::isnan(ma) && std::isnan(mb));
        return a.star->slot < b.star->slot;
    });
    return stars;
}

std::string starTitle(const NamedStar& star) {
    if (!star.properName.empty() && !star.designation.empty())
        return star.properName + " (" + star.designation + ")";
    if (!star.properName.empty()) return star.properName;
    if (!star.designation.empty()) return star.designation;
    return "star";
}
