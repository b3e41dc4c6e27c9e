#include "map/mapList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double secondsPerHour = 3600.0;
constexpr long long secondsPerDay = 24 * 3600;
constexpr long long arcsecondsPerDegree = 3600;
// Beyond this a value is shown as it is, not as degrees, minutes and seconds.
constexpr double largestShownDegrees = 1e6;

std::string printed(const char* format, auto... values) {
    char text[160];
    const int length = std::snprintf(text, sizeof text, format, values...);
    if (length < 0) return {};
    return std::string(text, static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length)
                                                                             : sizeof text - 1);
}

// A value with a fixed number of decimals, "-" when it is not finite.
std::string decimal(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    return printed("%.*f", decimals, value);
}

const char* placeWords(MapPlace place) {
    switch (place) {
    case MapPlace::drawn: return "on the map";
    case MapPlace::outsideField: return "outside the field";
    case MapPlace::otherHalf: return "too far round the sky";
    }
    return "";
}

const char* placeKey(MapPlace place) {
    switch (place) {
    case MapPlace::drawn: return "drawn";
    case MapPlace::outsideField: return "outside-field";
    case MapPlace::otherHalf: return "too-far-round";
    }
    return "";
}

// Text for the "On the map" column.
std::string whereText(const MapPoint& point) {
    if (point.place == MapPlace::drawn) return printed("pixel %d, %d", point.x, point.y);
    std::string words = placeWords(point.place);
    if (std::isfinite(point.distanceDegrees)) words += printed(", %.0f° away", point.distanceDegrees);
    return words;
}


// Columns count characters, not bytes: UTF-8 continuation bytes take none.
std::size_t shownColumns(const std::string& text) {
    std::size_t shown = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++shown;
    return shown;
}

std::string padded(const std::string& text, std::size_t width) {
    const std::size_t shown = shownColumns(text);
    return shown >= width ? text + " " : text + std::string(width - shown, ' ');
}

std::string moonText(const MoonState& moon) {
    std::string text = "The Moon is " + decimal(moon.ageDays, 1) + " days old";
    if (moon.phase) text += printed(": %s", moonPhaseName(*moon.phase));
    if (moon.phase && std::isfinite(moon.illuminated)) text += ", " + decimal(moon.illuminated * 100.0, 0) + "% lit";
    return text + ".";
}

std::string textList(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model) {
    std::string out = "Map of " + mapInstantText(state) + ", centre " + fieldCentreHoursText(state.field.centreRaHours) +
                      " h " + printed("%+.1f°", state.field.centreDecDegrees) + ", " +
                      fieldWidthText(state.field.widthDegrees) + "° wide";
    const std::string note = model.positionsNote();
    out += note.empty() ? "\n" : ", " + note + "\n";
    out += "Body     Right asc.    Declination    On the map\n";
    const MoonState moon = moonStateOf(state, model);
    for (const int16_t slot : bodyListOrder) {
        const MapPoint point = locateSlot(state, slot);
        std::string line = padded(bodyName(slot), 9) + padded(formatRa(slotRaHours(state.bodies, slot)), 14) +
                           padded(formatDec(slotDecDegrees(state.bodies, slot)), 15) + whereText(point);
        out += line + "\n";
    }
    out += moonText(moon) + "\n";
    const auto stars = namedStarsOnMap(state, names);
    if (stars.empty()) {
        out += "No named stars on the map.\n";
        return out;
    }
    out += "Named stars on the map, brightest first:\n";
    // As wide as the longest name on the map needs, so that the columns stay
    // in line.
    std::size_t nameColumns = 29;
    for (const auto& entry : stars) {
        const std::size_t shown = shownColumns(starTitle(*entry.star)) + 1;
        if (shown > nameColumns) nameColumns = shown;
    }
    out += padded("Star", nameColumns) + "  Mag  Right asc.    Declination    Pixel\n";
    for (const auto& entry : stars) {
        const int16_t slot = entry.star->slot;
        out += padded(starTitle(*entry.star), nameColumns) + padded(printed("%5s", decimal(state.bodies.magnitude[slot], 1).c_str()), 6) +
               padded(formatRa(slotRaHours(state.bodies, slot)), 14) +
               padded(formatDec(slotDecDegrees(state.bodies, slot)), 15) +
               printed("%d, %d", entry.point.x, entry.point.y) + "\n";
    }
    return out;
}

// Tabs and line ends inside a field would break the table; they become spaces.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string tsvList(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model) {
    std::string out =
        "kind\tname\tdesignation\tra\tdec\tra_hours\tdec_degrees\tmagnitude\tplace\tx\ty\tdistance_degrees"
        "\tmoon_age_days\tmoon_phase\tmoon_illuminated\n";
    const MoonState moon = moonStateOf(state, model);
    const auto row = [&state](const char* kind, const std::string& name, const std::string& designation,
                              int16_t slot, const std::string& magnitude, const MapPoint& point) {
        const double ra = slotRaHours(state.bodies, slot);
        const double dec = slotDecDegrees(state.bodies, slot);
        std::string line = std::string(kind) + "\t" + field(name) + "\t" + field(designation) + "\t" +
                           formatRa(ra) + "\t" + formatDec(dec) + "\t" + decimal(ra, 6) + "\t" + decimal(dec, 5) +
                           "\t" + magnitude + "\t" + placeKey(point.place) + "\t";
        if (point.place == MapPlace::drawn) line += printed("%d\t%d", point.x, point.y);
        else line += "\t";
        line += "\t" + decimal(point.distanceDegrees, 2);
        return line;
    };
    for (const int16_t slot : bodyListOrder) {
        std::string line = row("body", bodyName(slot), "", slot, "", locateSlot(state, slot));
        if (slot == moonSlot) {
            line += "\t" + decimal(moon.ageDays, 2) + "\t" + (moon.phase ? moonPhaseName(*moon.phase) : "") + "\t" +
                    decimal(moon.illuminated, 3);
        } else {
            line += "\t\t\t";
        }
        out += line + "\n";
    }
    for (const auto& entry : namedStarsOnMap(state, names)) {
        const int16_t slot = entry.star->slot;
        out += row("star", entry.star->properName, entry.star->designation, slot,
                   decimal(state.bodies.magnitude[slot], 2), entry.point) +
               "\t\t\t\n";
    }
    return out;
}
}  // namespace

std::string mapInstantText(const ChartState& state) {
    const auto& d = state.date;
    std::string text = decimal(d.month, 0) + "/" + decimal(d.day, 0) + "/" + decimal(d.year, 0);
    const double seconds = state.dayFraction * static_cast<double>(secondsPerDay);
    if (std::isfinite(seconds) && seconds >= 0 && seconds < static_cast<double>(secondsPerDay)) {
        // Whole seconds, kept within the day: rounding to the minute would turn
        // 23:59:30 into 00:00 of the same date, a day away from what is drawn.
        const long long whole = std::min(std::llround(seconds), secondsPerDay - 1);
        text += printed(" %02lld:%02lld", whole / 3600, whole / 60 % 60);
        if (whole % 60 != 0) text += printed(":%02lld", whole % 60);
        text += " UT";
    }
    return text;
}

std::string fieldCentreHoursText(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > largestShownDegrees) return decimal(hours, 2);
    long long hundredths = std::llround(hours * 100.0) % 2400;
    if (hundredths < 0) hundredths += 2400;
    return printed("%lld.%02lld", hundredths / 100, hundredths % 100);
}

std::string fieldWidthText(double degrees) {
    if (!std::isfinite(degrees)) return "-";
    return printed("%.6g", degrees);
}

std::string formatRa(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > largestShownDegrees) return "-";
    long long seconds = std::llround(hours * secondsPerHour) % secondsPerDay;
    if (seconds < 0) seconds += secondsPerDay;
    return printed("%02lldh %02lldm %02llds", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string formatDec(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > largestShownDegrees) return "-";
    const long long arcseconds = std::llround(std::fabs(degrees) * arcsecondsPerDegree);
    return printed("%c%02lld° %02lld' %02lld\"", degrees < 0 && arcseconds > 0 ? '-' : '+',
                   arcseconds / arcsecondsPerDegree, arcseconds / 60 % 60, arcseconds % 60);
}

std::string formatMapList(const ChartState& state, std::span<const NamedStar> names, ListFormat format,
                          EphemerisModel& model) {
    return format == ListFormat::tsv ? tsvList(state, names, model) : textList(state, names, model);
}
