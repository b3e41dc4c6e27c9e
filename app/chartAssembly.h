#pragma once
// One chart's parts beyond its console and display, put together alike for
// the program and the page from the command line and the data files: the
// centre by name, the figures and the stars' names, the ephemeris model and
// the stars' motions, the savers of the maps and the layers over each map,
// with one count of what could not be saved. What each of them brings is a
// ChartSources.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/placeRun.h"
#include "catalogue/DataFile.h"
#include "driver/runChart.h"
#include "map/extraSky.h"
#include "map/mapAdditions.h"
#include "model/EphemerisModel.h"
#include "names/constellations.h"
#include "names/figures.h"
#include "names/starNames.h"
#include "platform/files/pictureSaver.h"
#include "platform/files/pngSaver.h"

// The exit status of a run whose command line cannot be followed.
constexpr int usageExitCode = 2;

// What the program or the page brings to the chart.
struct ChartSources {
    // A finder of the data files by name: on disk, or the page's fetched files.
    // Always given; the others may be null where there is no such thing.
    std::unique_ptr<DataFile> (*dataFiles)() = nullptr;
    // The savers for --save-maps=FOLDER: of the exact screen alone, and of the
    // other forms (square pixels, caption, paper, vector chart).
    std::unique_ptr<MapSaver> (*screenSaver)(const std::string& folder) = nullptr;
    std::unique_ptr<PictureSaver> (*pictureSaver)(const std::string& folder) = nullptr;
    // The precise model for --precise; null where it is not built in.
    std::unique_ptr<EphemerisModel> (*preciseModel)() = nullptr;
    // Gives the model that preciseModel made the stars' own motions, read from
    // files once the catalogue named catalogueName is loaded; stars are its
    // stars' names, or empty when none were read. False with the reason when
    // the motions cannot be read (precise/PreciseModel.h, loadStarMotions).
    bool (*starMotions)(EphemerisModel& model, DataFile& files, const char* catalogueName,
                        const std::vector<NamedStar>& stars, std::string& reason) = nullptr;
    // Makes ready what draws the charts for paper (the PDF, the PNG for
    // paper): true, or false with the reason in a few words. Null where there
    // is nothing to draw them: paper is then the screen's pixels in paper's
    // colours, and there is no PDF.
    bool (*paperCharts)(std::string& whyNot) = nullptr;
    // The precise model's view from a place; null where it is not built in.
    const ObserverModel& (*preciseSky)() = nullptr;
    // The present, in whole seconds from 1970 January 1 UT, for "today" and
    // "now" on a place's clock; null where there is no clock.
    long long (*now)() = nullptr;
};

// Why a chart cannot start: one line, without the program's name, and the
// exit status.
struct AssemblyProblem {
    std::string message;
    int exitCode = 0;
};

class ChartAssembly {
public:
    // line stays the assembly's to read and to take the stars' names from.
    ChartAssembly(CommandLine& line, const ChartSources& sources);
    ChartAssembly(const ChartAssembly&) = delete;
    ChartAssembly& operator=(const ChartAssembly&) = delete;

    // What can be done before the display is chosen, and is, so that nothing
    // is shown of a chart that cannot start: the centre by name (a problem
    // with usageExitCode when nothing has the name), the figures for --figures
    // (a problem with status 1 when they cannot be read or hold no usable
    // line), the data of the sky beyond the catalogue that its options ask
    // for (the same), the savers and the model, and a place with its clock (a
    // problem with the status app/observerRequest.h gives). An option the sources cannot follow
    // (--precise, or --save-maps in forms without a saver) is a problem with
    // usageExitCode. What draws the charts for paper is made ready when they
    // are saved (a problem with status 1 when it cannot be), and the
    // constellations' names read for the charts with --figures (left out, with
    // a line on standard error, when they cannot be). True when the chart can
    // start.
    bool prepare(AssemblyProblem& problem);

    // The services for runChart on console and display: the catalogue, the
    // saver, the model and the layers (the figures and grid under the stars,
    // the Milky Way, the deep-sky objects and the fainter stars that the
    // options ask for, the labels, the list and the pointer's description
    // over them). Once the
    // catalogue is loaded, after the banner, the layers read the stars' names
    // (unless --center read them) and, for --precise, the stars' motions.
    // describesMaps: the display names what lies under a pointer, for which
    // the stars' names are read even without --labels or --list. shown, when
    // given, is told of every finished map after the saver. Once only, after
    // prepare.
    ChartServices services(Console& console, Display& display, bool describesMaps, MapObserver* shown = nullptr);

    // How many maps or files could not be saved so far.
    int failures() const;

private:
    CommandLine& line_;
    ChartSources sources_;
    std::unique_ptr<DataFile> files_;
    std::vector<FigureLine> figures_;
    std::vector<Constellation> constellations_;
    std::vector<NamedStar> starNames_;
    std::unique_ptr<MapSaver> screenSaver_;
    std::unique_ptr<PictureSaver> pictureSaver_;
    std::unique_ptr<MapObserver> observers_;
    std::unique_ptr<EphemerisModel> precise_;
    PlaceRun place_;
    std::optional<MapAdditions> additions_;
    std::unique_ptr<MapLayer> companions_;
    std::unique_ptr<FigureSource> figuresForF_;
    ExtraSkyData sky_;                 // what the sky beyond the catalogue reads once
    std::unique_ptr<DataFile> skyFiles_;  // what it reads for every map
    std::optional<ExtraSky> extraSky_;
    MapLayers layers_;
};
