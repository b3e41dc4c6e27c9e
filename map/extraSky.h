#pragma once
// The sky beyond the catalogue, each part only when its option asks for it:
// the Milky Way (--milky-way), the deep-sky objects (--deep-sky) and the
// fainter stars (--stars=MAG) drawn under the catalogue's stars, and the
// constellations' names at their label points (--labels with --figures or
// --boundaries). Each map's objects join its list, so that the labels, the
// list, the pointer and the vector chart show them.

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/DataFile.h"
#include "driver/runChart.h"
#include "map/deepSkyLayer.h"
#include "map/faintStarLayer.h"
#include "map/mapObjects.h"
#include "map/milkyWayLayer.h"
#include "names/boundaries.h"
#include "names/deepSky.h"

struct ExtraSkyOptions {
    std::optional<double> stars;  // --stars=MAG: the faintest magnitude drawn
    bool deepSky = false;         // --deep-sky
    DeepSkySelection deepSkySelection;
    bool milkyWay = false;        // --milky-way
    bool constellationNames = false;  // --labels with the figures or the boundaries
    bool boundaries = false;          // --boundaries: read them
    bool any() const { return stars.has_value() || deepSky || milkyWay || constellationNames; }
};

// The data read once for a run: the deep-sky objects, the label points and
// the boundaries. The faint stars and the Milky Way are read again for every map.
struct ExtraSkyData {
    std::vector<DeepSkyObject> deepSky;
    std::vector<LabelPoint> labelPoints;
    // For each label point, its constellation's centre (CONSTELLATIONS.DAT),
    // where the name goes when the label point is off the map; none when that
    // file is not read.
    std::vector<std::optional<LabelPoint>> centres;
    std::vector<FigureLine> boundaries;
};

// Reads what the options ask for from files (found as the catalogue is), and
// makes sure that the files read for every map can be opened: false with a
// one-line message naming the option and the file otherwise.
bool readExtraSkyData(const ExtraSkyOptions& options, DataFile& files, ExtraSkyData& data, std::string& error);

// The kinds of the map's list.
inline constexpr MapObjectKind faintStarKind{
    "faint-star", "star", "Star", ListLayout::brightestFirst, "Named fainter stars on the map, brightest first:",
    "No named fainter stars on the map.", false, false, false, false, true};
inline constexpr MapObjectKind deepSkyKind{"dso",
                                           "deep-sky object",
                                           "Object",
                                           ListLayout::brightestFirst,
                                           "Deep-sky objects on the map, brightest first:",
                                           "No deep-sky objects on the map.",
                                           true,
                                           true,
                                           true,
                                           true,
                                           true};
inline constexpr MapObjectKind constellationNameKind{"constellation", "constellation", "Constellation",
                                                     ListLayout::notListed, "", "", false, false, true, false};

class ExtraSky final : public MapLayer, public MapObjectSource {
public:
    // files reads the faint stars and the Milky Way for each map; keepEverything
    // keeps every faint star drawn (for a pointer or a vector chart), else only
    // the named ones; trouble is told once for each problem.
    ExtraSky(const ExtraSkyOptions& options, const ExtraSkyData& data, DataFile& files, EphemerisModel& model,
             bool keepEverything, std::function<void(const std::string&)> trouble);

    // The Milky Way, the deep-sky objects and the fainter stars, under the stars.
    void mapStarted(const ChartState& state, Display& display) override;
    void mapDrawn(const ChartState&, Display&) override {}
    void mapShown(const ChartState&, Display&, Console&) override {}
    void mapLeft(const ChartState&, Display&, Console&) override {}

    void addObjects(MapObjects& objects, const ChartState& state) const override;

private:
    void tell(const std::string& problem);

    ExtraSkyOptions options_;
    const ExtraSkyData& data_;
    DataFile& files_;
    EphemerisModel& model_;
    bool keepEverything_;
    std::function<void(const std::string&)> trouble_;
    std::vector<std::string> told_;
    std::optional<FaintStarLayer> faint_;
    std::optional<MilkyWayLayer> milkyWay_;
    std::vector<DeepSkyOnMap> deepSky_;
    struct NamePlace {
        std::string name;  // in capitals
        double raHours, decDegrees;
        Projected at;
    };
    std::vector<NamePlace> names_;
};
