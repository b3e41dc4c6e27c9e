#include "names/milkyWay.h"

#include "names/base64Digits.h"

namespace {
constexpr char continuation = '+';
constexpr std::size_t pointsStart = 2;  // after the level and a blank
}  // namespace

bool readMilkyWayLine(std::string_view text, MilkyWayLine& read) {
    if (text.size() < pointsStart || text[1] != ' ') return false;
    const char first = text[0];
    int level = 0;
    if (first >= '1' && first < '1' + milkyWayLevels) level = first - '0';
    else if (first != continuation) return false;
    std::string_view points = text.substr(pointsStart);
    while (!points.empty() && points.back() == ' ') points.remove_suffix(1);
    if (points.size() % milkyWayPointDigits != 0) return false;
    const MilkyWayLine line{level, points};
    for (std::size_t i = 0; i < milkyWayPointCount(line); ++i) {
        const char* digits = points.data() + i * milkyWayPointDigits;
        const int32_t ra = base64At<milkyWayRaDigits>(digits);
        const int32_t dec = base64At<milkyWayPointDigits - milkyWayRaDigits>(digits + milkyWayRaDigits);
        if (ra < 0 || dec < 0 || ra >= milkyWayRaUnitsLimit || dec > milkyWayDecUnitsLimit) return false;
    }
    read = line;
    return true;
}
