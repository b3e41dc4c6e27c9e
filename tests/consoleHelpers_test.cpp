/*
 * Checks the helpers that place text, sound tones and format numbers, by running them against a
 * ScriptedConsole that records what it is told. Text and cursor moves end up in its transcript, a
 * move as "<at column,row>", while tones and pauses go to toneEvents and totalPauseMs.
 */
#include <gtest/gtest.h>

#include "display/consoleFormat.h"
#include "display/consoleHelpers.h"
#include "tests/ScriptedConsole.h"

TEST(TabTo, ClampsTheColumnAndKeepsTheRow) {
    struct Case { int16_t column; const char* move; };
    // The move goes one column past the given one, held within 2 to 80, and the returned backspace
    // steps back again. So 23 moves to 24 and text lands in 23. The lower limit of 2 leaves room
    // for that step.
    const Case cases[] = {{23, "<at 24,7>"}, {0, "<at 2,7>"}, {-5, "<at 2,7>"}, {1, "<at 2,7>"},
                          {79, "<at 80,7>"}, {80, "<at 80,7>"}, {1000, "<at 80,7>"}};
    for (const auto& c : cases) {
        ScriptedConsole console;
        console.row = 7;
        EXPECT_EQ(tabTo(console, c.column), '\b');
        EXPECT_EQ(console.transcript, c.move) << c.column;
        EXPECT_EQ(console.row, 7);
    }
}

TEST(ToneSignal, TonesGapsAndDefaults) {
    using E = ScriptedConsole::ToneEvent;
    ScriptedConsole console;
    toneSignal(console, 2, 700, 150);
    const std::vector<E> endOfMap = {{E::on, 700}, {E::pause, 150}, {E::off, 0}, {E::pause, 200},
                                     {E::on, 700}, {E::pause, 150}, {E::off, 0}, {E::pause, 200}};
    EXPECT_EQ(console.toneEvents, endOfMap);
    // Each tone is followed by a 200 ms gap, the last one too: 2 * (150 + 200) = 700.
    EXPECT_EQ(console.totalPauseMs, 700);

    for (int16_t count : {int16_t{0}, int16_t{-4}}) {
        ScriptedConsole defaults;
        // A count below 1, a frequency of 0 and a negative length each fall back to a default:
        // three tones of 440 for 250 ms. That makes 3 * 4 = 12 events and 3 * (250 + 200) = 1350
        // ms.
        toneSignal(defaults, count, 0, -1);
        ASSERT_EQ(defaults.toneEvents.size(), 12u);
        EXPECT_EQ(defaults.toneEvents[0], (E{E::on, 440}));
        EXPECT_EQ(defaults.toneEvents[1], (E{E::pause, 250}));
        EXPECT_EQ(defaults.totalPauseMs, 1350);
    }
}

TEST(ConsoleFormat, RealsIntegersAndCase) {
    struct Case { double value; int width, decimals; const char* text; };
    // The width is a minimum: shorter numbers are padded on the left, and 123456 in width 4 is
    // written whole.
    const Case cases[] = {{3, 2, 0, " 3"}, {12, 2, 0, "12"}, {1988, 4, 0, "1988"}, {0, 5, 2, " 0.00"},
                          {0, 5, 1, "  0.0"}, {90, 4, 0, "  90"}, {12.5, 5, 2, "12.50"}, {-20, 5, 1, "-20.0"},
                          {123456, 4, 0, "123456"}, {1999.5, 4, 0, "2000"}};
    for (const auto& c : cases) {
        ScriptedConsole console;
        writeReal(console, c.value, c.width, c.decimals);
        EXPECT_EQ(console.transcript, c.text) << c.value;
    }
    ScriptedConsole console;
    writeInteger(console, 1991, 0);
    writeInteger(console, 7, 3);
    EXPECT_EQ(console.transcript, "1991  7");
    EXPECT_EQ(upperCase('q'), 'Q');
    EXPECT_EQ(upperCase('Q'), 'Q');
    EXPECT_EQ(upperCase('1'), '1');
    EXPECT_EQ(upperCase(0xE9), 0xE9);
}
