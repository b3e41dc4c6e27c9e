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
    : run_(run), sky_(sky), horizonAltitude_(apparentHorizonAltitude(sky)), viewHeld_(run.view != GroundView::none) {}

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

MapGeometry PlaceView::geometryOf(ChartState& state) {
    state.localInstant = localInstantText(state.dayCount);
    if (!run_.hasPlace) return mapGeometryFor(state.field);
    const Observer& observer = run_.observer;
    const double lst = localSiderealHoursAt(sky_, observer, state.dayCount);
    FieldSpec& field = state.field;
    // A centre answered in the dialogue ends the view.
    if (viewHeld_ && centreSet_ && (field.centreRaHours != setRaHours_ || field.centreDecDegrees != setDecDegrees_))
        viewHeld_ = false;
    state.groundView = viewHeld_;
    if (viewHeld_) {
        const Horizontal looking = run_.view == GroundView::zenith
                                       ? Horizontal{90.0, 0.0}
                                       : Horizontal{run_.altitudeDegrees, run_.azimuthDegrees};
        const HourAngleAndDeclination at = equatorialOf(looking, observer.latitudeDegrees);
        double ra = std::fmod(lst - at.hourAngleHours, hoursPerTurn);
        if (ra < 0.0) ra += hoursPerTurn;
        field.centreRaHours = run_.view == GroundView::zenith ? lst : ra;
        field.centreDecDegrees = run_.view == GroundView::zenith ? observer.latitudeDegrees : at.decDegrees;
        setRaHours_ = field.centreRaHours;
        setDecDegrees_ = field.centreDecDegrees;
        centreSet_ = true;
    }
    const HorizonSpec horizon{lst, observer.latitudeDegrees, horizonAltitude_};
    const bool facing = viewHeld_ && run_.view == GroundView::facing;
    if (!run_.horizon && !run_.altAzGrid && !facing) return mapGeometryFor(field);
    MapGeometry g = groundGeometryFor(field, horizon, facing ? zenithUpTurnDegrees(field, horizon) : 0.0, run_.horizon);
    if (viewHeld_ && run_.view == GroundView::zenith) g.scale = zenithScaleFor(field.widthDegrees);
    return g;
}
