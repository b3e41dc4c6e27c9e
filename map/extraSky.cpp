#include "map/extraSky.h"

#include <algorithm>
#include <cmath>

#include "display/lineColours.h"
#include "driver/skyVectors.h"
#include "ephemeris/units.h"
#include "names/faintStars.h"
#include "names/constellations.h"
#include "names/milkyWay.h"

namespace {
// A file that opens but holds nothing usable is as good as missing, and it
// shadows the one installed: said as the figures' reader says it.
bool readSome(bool read, bool empty, DataFile& files, const char* name, const std::string& what,
              std::string& reason, std::string& error) {
    if (read && !empty) return true;
    error = what + (read ? files.displayName(name) + ": no usable line" : reason);
    return false;
}

// A file read for every map: it must open now.
bool opens(DataFile& files, const char* name, const std::string& what, std::string& error) {
    std::string reason;
    if (files.open(name, reason)) {
        files.close();
        return true;
    }
    error = what + files.displayName(name) + ": " + reason;
    return false;
}

// Where a place drawn at p lies from the field centre, in degrees.
double distanceFromCentre(const ChartState& state, double raHours, double decDegrees) {
    const MapGeometry& g = state.geometry;
    const SkyVector v = skyVectorOf(raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
    const SkyVector c{g.cosCentreDec * std::cos(g.centreRa), g.cosCentreDec * std::sin(g.centreRa), g.sinCentreDec};
    return std::acos(std::clamp(dotProduct(v, c), -1.0, 1.0)) / units::degreesToRadians;
}

MapPoint drawnPoint(const Projected& at, double distance) {
    MapPoint point;
    point.place = MapPlace::drawn;
    point.x = at.pixelX;
    point.y = at.pixelY;
    point.exactX = at.x;
    point.exactY = at.y;
    point.distanceDegrees = distance;
    return point;
}

std::string inCapitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The least symbol of a deep-sky type as a pattern of the map's list.
BodySymbol symbolPattern(DeepSkyType type) {
    BodySymbol symbol;
    symbol.colour = deepSkyColour;
    for (const SymbolPixel& pixel : deepSkySymbol(type)) {
        if (symbol.count >= symbolPixelCapacity) break;
        symbol.pixels[symbol.count++] = {pixel.dx, pixel.dy};
    }
    return symbol;
}
}  // namespace

bool readExtraSkyData(const ExtraSkyOptions& options, DataFile& files, ExtraSkyData& data, std::string& error) {
    std::string reason;
    if (options.deepSky) {
        const std::string what = "--deep-sky: cannot read the deep-sky objects: ";
        data.deepSky.clear();
        const bool read = readDeepSky(files, deepSkyFileName, data.deepSky, reason);
        if (!readSome(read, data.deepSky.empty(), files, deepSkyFileName, what, reason, error)) return false;
        if (options.deepSkySelection.all) {
            const std::size_t before = data.deepSky.size();
            const bool more = readDeepSky(files, moreDeepSkyFileName, data.deepSky, reason);
            if (!readSome(more, data.deepSky.size() == before, files, moreDeepSkyFileName, what, reason, error))
                return false;
        }
    }
    if (options.constellationNames) {
        const bool read = readLabelPoints(files, labelPointFileName, data.labelPoints, reason);
        if (!readSome(read, data.labelPoints.empty(), files, labelPointFileName,
                      "--labels: cannot read where the constellations' names go: ", reason, error))
            return false;
        // The centres only help: without them a name whose point is off the map is left out.
        std::vector<Constellation> constellations;
        std::string unread;
        if (!readConstellations(files, constellationFileName, constellations, unread)) constellations.clear();
        data.centres.assign(data.labelPoints.size(), std::nullopt);
        for (std::size_t i = 0; i < data.labelPoints.size(); ++i) {
            const LabelPoint& point = data.labelPoints[i];
            // A constellation of two parts (Serpens) has no one place for either.
            const auto same = [&point](const LabelPoint& other) { return other.abbreviation == point.abbreviation; };
            if (std::count_if(data.labelPoints.begin(), data.labelPoints.end(), same) != 1) continue;
            for (const Constellation& c : constellations)
                if (c.abbreviation == point.abbreviation) {
                    data.centres[i] = LabelPoint{point.abbreviation, point.rank, c.raHours, c.decDegrees, point.name};
                    break;
                }
        }
    }
    if (options.boundaries) {
        const bool read = readBoundaries(files, boundaryFileName, data.boundaries, reason);
        if (!readSome(read, data.boundaries.empty(), files, boundaryFileName,
                      "--boundaries: cannot read the constellation boundaries: ", reason, error))
            return false;
    }
    if (options.stars && !opens(files, faintStarFileName, "--stars: cannot read the fainter stars: ", error)) return false;
    if (options.milkyWay && !opens(files, milkyWayFileName, "--milky-way: cannot read the Milky Way: ", error))
        return false;
    return true;
}

ExtraSky::ExtraSky(const ExtraSkyOptions& options, const ExtraSkyData& data, DataFile& files,
                   EphemerisModel& model, bool keepEverything, std::function<void(const std::string&)> trouble)
    : options_(options),
      data_(data),
      files_(files),
      model_(model),
      keepEverything_(keepEverything),
      trouble_(std::move(trouble)) {
    if (options_.stars) faint_.emplace(files_, *options_.stars, keepEverything_);
    if (options_.milkyWay) milkyWay_.emplace(files_, keepEverything_);
}

void ExtraSky::tell(const std::string& problem) {
    if (problem.empty() || !trouble_ || std::find(told_.begin(), told_.end(), problem) != told_.end()) return;
    told_.push_back(problem);
    trouble_(problem);
}

void ExtraSky::mapStarted(const ChartState& state, Display& display) {
    // The faintest first: each over what is drawn before it, all under the stars.
    if (milkyWay_ && !milkyWay_->draw(state, model_, display)) tell("--milky-way: " + milkyWay_->problem());
    deepSky_.clear();
    if (options_.deepSky) deepSky_ = drawDeepSky(state, model_, data_.deepSky, options_.deepSkySelection, display);
    if (faint_ && !faint_->draw(state, model_, display)) tell("--stars: " + faint_->problem());
    names_.clear();
    if (options_.constellationNames) {
        const auto placed = [&](const LabelPoint& point) {
            double raHours = point.raHours, decDegrees = point.decDegrees;
            model_.placeOfDate(state.dayCount, raHours, decDegrees);
            const Projected at =
                project(state.geometry, raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
            if (at.placement != Placement::onMap) return false;
            names_.push_back({inCapitals(point.name), raHours, decDegrees, at});
            return true;
        };
        // At the label point, or at the centre when only that is on the map.
        for (std::size_t i = 0; i < data_.labelPoints.size(); ++i)
            if (!placed(data_.labelPoints[i]) && i < data_.centres.size() && data_.centres[i]) placed(*data_.centres[i]);
    }
}

void ExtraSky::addObjects(MapObjects& objects, const ChartState& state) const {
    if (milkyWay_) {
        for (int level = 1; level <= milkyWayLevels; ++level) {
            const MilkyWayLayer::Rings& rings = milkyWay_->rings()[static_cast<std::size_t>(level - 1)];
            if (!rings.empty()) objects.areas.push_back({milkyWayColour(level), rings});
        }
    }
    if (faint_) {
        addMapKind(objects, faintStarKind);
        for (const FaintStarOnMap& star : faint_->shown()) {
            MapObject object;
            object.kind = &faintStarKind;
            object.raHours = star.raHours;
            object.decDegrees = star.decDegrees;
            const double distance = star.name.empty() ? std::nan("") : distanceFromCentre(state, star.raHours, star.decDegrees);
            object.point = drawnPoint(star.at, distance);
            object.symbol = {SymbolShape::dot, static_cast<uint8_t>(star.colour & 0x0F), 0, -1};
            object.name = star.name;
            object.designation = star.designation;
            object.magnitude = star.magnitude;
            object.colourIndex = star.colourIndex;
            object.rank = star.magnitude;
            if (!addMapObject(objects, object)) break;
        }
    }
    if (options_.deepSky) {
        addMapKind(objects, deepSkyKind);
        int patterns[static_cast<int>(DeepSkyType::asterism) + 1];
        std::fill(std::begin(patterns), std::end(patterns), -2);  // not yet added
        for (const DeepSkyOnMap& shown : deepSky_) {
            const DeepSkyObject& o = *shown.object;
            MapObject object;
            object.kind = &deepSkyKind;
            object.raHours = shown.raHours;
            object.decDegrees = shown.decDegrees;
            object.point = drawnPoint(shown.at, distanceFromCentre(state, shown.raHours, shown.decDegrees));
            int& pattern = patterns[static_cast<int>(o.type)];
            if (pattern == -2) pattern = addMapPattern(objects, symbolPattern(o.type));
            object.symbol = {shown.apparentSize ? SymbolShape::outline : SymbolShape::pattern, deepSkyColour,
                             static_cast<int8_t>(std::min(shown.reach, 4)), static_cast<int8_t>(pattern)};
            object.outline = shown.outline;
            object.dotted = shown.dotted;
            object.name = o.name;
            object.designation = o.designation;
            object.label = shown.label;
            object.magnitude = o.magnitude;
            object.type = deepSkyTypeName(o.type);
            object.sizeArcmin = o.majorArcmin;
            object.rank = o.magnitude;
            if (!addMapObject(objects, object)) break;
        }
    }
    for (const NamePlace& place : names_) {
        MapObject object;
        object.kind = &constellationNameKind;
        object.raHours = place.raHours;
        object.decDegrees = place.decDegrees;
        object.point = drawnPoint(place.at, std::nan(""));
        object.symbol = {SymbolShape::none, figureColour, 0, -1};
        object.name = place.name;
        if (!addMapObject(objects, object)) break;
    }
}
