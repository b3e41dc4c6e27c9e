#include "platform/console/mouseReport.h"

#include <cstddef>

namespace {
constexpr char escape = 27;
constexpr int largestField = 100000;  // a cell number beyond any terminal's

// Reads a decimal field at text[at...], moving at past it; false when there is
// no digit or it is too large.
bool readField(std::string_view text, std::size_t& at, int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        if (value > largestField) return false;
        ++at;
    }
    return at > start;
}

// The length of the report that starts at text[at] (after its ESC), or 0.
std::size_t reportLength(std::string_view text, std::size_t at, MouseReport& report) {
    const std::size_t start = at;
    if (text.substr(at, 2) != "[<") return 0;
    at += 2;
    if (!readField(text, at, report.button) || at >= text.size() || text[at++] != ';') return 0;
    if (!readField(text, at, report.column) || at >= text.size() || text[at++] != ';') return 0;
    if (!readField(text, at, report.row) || at >= text.size()) return 0;
    if (text[at] != 'M' && text[at] != 'm') return 0;
    report.released = text[at] == 'm';
    if (report.column < 1 || report.row < 1) return 0;
    return at + 1 - start;
}
}  // namespace

bool readMouseReport(std::string_view sequence, MouseReport& report) {
    MouseReport read;
    const std::size_t length = reportLength(sequence, 0, read);
    if (length == 0 || length != sequence.size()) return false;
    report = read;
    return true;
}

bool mouseReportCell(std::string_view sequence, int& column, int& row) {
    MouseReport report;
    if (!readMouseReport(sequence, report)) return false;
    column = report.column;
    row = report.row;
    return true;
}

void removeMouseReports(std::string& text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        MouseReport report;
        const std::size_t length = text[at] == escape ? reportLength(text, at + 1, report) : 0;
        if (length > 0) {
            at += 1 + length;
        } else {
            kept.push_back(text[at++]);
        }
    }
    text = kept;
}
