// The hand-over to the dynamic program, decided at the top of main: which runs
// open a module, and the marker that tells the dynamic program it was started
// in the static one's place.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/modules/displayChoice.h"
#include "platform/modules/handOverMarker.h"

namespace {
constexpr bool yes = true;
constexpr bool no = false;

struct ModuleCase {
    DisplayMode display;
    bool terminalInput;
    bool terminalOutput;
    bool dumbTerminal;  // TERM=dumb
    bool sound;         // --no-sound not given
    bool serverNamed;   // DISPLAY or WAYLAND_DISPLAY
    bool opensModules;
};

// Rows: what the run is given, and whether it opens the window module (for a
// window or for the tones) or the terminal module.
constexpr ModuleCase moduleCases[] = {
    // display                 in   out  dumb sound server  opens
    // A script's run: piped in and out, whatever the sound and the server.
    {DisplayMode::automatic, no, no, no, yes, yes, no},
    {DisplayMode::automatic, no, yes, no, yes, yes, no},  // output to the terminal, answers from a file
    {DisplayMode::none, no, no, no, yes, yes, no},
    // Asked for a window: one is opened when a server is named, whatever the streams.
    {DisplayMode::window, no, no, no, no, yes, yes},
    {DisplayMode::window, no, no, no, no, no, no},
    {DisplayMode::window, yes, yes, yes, no, no, no},
    // Asked for the terminal: only on a terminal that is not a dumb one.
    {DisplayMode::terminal, no, yes, no, no, no, yes},
    {DisplayMode::terminal, yes, no, no, no, yes, no},
    {DisplayMode::terminal, yes, yes, yes, no, yes, no},
    {DisplayMode::terminal, yes, yes, no, no, no, yes},
    // At the keyboard, automatically: a window, else the picture in the terminal.
    {DisplayMode::automatic, yes, yes, no, no, yes, yes},
    {DisplayMode::automatic, yes, yes, no, no, no, yes},
    {DisplayMode::automatic, yes, no, no, no, yes, yes},
    {DisplayMode::automatic, yes, no, no, no, no, no},
    {DisplayMode::automatic, yes, yes, yes, no, no, no},
    {DisplayMode::automatic, yes, yes, yes, no, yes, yes},
    // No display: only the tones, heard by a person at the keyboard.
    {DisplayMode::none, yes, yes, no, no, yes, no},
    {DisplayMode::none, yes, yes, no, yes, no, yes},
    {DisplayMode::none, yes, no, no, yes, no, yes},
    {DisplayMode::none, no, yes, no, yes, yes, no},
    {DisplayMode::automatic, yes, yes, yes, yes, no, yes},
    {DisplayMode::terminal, yes, no, no, yes, no, yes},
};
}  // namespace

TEST(HandOver, TheRunsThatOpenAModule) {
    for (const ModuleCase& c : moduleCases) {
        DisplayRequest request;
        request.mode = c.display;
        request.batchInput = !c.terminalInput;
        request.terminalOutput = c.terminalOutput;
        request.dumbTerminal = c.dumbTerminal;
        const bool tonesHeard = c.sound && c.terminalInput;
        EXPECT_EQ(runOpensModules(request, tonesHeard, c.serverNamed), c.opensModules)
            << "display " << static_cast<int>(c.display) << ", terminal in " << c.terminalInput << ", out "
            << c.terminalOutput << ", dumb " << c.dumbTerminal << ", sound " << c.sound << ", server "
            << c.serverNamed;
    }
}

// A run that reads a zone's clock is the dynamic program's, whatever else it is.
TEST(HandOver, TheRunsThatNeedTheZoneDatabase) {
    for (const ModuleCase& c : moduleCases) {
        DisplayRequest request;
        request.mode = c.display;
        request.batchInput = !c.terminalInput;
        request.terminalOutput = c.terminalOutput;
        request.dumbTerminal = c.dumbTerminal;
        EXPECT_TRUE(runOpensModules(request, c.sound && c.terminalInput, c.serverNamed, true));
    }
}

// Only a marker set for this very process counts: one left in the environment
// by something else neither names the process nor stops the hand-over.
TEST(HandOver, TheMarkerCountsOnlyForItsProcess) {
    EXPECT_EQ(handOverMarker(4321, "nocta"), "4321 nocta");
    struct MarkerCase {
        const char* marker;
        long pid;
        const char* name;  // nullptr: the marker does not count
    };
    const MarkerCase cases[] = {
        {"4321 nocta", 4321, "nocta"},
        {"4321 my chart", 4321, "my chart"},
        {"4321 ", 4321, ""},
        {"4321 nocta", 4322, nullptr},
        {"nocta", 4321, nullptr},  // the form of an older program
        {"", 4321, nullptr},
        {"4321", 4321, nullptr},
        {"4321nocta", 4321, nullptr},
        {" 4321 nocta", 4321, nullptr},
        {"99999999999999999999999 nocta", 4321, nullptr},
        {nullptr, 4321, nullptr},
    };
    for (const MarkerCase& c : cases) {
        const char* name = handedOverName(c.marker, c.pid);
        const char* shown = c.marker != nullptr ? c.marker : "(none)";
        if (c.name == nullptr) {
            EXPECT_EQ(name, nullptr) << shown;
        } else {
            ASSERT_NE(name, nullptr) << shown;
            EXPECT_STREQ(name, c.name) << shown;
        }
    }
}
