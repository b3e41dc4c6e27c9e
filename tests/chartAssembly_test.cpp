// The chart's assembly, shared by the program and the page: which data files
// it reads and how often, the problems it stops at, and its one count of what
// could not be saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chartAssembly.h"
#include "display/Screen.h"
#include "tests/ScriptedConsole.h"

namespace {
// Data files by name from memory, counting the opens of each.
class MemoryFiles final : public DataFile {
public:
    std::map<std::string, std::string> contents;
    std::map<std::string, int> opens;

    bool open(const char* name, std::string& reason) override {
        ++opens[name];
        const auto found = contents.find(name);
        current_ = found == contents.end() ? nullptr : &found->second;
        position_ = 0;
        if (current_ == nullptr) reason = "No such file or directory";
        return current_ != nullptr;
    }
    long read(char* buffer, std::size_t size, std::string&) override {
        if (current_ == nullptr) return 0;
        const std::size_t n = std::min(size, current_->size() - position_);
        std::memcpy(buffer, current_->data() + position_, n);
        position_ += n;
        return static_cast<long>(n);
    }
    void close() override { current_ = nullptr; }

private:
    const std::string* current_ = nullptr;
    std::size_t position_ = 0;
};

std::string sourceFile(const char* name) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundled data files, each read from the source tree once.
const std::map<std::string, std::string>& bundledFiles() {
    static const std::map<std::string, std::string> files = {
        {catalogueFileName, sourceFile(catalogueFileName)},
        {constellationFileName, sourceFile(constellationFileName)},
        {figureFileName, sourceFile(figureFileName)},
    };
    return files;
}

// What the sources below make, for the test to look at.
std::map<std::string, std::string> nextContents;
MemoryFiles* madeFiles = nullptr;
int saverFailures = 0;
int screenMaps = 0;
int pictureMaps = 0;

class CountingScreenSaver final : public MapSaver {
public:
    void mapFinished(const Screen&) override { ++screenMaps; }
    int failures() const override { return saverFailures; }
};
class CountingPictureSaver final : public PictureSaver {
public:
    void saveMap(const SavedMap&) override { ++pictureMaps; }
    void mapOutOfMemory(bool, bool) override { ++pictureMaps; }
    int failures() const override { return saverFailures; }
};

const ChartSources testSources{
    [] {
        auto files = std::make_unique<MemoryFiles>();
        files->contents = nextContents;
        madeFiles = files.get();
        return std::unique_ptr<DataFile>(std::move(files));
    },
    [](const std::string&) -> std::unique_ptr<MapSaver> { return std::make_unique<CountingScreenSaver>(); },
    [](const std::string&) -> std::unique_ptr<PictureSaver> { return std::make_unique<CountingPictureSaver>(); },
    nullptr,
};

class CountingObserver final : public MapObserver {
public:
    int maps = 0;
    void mapFinished(const Screen&) override { ++maps; }
};

CommandLine parsed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "nocta");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    CommandLine line;
    std::string error;
    EXPECT_TRUE(parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), line, error)) << error;
    return line;
}

// One whole run, as main() makes it, on a scripted console that quits at the
// first map.
struct AssembledRun {
    CommandLine line;
    ScriptedConsole console;
    NullPresenter presenter;
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    std::unique_ptr<ChartAssembly> assembly;
    AssemblyProblem problem;
    bool started = false;
    int exitCode = -1;

    AssembledRun(std::vector<std::string> arguments, bool describesMaps = false, MapObserver* shown = nullptr,
                 std::map<std::string, std::string> files = bundledFiles())
        : line(parsed(std::move(arguments))) {
        nextContents = std::move(files);
        screenMaps = pictureMaps = 0;
        assembly = std::make_unique<ChartAssembly>(line, testSources);
        started = assembly->prepare(problem);
        if (!started) return;
        console.keys = {'q'};
        display->presenter = &presenter;
        ChartServices services = assembly->services(console, *display, describesMaps, shown);
        exitCode = runChart(*state, services, line.request);
    }
    int opens(const char* name) const { return madeFiles->opens[name]; }
};
}  // namespace

// The README's first command reads each data file once; the names of the
// catalogue's stars are read besides only when a name or a label needs them.
TEST(ChartAssembly, ReadsEachDataFileOnlyAsOftenAsItIsNeeded) {
    struct Case {
        std::vector<std::string> arguments;
        bool describesMaps;
        int catalogueOpens, constellationOpens, figureOpens;
    };
    const Case cases[] = {
        {{"--center=Orion"}, false, 1, 1, 0},
        {{"--center=ori"}, false, 1, 1, 0},  // an abbreviation is a constellation's own name too
        {{"--ra=5.57", "--dec=6", "--width=44"}, false, 1, 0, 0},
        {{"--center=Jupiter"}, false, 1, 0, 0},
        {{"--center=Betelgeuse"}, false, 2, 1, 0},  // a star's name, then the stars themselves
        {{"--center=alpha Ori"}, false, 2, 1, 0},
        {{"--center=Orion", "--labels"}, false, 2, 1, 0},
        {{"--center=Orion"}, true, 2, 1, 0},  // a display that names what is under the pointer
        {{"--center=Betelgeuse", "--labels", "--list"}, true, 2, 1, 0},  // the names read once for all
        {{"--center=Orion", "--figures"}, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--date=2026-12-22");
        const AssembledRun run(arguments, c.describesMaps);
        const std::string what = c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : "") +
                                 (c.describesMaps ? " (pointer)" : "");
        ASSERT_TRUE(run.started) << what << ": " << run.problem.message;
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_EQ(run.opens(catalogueFileName), c.catalogueOpens) << what;
        EXPECT_EQ(run.opens(constellationFileName), c.constellationOpens) << what;
        EXPECT_EQ(run.opens(figureFileName), c.figureOpens) << what;
        EXPECT_NE(run.console.transcript.find("Data for 1991 stars loaded."), std::string::npos) << what;
    }
    // The constellation's field, whichever files were read for it.
    const AssembledRun orion({"--center=Orion", "--date=2026-12-22"});
    EXPECT_EQ(orion.line.request.centreRaHours, 5.57);
    EXPECT_EQ(orion.line.request.centreDecDegrees, 6.0);
    EXPECT_EQ(orion.line.request.widthDegrees, 44.0);
}

TEST(ChartAssembly, StopsBeforeTheChartAtWhatCannotBeFollowed) {
    std::map<std::string, std::string> noFigures = bundledFiles();
    noFigures.erase(figureFileName);
    std::map<std::string, std::string> emptyFigures = bundledFiles();
    emptyFigures[figureFileName] = "* nothing but a comment\n";
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> files;
        std::string message;
        int exitCode;
    };
    const Case cases[] = {
        {{"--center=Orino"}, bundledFiles(), "--center: no object called \"Orino\"; did you mean Orion", usageExitCode},
        {{"--figures"}, noFigures,
         "--figures: cannot read the constellation figures: FIGURES.DAT: No such file or directory", 1},
        {{"--figures"}, emptyFigures, "--figures: cannot read the constellation figures: FIGURES.DAT: no usable line", 1},
        {{"--precise"}, bundledFiles(), "--precise: the precise model is not built in", usageExitCode},
    };
    const ChartSources pageLike{testSources.dataFiles, nullptr, testSources.pictureSaver, nullptr};
    for (const Case& c : cases) {
        const AssembledRun run(c.arguments, false, nullptr, c.files);
        EXPECT_FALSE(run.started) << c.arguments[0];
        EXPECT_EQ(run.problem.message.substr(0, c.message.size()), c.message) << run.problem.message;
        EXPECT_EQ(run.problem.exitCode, c.exitCode) << c.arguments[0];
        EXPECT_TRUE(run.console.transcript.empty()) << "nothing shown before it";
    }
    // Sources without a saver of the exact screen, as the page's.
    CommandLine exactScreen = parsed({"--save-maps=maps"});
    AssemblyProblem problem;
    EXPECT_FALSE(ChartAssembly(exactScreen, pageLike).prepare(problem));
    EXPECT_EQ(problem.message, "--save-maps: maps cannot be saved in these forms here");
    CommandLine pictures = parsed({"--save-maps=maps", "--save-svg"});
    EXPECT_TRUE(ChartAssembly(pictures, pageLike).prepare(problem));
}

// The precise model's motions are read once the catalogue is loaded, after its
// stars' names when they are read, and given those names; without them the
// motions are left to read the catalogue's names themselves.
TEST(ChartAssembly, TheStarsMotionsFollowTheCatalogueAndItsNames) {
    // A model that moves nothing, and what its motions were given.
    class StillModel final : public EphemerisModel {
    public:
        void catalogueLoaded(const BodyTable&) override {}
        int16_t computeBodies(double dayCount, BodyTable& bodies) override {
            return model1980().computeBodies(dayCount, bodies);
        }
    };
    static int motionCalls;
    static int cataloguesReadBefore;
    static std::size_t namesGiven;
    const ChartSources preciseSources{
        testSources.dataFiles, testSources.screenSaver, testSources.pictureSaver,
        []() -> std::unique_ptr<EphemerisModel> { return std::make_unique<StillModel>(); },
        [](EphemerisModel&, DataFile&, const char*, const std::vector<NamedStar>& stars, std::string&) {
            ++motionCalls;
            cataloguesReadBefore = madeFiles->opens[catalogueFileName];
            namesGiven = stars.size();
            return true;
        },
    };
    struct Case {
        std::vector<std::string> arguments;
        int catalogueReads;  // the load, then the names when they are read
        bool namesGiven;
    };
    const Case cases[] = {
        {{"--precise", "--center=Orion"}, 1, false},
        {{"--precise", "--center=Orion", "--labels"}, 2, true},
        {{"--precise", "--center=Betelgeuse"}, 2, false},  // read for the centre, kept only for what shows them
        {{"--precise", "--center=Betelgeuse", "--list"}, 2, true},
    };
    for (const Case& c : cases) {
        motionCalls = cataloguesReadBefore = 0;
        namesGiven = 0;
        CommandLine line = parsed(c.arguments);
        nextContents = bundledFiles();
        ChartAssembly assembly(line, preciseSources);
        AssemblyProblem problem;
        ASSERT_TRUE(assembly.prepare(problem)) << problem.message;
        ScriptedConsole console;
        console.keys = {'q'};
        NullPresenter presenter;
        auto state = std::make_unique<ChartState>();
        auto display = std::make_unique<Display>();
        display->presenter = &presenter;
        ChartServices services = assembly.services(console, *display, false);
        EXPECT_EQ(runChart(*state, services, line.request), 0);
        const std::string what = c.arguments.back() + (c.arguments.size() > 2 ? " " + c.arguments[2] : "");
        EXPECT_EQ(motionCalls, 1) << what;
        EXPECT_EQ(cataloguesReadBefore, c.catalogueReads) << what;
        EXPECT_EQ(madeFiles->opens[catalogueFileName], c.catalogueReads) << what;
        EXPECT_EQ(namesGiven > 0, c.namesGiven) << what;
    }
}

// The exact screen goes to the screen saver, every other form to the picture
// saver; an observer of the caller's is told of each map beside the saver, and
// the failures of either saver are the one count a script learns of.
TEST(ChartAssembly, TheSaversAndTheirOneFailureCount) {
    struct Case {
        std::vector<std::string> arguments;
        int screenMaps, pictureMaps;
    };
    const Case cases[] = {
        {{"--center=Orion", "--save-maps=maps"}, 1, 0},
        {{"--center=Orion", "--save-maps=maps", "--save-svg"}, 0, 1},
        {{"--center=Orion", "--save-maps=maps", "--save-scale=2"}, 0, 1},
        {{"--center=Orion"}, 0, 0},
    };
    for (const int failing : {0, 3}) {
        saverFailures = failing;
        for (const Case& c : cases) {
            CountingObserver shown;
            const AssembledRun run(c.arguments, false, &shown);
            const std::string what = c.arguments.back() + " " + std::to_string(failing);
            ASSERT_TRUE(run.started) << what;
            EXPECT_EQ(screenMaps, c.screenMaps) << what;
            EXPECT_EQ(pictureMaps, c.pictureMaps) << what;
            EXPECT_EQ(shown.maps, 1) << what;
            EXPECT_EQ(run.assembly->failures(), c.screenMaps + c.pictureMaps > 0 ? failing : 0) << what;
        }
    }
    saverFailures = 0;
}
