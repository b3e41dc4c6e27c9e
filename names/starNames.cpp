#include "names/starNames.h"

#include "catalogue/BodyTable.h"
#include "catalogue/starLine.h"
#include "names/dataLines.h"

namespace {
constexpr std::size_t designationColumns = 7;
constexpr std::string_view hipPrefix = "HIP ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
}  // namespace

void readStarLineNames(std::string_view line, NamedStar& star) {
    star.designation = printableName(trimmed(line.substr(0, designationColumns)));
    star.hip.clear();
    star.properName.clear();
    if (line.size() <= readColumns) return;
    std::string_view rest = trimmed(line.substr(readColumns));
    if (rest.substr(0, hipPrefix.size()) != hipPrefix) return;
    std::size_t end = hipPrefix.size();
    while (end < rest.size() && isDigit(rest[end])) ++end;
    if (end == hipPrefix.size()) return;
    star.hip = std::string(rest.substr(0, end));
    star.properName = printableName(trimmed(rest.substr(end)));
}

bool readStarNames(DataFile& file, const char* name, std::vector<NamedStar>& stars, std::string& reason) {
    stars.clear();
    // The table's stars at most: no copying as the list grows.
    stars.reserve(static_cast<std::size_t>(highestSlot - firstStarSlot + 1));
    int slot = firstStarSlot;
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            if (isCommentLine(line) || slot > highestSlot) return;
            NamedStar star;
            star.slot = static_cast<int16_t>(slot++);
            const StarLine values = parseStarLine(line.substr(0, readColumns));
            star.raHours = values.raHours;
            star.decDegrees = values.decDegrees;
            star.magnitude = values.magnitude;
            star.colourIndex = values.colourIndex;
            readStarLineNames(line, star);
            stars.push_back(std::move(star));
        },
        reason);
}
