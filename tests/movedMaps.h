#pragma once
// What the tests of a finished map's moves watch it with: a presenter that
// keeps each screen shown, an observer that counts the maps, and the request
// the command line makes of the values the map's line shows.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/Presenter.h"
#include "display/Screen.h"
#include "driver/ChartRequest.h"
#include "driver/ChartState.h"
#include "driver/valueTexts.h"
#include "request/readValues.h"

// Shows nothing, keeps every screen it is asked to show.
class FrameRecorder final : public Presenter {
public:
    int opens = 0;
    std::vector<std::unique_ptr<Screen>> frames;  // one per refresh
    void open(const Screen&) override { ++opens; }
    void refresh(const Screen& screen) override { frames.push_back(std::make_unique<Screen>(screen)); }
    bool bringsKeys() const override { return false; }
};

class CountingObserver final : public MapObserver {
public:
    int finished = 0, moved = 0, saved = 0;
    std::unique_ptr<Screen> lastSaved;
    void mapFinished(const Screen&) override { ++finished; }
    void mapMoved(const Screen&) override { ++moved; }
    void mapSaveAsked(const Screen& screen) override {
        ++saved;
        lastSaved = std::make_unique<Screen>(screen);
    }
};

inline bool sameScreen(const Screen& a, const Screen& b) {
    return std::memcmp(a.packed, b.packed, sizeof a.packed) == 0 && std::memcmp(a.palette, b.palette, sizeof a.palette) == 0;
}

// The map drawn at once for a date, a centre and a width.
inline ChartRequest requestOf(double month, double day, double year, double ra, double dec, double width) {
    ChartRequest request;
    request.drawAtOnce = true;
    request.date = ChartDate{month, day, year};
    request.centreRaHours = ra;
    request.centreDecDegrees = dec;
    request.widthDegrees = width;
    return request;
}

// The request the command line makes of the values as the map's line writes
// them: --date, --time, --ra, --dec and --width read back from their texts.
inline ChartRequest requestFromTexts(const ChartState& state) {
    std::string date;
    EXPECT_TRUE(calendarDateText(state.date, date));
    const ReadDate day = readCalendarDate(date);
    const ReadValue time = readTimeOfDay(exactTimeOfDayText(state.dayFraction));
    const ReadValue ra = readRightAscension(exactDecimalText(state.field.centreRaHours, 2));
    const ReadValue dec = readDeclination(exactDecimalText(state.field.centreDecDegrees, 1));
    const ReadValue width = readWidth(exactDecimalText(state.field.widthDegrees, 0));
    EXPECT_TRUE(day.ok && time.ok && ra.ok && dec.ok && width.ok);
    ChartRequest request = requestOf(day.month, day.day, day.year, ra.value, dec.value, width.value);
    request.dayFraction = time.value;
    return request;
}
