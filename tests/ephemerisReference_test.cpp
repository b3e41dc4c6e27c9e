#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "ephemeris/calendar.h"
#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"
#include "tests/skyDistance.h"

// The model against a real ephemeris: positions for the equinox of date at 18h
// UT of about twenty dates from 1950 to 2010, written by
// tools/ephemeris-reference.py into tests/data/ephemeris-reference.csv.
namespace {

// The largest difference, in degrees, that the model shows from 1950 to 2010,
// with a little room; slot order Sun, Mercury to Pluto, Moon. Mercury, Mars
// and Pluto are far off because the heliocentric longitude comes from the
// first-order equation of centre.
constexpr double allowedDegrees[10] = {0.03, 3.0, 0.6, 2.5, 0.65, 1.25, 1.6, 1.15, 6.0, 0.3};

Equatorial modelPosition(int slot, double dayCount) {
    if (slot == 0) return sunPosition(dayCount);
    if (slot == 9) return moonPosition(dayCount).position;
    return planetPosition(planetElementTable[static_cast<std::size_t>(slot - 1)], planetDateFor(dayCount));
}


TEST(EphemerisReference, AgreesWithARealEphemerisWithinTheModelsAccuracy) {
    std::ifstream in(NOCTA_TEST_DATA "/ephemeris-reference.csv");
    ASSERT_TRUE(in) << "missing " NOCTA_TEST_DATA "/ephemeris-reference.csv";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line, "year,month,day,slot,body,raHours,decDegrees");

    std::set<std::tuple<int, int, int>> dates;
    int rowsPerSlot[10] = {};
    double worst[10] = {};
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        int year = 0, month = 0, day = 0, slot = 0;
        double raHours = 0.0, decDegrees = 0.0;
        std::string name;
        char comma = 0;
        fields >> year >> comma >> month >> comma >> day >> comma >> slot >> comma;
        std::getline(fields, name, ',');
        fields >> raHours >> comma >> decDegrees;
        ASSERT_FALSE(fields.fail()) << line;
        ASSERT_GE(slot, 0) << line;
        ASSERT_LE(slot, 9) << line;

        const Equatorial model = modelPosition(slot, dayCountFor(year, month, day));
        const double apart = degreesApart(model.raHours, model.decDegrees, raHours, decDegrees);
        EXPECT_LE(apart, allowedDegrees[slot]) << name << " on " << year << "-" << month << "-" << day;
        worst[slot] = std::max(worst[slot], apart);
        ++rowsPerSlot[slot];
        dates.insert({year, month, day});
    }
    EXPECT_GE(dates.size(), 20u);
    for (int slot = 0; slot <= 9; ++slot) {
        EXPECT_EQ(rowsPerSlot[slot], static_cast<int>(dates.size())) << "slot " << slot;
        RecordProperty("worstDegreesSlot" + std::to_string(slot), std::to_string(worst[slot]));
    }
}
}  // namespace
