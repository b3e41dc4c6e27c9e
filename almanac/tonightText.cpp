#include "almanac/tonight.h"

#include <cmath>
#include <cstdio>

#include "observer/civilTime.h"
#include "observer/localTimeText.h"

// The night's plan written for a reader, and for scripts.
namespace {
constexpr double secondsPerDay = 86400.0;
// The text's lines fit a terminal of this many columns; those that go on are indented.
constexpr std::size_t textColumns = 80;
constexpr std::size_t hangingIndent = 4;

const char* const compassPoints[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                     "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

const char* compassPoint(double azimuth) {
    if (!std::isfinite(azimuth)) return "";
    const double sector = std::floor(std::fmod(azimuth + 11.25, 360.0) / 22.5);
    return sector >= 0.0 && sector < 16.0 ? compassPoints[static_cast<int>(sector)] : "N";
}

std::string number(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The clock's reading at t, "21:05", with the date before it when it is not startDate's.
std::string clockAt(const Zone& zone, double t, const CivilTime& startDate) {
    const auto seconds = wholeSecondsOf(t + 30.0 / secondsPerDay);  // to the nearest minute
    if (!seconds) return "";
    const ZoneTimeFound local = zoneTimeAt(zone, *seconds);
    if (!local.ok) return "";
    char text[48];
    const CivilTime& c = local.time.civil;
    if (c.year != startDate.year || c.month != startDate.month || c.day != startDate.day)
        std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", c.month, c.day, c.hour, c.minute);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", c.hour, c.minute);
    return text;
}

std::string isoAt(const Zone& zone, const std::optional<double>& t) {
    if (!t) return "";
    const auto seconds = wholeSecondsOf(*t);
    if (!seconds) return "";
    const ZoneTimeFound local = zoneTimeAt(zone, *seconds);
    return local.ok ? isoLocalText(*seconds, local.time.offsetSeconds) : "";
}

// text in width columns (counted in characters), on the left or the right.
std::string padded(std::string text, std::size_t width, bool right = false) {
    std::size_t shown = 0;
    for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (shown >= width) return text;
    return right ? std::string(width - shown, ' ') + text : text + std::string(width - shown, ' ');
}

// The phrases of a sentence on lines of at most textColumns columns, each
// line after the first indented by hangingIndent: a phrase ("in Sco;",
// "Lynx 77° E,") is never broken, and one longer than a line stands alone.
std::string wrapped(const std::vector<std::string>& phrases) {
    std::string out;
    std::size_t column = 0;
    for (const std::string& phrase : phrases) {
        std::size_t shown = 0;
        for (const char c : phrase) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (out.empty()) {
            out = phrase;
            column = shown;
        } else if (column + 1 + shown > textColumns) {
            out += "\n" + std::string(hangingIndent, ' ') + phrase;
            column = hangingIndent + shown;
        } else {
            out += " " + phrase;
            column += 1 + shown;
        }
    }
    return out + "\n";
}

// Adds a phrase to a sentence, after the punctuation that ends the one before.
void addPhrase(std::vector<std::string>& phrases, const char* before, std::string phrase) {
    if (!phrases.empty()) phrases.back() += before;
    phrases.push_back(std::move(phrase));
}

const char* kindKey(TonightKind kind) {
    switch (kind) {
        case TonightKind::event: return "event";
        case TonightKind::moon: return "moon";
        case TonightKind::planet: return "planet";
        case TonightKind::constellation: return "constellation";
    }
    return "";
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}
}  // namespace

std::string tonightText(const TonightReport& report, const Zone& zone, std::string_view placeName) {
    if (!report.ok) return report.reason + "\n";
    const auto seconds = wholeSecondsOf(report.fromDayCount);
    const ZoneTimeFound start = zoneTimeAt(zone, seconds ? *seconds : 0);
    const CivilTime date = start.time.civil;
    std::string out = "Tonight";
    if (!placeName.empty()) out.append(" at ").append(placeName);
    out += ", the night of " + isoDateText(date) + " (times " + zone.name + "):\n";
    if (report.sunStaysUp) out += "The Sun does not set.\n";
    if (report.sunStaysDown) out += "The Sun does not rise.\n";
    for (const TonightRow& row : report.rows)
        if (row.kind == TonightKind::event) out += padded(capitalised(row.name), 19) + clockAt(zone, *row.time, date) + "\n";
    for (const TonightRow& row : report.rows) {
        if (row.kind != TonightKind::moon) continue;
        std::vector<std::string> moon;
        addPhrase(moon, "", "The Moon: " + report.moonPhase);
        addPhrase(moon, ",", number(row.illuminatedPercent, 0) + "% lit");
        addPhrase(moon, ",", "magnitude " + number(row.magnitude, 1));
        if (!row.constellation.empty()) addPhrase(moon, ",", "in " + row.constellation);
        const bool setsFirst = row.until && (!row.time || *row.until < *row.time);
        if (row.until && setsFirst) addPhrase(moon, ";", "sets " + clockAt(zone, *row.until, date));
        if (row.time) addPhrase(moon, ";", "rises " + clockAt(zone, *row.time, date));
        if (row.until && !setsFirst) addPhrase(moon, ";", "sets " + clockAt(zone, *row.until, date));
        if (row.best) {
            addPhrase(moon, ";", "highest in the dark at " + clockAt(zone, *row.best, date) + ",");
            addPhrase(moon, "", number(row.altitudeDegrees, 0) + "° " + compassPoint(row.azimuthDegrees));
        }
        moon.back() += ".";
        out += wrapped(moon);
    }
    if (!report.darkFrom) {
        out += "No dark hours: the Sun stays within 6° of the horizon.\n";
        return out;
    }
    bool planets = false;
    for (const TonightRow& row : report.rows) {
        if (row.kind != TonightKind::planet) continue;
        if (!planets)
            out += "Planets more than 10° up in the dark hours:\n"
                   "Planet   From         Until        Highest      Alt  Dir    Mag  In\n";
        planets = true;
        out += padded(row.name, 9) + padded(clockAt(zone, *row.time, date), 13) +
               padded(clockAt(zone, *row.until, date), 13) + padded(clockAt(zone, *row.best, date), 12) +
               padded(number(row.altitudeDegrees, 0) + "°", 5) + padded(compassPoint(row.azimuthDegrees), 4) +
               padded(number(row.magnitude, 1), 7, true) + "  " + row.constellation;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\n";
    }
    if (!planets) out += "No planet stands more than 10° up in the dark hours.\n";
    std::vector<std::string> high;
    for (const TonightRow& row : report.rows) {
        if (row.kind != TonightKind::constellation) continue;
        if (high.empty()) addPhrase(high, "", "High at " + clockAt(zone, *row.time, date) + " (centre above 45°):");
        addPhrase(high, high.size() > 1 ? "," : "",
                  row.name + " " + number(row.altitudeDegrees, 0) + "° " + compassPoint(row.azimuthDegrees));
    }
    out += !high.empty() ? wrapped(high) : "No constellation's centre stands above 45° at the middle of the dark hours.\n";
    return out;
}

std::string tonightTsv(const TonightReport& report, const Zone& zone) {
    std::string out =
        "kind\tname\ttime\tuntil\tbest_time\taltitude_degrees\tazimuth_degrees\tmagnitude\tconstellation"
        "\tilluminated_percent\n";
    if (!report.ok) return out;
    for (const TonightRow& row : report.rows) {
        out += std::string(kindKey(row.kind)) + "\t" + row.name + "\t" + isoAt(zone, row.time) + "\t" +
               isoAt(zone, row.until) + "\t" + isoAt(zone, row.best) + "\t" + number(row.altitudeDegrees, 2) + "\t" +
               number(row.azimuthDegrees, 2) + "\t" + number(row.magnitude, 2) + "\t" + row.constellation + "\t" +
               number(row.illuminatedPercent, 1) + "\n";
    }
    return out;
}
