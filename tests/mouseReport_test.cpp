#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/mapAdditions.h"
#include "map/mapPointer.h"
#include "mapFixture.h"
#include "platform/console/mouseReport.h"
#include "tests/MemoryCatalogue.h"
#include "tests/ScriptedConsole.h"
#include "tests/fixtureCatalogues.h"
#include "tests/mapKeys.h"

// The terminal's SGR mouse reports, as the key reader gets them after the ESC.
TEST(MouseReport, CellOfAReport) {
    struct Case {
        const char* sequence;
        bool report;
        int column, row;
    };
    const Case cases[] = {
        {"[<35;12;7M", true, 12, 7},     {"[<0;1;1m", true, 1, 1},      {"[<64;300;80M", true, 300, 80},
        {"[<35;0;7M", false, 0, 0},      {"[<35;12M", false, 0, 0},     {"[<35;12;7", false, 0, 0},
        {"[35;12;7M", false, 0, 0},      {"[A", false, 0, 0},           {"OQ", false, 0, 0},
        {"[<35;12;7Mx", false, 0, 0},    {"[<35;999999999;7M", false, 0, 0}, {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        int column = -1, row = -1;
        EXPECT_EQ(mouseReportCell(c.sequence, column, row), c.report) << c.sequence;
        if (c.report) {
            EXPECT_EQ(column, c.column) << c.sequence;
            EXPECT_EQ(row, c.row) << c.sequence;
        }
    }
}

TEST(MouseReport, RemovedFromAnAnswer) {
    struct Case {
        std::string line;
        std::string kept;
    };
    const Case cases[] = {
        {"\x1b[<35;10;5M12/22/2026", "12/22/2026"},
        {"\x1b[<35;10;5M\x1b[<35;11;5M5.5", "5.5"},
        {"4\x1b[<35;10;5m2", "42"},
        {"\x1b[A7", "\x1b[A7"},  // not a mouse report: left for the answer's rules
        {"\x1b[<35;10", "\x1b[<35;10"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        removeMouseReports(line);
        EXPECT_EQ(line, c.kept);
    }
}

// What the pointer names: the nearest symbol within reach, bodies and stars
// alike, else the map's own line.
TEST(PointerText, NearestWithinReach) {
    MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
    MapPointerText text(*fixture.state, fixture.names, model1980());
    const std::string summary = std::string("12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide. ") + keysOfAMap;
    EXPECT_EQ(text.textAt(-1, -1), summary);
    EXPECT_EQ(text.textAt(600, 20), summary);
    // The Moon at (347, 75): on it, at the edge of the reach, just beyond.
    EXPECT_EQ(text.textAt(347, 75).rfind("Moon, full, 13.7 days old, RA 04h 39m 56s", 0), 0u);
    EXPECT_EQ(text.textAt(351, 78).rfind("Moon", 0), 0u);
    EXPECT_EQ(text.textAt(352, 75), summary);
    EXPECT_EQ(text.textAt(347, 79), summary);
    // Betelgeuse at (190, 188), a star with its names and colour index.
    EXPECT_EQ(text.textAt(191, 187),
              "Betelgeuse (alf Ori), magnitude 0.5, colour index 1.85, RA 05h 55m 12s, Dec +07° 24' 00\"");
    // A wider reach, as a terminal cell needs.
    EXPECT_EQ(text.textAt(355, 80, 10, 8).rfind("Moon", 0), 0u);
    // Cut to the buffer at a whole character.
    char small[12];
    text.describeAt(600, 20, 4, 3, small, sizeof small);
    EXPECT_STREQ(small, "12/22/2026 ");
    char tiny[1];
    text.describeAt(600, 20, 4, 3, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "");
}

// While the pass draws the map only X is read, so the title or the last row says
// so; once the map is finished, N and Q; after the map, nothing.
TEST(PointerText, KeysThatWorkWhileTheMapIsDrawnAndAfter) {
    class TitleRecorder final : public Presenter {
    public:
        std::vector<std::string> titles;  // each new one
        const MapDescription* description = nullptr;
        bool describesMaps() const override { return true; }
        void describeMap(const MapDescription* d) override {
            description = d;
            note();
        }
        void refresh(const Screen&) override { note(); }
        int pollKey() override {
            note();
            return -1;
        }

    private:
        void note() {
            char text[256] = "";
            if (description != nullptr) description->describeAt(-1, -1, 4, 3, text, sizeof text);
            if (titles.empty() || titles.back() != text) titles.push_back(text);
        }
    } recorder;
    ScriptedConsole console;
    console.keys = {'q'};
    MemoryCatalogue catalogue(orionCatalogue);
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = &recorder;
    MapAdditions additions(LabelsAndListOptions{}, PictureOptions{}, {}, {}, model1980());
    ChartServices services{console, *display, catalogue, nullptr};
    services.layer = &additions;
    ChartRequest request;
    request.drawAtOnce = true;
    request.date = ChartDate{12.0, 22.0, 2026.0};
    request.centreRaHours = 4.9;
    request.centreDecDegrees = 10.0;
    request.widthDegrees = 70.0;
    EXPECT_EQ(runChart(*state, services, request), 0);
    const std::string line = "12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide. Keys: ";
    const std::vector<std::string> expected = {line + "X stops drawing", line + (keysOfAMap + 6), ""};
    EXPECT_EQ(recorder.titles, expected);
}
