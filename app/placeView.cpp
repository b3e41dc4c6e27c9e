#include "app/placeView.h"

#include <cmath>

#include "observer/civilTime.h"
#include "observer/horizontal.h"
#include "observer/localTimeText.h"
#include "observer/standing.h"

namespace {
// The refraction changes by a fifth of the altitude's change near the
// horizon: a few steps settle the horizon's altitude far below a pixel.
constexpr int horizonSteps = 12;
constexpr double hoursPerTurn = 24.0;
}  // namespace

double apparentHorizonAltitude(const ObserverModel& sky) {
    double altitude = 0.0;
    for (int step = 0; step < horizonSteps; ++step) altitude = -sky.refraction(altitude, {});
    return std::isfinite(altitude) ? altitude : 0.0;
}

PlaceView::PlaceView(const ObserverRun& run, const ObserverModel& sky)
    : run_(run), sky_(sky), horizonAltitude_(apparentHorizonAltitude(sky)) {}

std::string PlaceView::localInstantText(double dayCount) const {
    const std::optional<long long> ut = wholeSecondsOf(dayCount);
    if (!ut) return "";
    const ZoneTimeFound local = zoneTimeAt(run_.zone, *ut);
    if (!local.ok) return "";
    const std::string place = run_.hasPlace ? run_.placeName : "";
    if (local.time.abbreviation != "UT") return placeLineText(place, local.time, *ut);
    const CivilTime& c = local.time.civil;
    return (place.empty() ? "" : place + ", ") + mapDateText(c) + " " + clockText(c) + " UT";
}

GroundAim PlaceView::aimOfRun() const {
    switch (run_.view) {
    case GroundView::zenith: return {GroundLook::zenith, defaultFacingAzimuth, 90.0};
    case GroundView::facing: return {GroundLook::facing, run_.azimuthDegrees, run_.altitudeDegrees};
    case GroundView::none: break;
    }
    return {};
}

MapGeometry PlaceView::geometryOf(ChartState& state) {
    state.localInstant = localInstantText(state.dayCount);
    if (!run_.hasPlace) return mapGeometryFor(state.field);
    if (!aimTaken_) {
        state.ground = aimOfRun();
        aimTaken_ = true;
    }
    FieldSpec& field = state.field;
    // A centre answered in the dialogue ends the view.
    if (state.ground.look != GroundLook::none && centreSet_ &&
        (field.centreRaHours != setRaHours_ || field.centreDecDegrees != setDecDegrees_))
        state.ground.look = GroundLook::none;
    const MapGeometry g = aimedGeometry(state, state.ground, field.widthDegrees, field);
    if (state.ground.look != GroundLook::none) {
        setRaHours_ = field.centreRaHours;
        setDecDegrees_ = field.centreDecDegrees;
        centreSet_ = true;
    }
    return g;
}

MapGeometry PlaceView::aimedGeometry(const ChartState& state, const GroundAim& aim, double widthDegrees,
                                     FieldSpec& field) const {
    field = FieldSpec{state.field.centreRaHours, state.field.centreDecDegrees, widthDegrees};
    if (!run_.hasPlace) return mapGeometryFor(field);
    const Observer& observer = run_.observer;
    const double lst = localSiderealHoursAt(sky_, observer, state.dayCount);
    if (aim.look != GroundLook::none) {
        const Horizontal looking = aim.look == GroundLook::zenith ? Horizontal{90.0, 0.0}
                                                                  : Horizontal{aim.altitudeDegrees, aim.azimuthDegrees};
        const HourAngleAndDeclination at = equatorialOf(looking, observer.latitudeDegrees);
        double ra = std::fmod(lst - at.hourAngleHours, hoursPerTurn);
        if (ra < 0.0) ra += hoursPerTurn;
        field.centreRaHours = aim.look == GroundLook::zenith ? lst : ra;
        field.centreDecDegrees = aim.look == GroundLook::zenith ? observer.latitudeDegrees : at.decDegrees;
    }
    const HorizonSpec horizon{lst, observer.latitudeDegrees, horizonAltitude_};
    const bool facing = aim.look == GroundLook::facing;
    if (!run_.horizon && !run_.altAzGrid && !facing) return mapGeometryFor(field);
    MapGeometry g = groundGeometryFor(
        field, horizon, facing ? facingUpTurnDegrees(field, horizon, aim.azimuthDegrees) : 0.0, run_.horizon);
    if (aim.look == GroundLook::zenith) g.scale = zenithScaleFor(field.widthDegrees);
    return g;
}
