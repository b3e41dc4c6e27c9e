#include "names/coordinates.h"

#include "ephemeris/decimal.h"

namespace {
constexpr double mostLatitude = 90.0;    // degrees, at the poles
constexpr double mostLongitude = 180.0;  // degrees, either way from Greenwich
constexpr double minutesPerDegree = 60.0;
constexpr double secondsPerMinute = 60.0;
constexpr double secondsPerDegree = minutesPerDegree * secondsPerMinute;
constexpr const char* examples = "52.52,13.405 or 52\xC2\xB0" "31'N,13\xC2\xB0" "24'E";

// The marks people write after degrees, minutes and seconds, and the minus
// sign of typeset text.
constexpr std::string_view degreeMarks[] = {"\xC2\xB0", "\xC2\xBA"};                        // ° º
constexpr std::string_view secondMarks[] = {"''", "\"", "\xE2\x80\xB3", "\xE2\x80\x9D"};    // '' " ″ ”
constexpr std::string_view minuteMarks[] = {"'", "\xE2\x80\xB2", "\xE2\x80\x99"};          // ' ′ ’
constexpr std::string_view typesetMinus = "\xE2\x88\x92";                                    // −

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isHemisphere(char c) {
    switch (c) {
    case 'N': case 'S': case 'E': case 'W': case 'n': case 's': case 'e': case 'w':
        return true;
    default:
        return false;
    }
}

// The length of the mark or typeset minus at text[at], or 0.
std::size_t markLength(std::string_view text, std::size_t at) {
    const auto matches = [&](std::string_view m) { return text.substr(at, m.size()) == m; };
    for (std::string_view m : degreeMarks) if (matches(m)) return m.size();
    for (std::string_view m : minuteMarks) if (matches(m)) return m.size();
    for (std::string_view m : secondMarks) if (matches(m)) return m.size();
    return matches(typesetMinus) ? typesetMinus.size() : 0;
}

// Whether the text holds a digit and nothing but what coordinates are written
// with: digits, signs, points, commas, blanks, the marks and N, S, E, W.
bool looksLikeCoordinates(std::string_view text) {
    bool digit = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (isDigit(c)) digit = true;
        if (isDigit(c) || isBlank(c) || isHemisphere(c) || c == '.' || c == ',' || c == '+' || c == '-' ||
            c == '\'' || c == '"') {
            ++i;
        } else if (const std::size_t length = markLength(text, i); length > 0) {
            i += length;
        } else {
            return false;
        }
    }
    return digit;
}

// One angle as written, before it is known which axis it is.
struct Angle {
    std::string_view text;  // as written, without the blanks round it
    double degrees = 0.0;   // the magnitude
    bool negative = false;  // a minus sign, or S or W
    char axis = 0;          // 'N' for latitude, 'E' for longitude, 0 when no letter says
    bool inRange = true;    // false: a number too long for a double
};

// A cursor over the text: each take moves past what it matched, or leaves the
// position as it was.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    void skipBlanks() {
        while (at < text.size() && isBlank(text[at])) ++at;
    }
    bool take(std::string_view s) {
        if (text.substr(at, s.size()) != s) return false;
        at += s.size();
        return true;
    }
    template <std::size_t n>
    bool takeAny(const std::string_view (&marks)[n]) {
        for (std::string_view m : marks) {
            if (take(m)) return true;
        }
        return false;
    }
    char takeHemisphere() {
        if (at >= text.size() || !isHemisphere(text[at])) return 0;
        const char c = text[at++];
        return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Digits with an optional point and digits: the text, or empty.
    std::string_view takeNumber(bool& whole) {
        const std::size_t from = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        if (at == from) return {};
        whole = true;
        if (at + 1 < text.size() && text[at] == '.' && isDigit(text[at + 1])) {
            whole = false;
            ++at;
            while (at < text.size() && isDigit(text[at])) ++at;
        }
        return text.substr(from, at - from);
    }
    // A number and then one of the marks, blanks between them allowed; false,
    // with the position unchanged, when they are not there.
    template <std::size_t n>
    bool takeMarked(const std::string_view (&marks)[n], std::string_view& number, bool& whole) {
        const std::size_t from = at;
        skipBlanks();
        number = takeNumber(whole);
        skipBlanks();
        if (!number.empty() && takeAny(marks)) return true;
        at = from;
        return false;
    }
};

double valueOf(std::string_view digits, bool& inRange) {
    double value = 0.0;
    if (!parseDecimal(digits, value)) inRange = false;
    return value;
}

// An angle at the reader's position; false when none is there as written.
bool readAngle(Reader& r, Angle& angle) {
    r.skipBlanks();
    const std::size_t from = r.at;
    const char prefix = r.takeHemisphere();
    r.skipBlanks();
    bool sign = false;
    if (r.take("-") || r.take(typesetMinus)) sign = angle.negative = true;
    else if (r.take("+")) sign = true;
    bool wholeDegrees = true;
    const std::string_view degrees = r.takeNumber(wholeDegrees);
    if (degrees.empty()) return false;
    angle.degrees = valueOf(degrees, angle.inRange);
    const std::size_t afterNumber = r.at;
    r.skipBlanks();
    if (r.takeAny(degreeMarks)) {
        std::string_view minutes, seconds;
        bool wholeMinutes = true, wholeSeconds = true;
        if (r.takeMarked(secondMarks, seconds, wholeSeconds)) return false;  // seconds without minutes
        if (r.takeMarked(minuteMarks, minutes, wholeMinutes)) {
            if (!wholeDegrees) return false;
            const double m = valueOf(minutes, angle.inRange);
            if (!(m < minutesPerDegree)) return false;
            angle.degrees += m / minutesPerDegree;
            if (r.takeMarked(secondMarks, seconds, wholeSeconds)) {
                if (!wholeMinutes) return false;
                const double s = valueOf(seconds, angle.inRange);
                if (!(s < secondsPerMinute)) return false;
                angle.degrees += s / secondsPerDegree;
            }
        }
    } else {
        r.at = afterNumber;
    }
    char hemisphere = prefix;
    if (prefix == 0) {
        const std::size_t beforeBlanks = r.at;
        r.skipBlanks();
        hemisphere = r.takeHemisphere();
        if (hemisphere == 0) r.at = beforeBlanks;
    }
    if (hemisphere != 0) {
        if (sign) return false;  // a sign and a letter
        angle.negative = hemisphere == 'S' || hemisphere == 'W';
        angle.axis = hemisphere == 'N' || hemisphere == 'S' ? 'N' : 'E';
    }
    angle.text = r.text.substr(from, r.at - from);
    return true;
}

std::string rangeError(std::string_view option, const char* what, std::string_view text, double most) {
    const std::string bound = most == mostLatitude ? "90" : "180";
    return std::string(option) + ": " + what + " " + std::string(text) + " is out of range (-" + bound + " to " +
           bound + ")";
}
}  // namespace

CoordinatesText readCoordinates(std::string_view text, std::string_view option, GroundPoint& point,
                                std::string& error) {
    if (!looksLikeCoordinates(text)) return CoordinatesText::notCoordinates;
    const std::string cannotRead = std::string(option) + ": cannot read \"" + std::string(text) +
                                   "\" as a latitude and longitude (try " + examples + ")";
    Reader r{text};
    Angle first, second;
    if (!readAngle(r, first)) {
        error = cannotRead;
        return CoordinatesText::invalid;
    }
    // A comma between the angles, or blanks at least.
    const std::size_t afterFirst = r.at;
    r.skipBlanks();
    if (!r.take(",") && r.at == afterFirst) {
        error = cannotRead;
        return CoordinatesText::invalid;
    }
    if (!readAngle(r, second)) {
        error = cannotRead;
        return CoordinatesText::invalid;
    }
    r.skipBlanks();
    if (r.at != text.size()) {
        error = cannotRead;
        return CoordinatesText::invalid;
    }
    if (first.axis != 0 && first.axis == second.axis) {
        error = std::string(option) + ": \"" + std::string(text) + "\" gives two " +
                (first.axis == 'N' ? "latitudes" : "longitudes");
        return CoordinatesText::invalid;
    }
    // Latitude first, unless a letter says otherwise.
    const bool swapped = first.axis == 'E' || second.axis == 'N';
    const Angle& latitude = swapped ? second : first;
    const Angle& longitude = swapped ? first : second;
    if (!latitude.inRange || latitude.degrees > mostLatitude) {
        error = rangeError(option, "latitude", latitude.text, mostLatitude);
        return CoordinatesText::invalid;
    }
    if (!longitude.inRange || longitude.degrees > mostLongitude) {
        error = rangeError(option, "longitude", longitude.text, mostLongitude);
        return CoordinatesText::invalid;
    }
    // No minus on a zero.
    point.latitudeDegrees = latitude.negative && latitude.degrees > 0 ? -latitude.degrees : latitude.degrees;
    point.longitudeDegrees = longitude.negative && longitude.degrees > 0 ? -longitude.degrees : longitude.degrees;
    return CoordinatesText::read;
}
