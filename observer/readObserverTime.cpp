/*
 * Reads a time in three steps: the whole word now, then a UT mark cut from the end, then the rest
 * as a clock time through readTimeOfDay. Without a mark the kind stays local, and a failure
 * carries the clock reader's reason.
 */
#include "observer/readObserverTime.h"

#include <array>
#include <cmath>

#include "request/readValues.h"

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr std::string_view nowWord = "now";
// The marks of a UT time, longest first, so that "UTC" is not read as "UT" and a "C".
constexpr std::array<std::string_view, 3> universalMarks = {"utc", "ut", "z"};

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// word must be in lower case, since only the letters of text are folded.
bool endsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    const std::string_view tail = text.substr(text.size() - word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lowerCase(tail[i]) != word[i]) return false;
    }
    return true;
}
}  // namespace

ObserverTime readObserverTime(std::string_view text) {
    ObserverTime time;
    text = trimmed(text);
    // The equal length turns the suffix test into a test of the whole text, so "know" does not
    // pass.
    if (text.size() == nowWord.size() && endsWithWord(text, nowWord)) {
        time.ok = true;
        time.kind = TimeKind::now;
        return time;
    }
    for (const std::string_view mark : universalMarks) {
        if (endsWithWord(text, mark)) {
            // Trimmed again for the blank before a mark: "21:00 UT" leaves "21:00".
            text = trimmed(text.substr(0, text.size() - mark.size()));
            time.kind = TimeKind::universal;
            break;
        }
    }
    const ReadValue clock = readTimeOfDay(text);
    if (!clock.ok) {
        time.reason = clock.reason;
        return time;
    }
    time.ok = true;
    // Rounded, not cut: 21:00:30 is 75630/86400 of a day, and a product a hair under 75630 would
    // lose a second.
    time.secondsOfDay = static_cast<int>(std::lround(clock.value * secondsPerDay));
    return time;
}
