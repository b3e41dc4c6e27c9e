#include "request/answerNotes.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/decimal.h"
#include "request/readValues.h"

namespace {
// Beyond this a value is written in the shortest form, not with fixed decimals.
constexpr double largestFixed = 1e15;
// Decimals of a converted value offered for typing: a second of time, a third
// of a second of arc.
constexpr int exampleDecimals = 4;

struct Question {
    const char* subject;  // "the RA"
    int keptDecimals;     // as the prompt shows the value
    const char* form;     // what the dialogue reads
    const char* example;  // a value of that form
    const char* option;   // that reads what was typed
};
constexpr Question questions[] = {
    {"the RA", 2, "decimal hours", "5.58", "--ra="},
    {"the DEC", 1, "decimal degrees", "-5.4", "--dec="},
    {"the WIDTH", 0, "degrees as a number", "40", "--width="},
};

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// value with decimals, or in the shortest form when fixed ones would not do.
std::string written(double value, int decimals) {
    char text[64];
    if (std::isfinite(value) && std::fabs(value) < largestFixed) std::snprintf(text, sizeof text, "%.*f", decimals, value);
    else std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The value with at most exampleDecimals, without trailing zeros: 5.5833, 5.5, 40.
std::string shortDecimal(double value) {
    std::string text = written(value, exampleDecimals);
    if (text.find('.') == std::string::npos || text.find_first_of("en") != std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A date field as the dialogue holds it: 3, 1900, 1999.5.
std::string dateField(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

bool isShellSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._:/+=,@%-").find(c) != std::string_view::npos;
}

// The value as one word of a shell command line.
std::string shellWord(const std::string& value) {
    bool safe = !value.empty();
    for (const char c : value) safe = safe && isShellSafe(c);
    if (safe) return value;
    if (value.find('\'') == std::string::npos) return "'" + value + "'";
    std::string word = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') word.push_back('\\');
        word.push_back(c);
    }
    return word + "\"";
}

std::string useOption(const char* option, const std::string& value) {
    return " (or use " + std::string(option) + shellWord(value) + ")";
}

// An answer that starts with a letter is taken for a name, which --center reads.
bool looksLikeName(const std::string& value) {
    return !value.empty() && ((value[0] >= 'a' && value[0] <= 'z') || (value[0] >= 'A' && value[0] <= 'Z'));
}
}  // namespace

std::string unreadDateNote(std::string_view answer, double month, double day, double year) {
    std::string note = "the date \"" + std::string(answer) + "\" was read as " + dateField(month) + "/" + dateField(day) +
                       "/" + dateField(year) + "; the dialogue reads MM/DD/YYYY";
    const std::string value = trimmed(answer);
    if (readCalendarDate(value).ok) note += useOption("--date=", value);
    return note;
}

std::string unusedFieldNote(FieldQuestion question, std::string_view answer, double kept) {
    const Question& q = questions[static_cast<int>(question)];
    const std::string value = trimmed(answer);
    double number = 0.0;
    // A width the number rule read is kept for giving no map (0, or too small for a scale).
    const bool read = question == FieldQuestion::width && parseDecimal(answer, number);
    std::string note = std::string(q.subject) + " \"" + std::string(answer) + "\"" +
                       (read ? " gives no map" : " was not read") + " and stays " + written(kept, q.keptDecimals) +
                       "; the dialogue reads " + q.form + " such as ";
    ReadValue typed;
    switch (question) {
    case FieldQuestion::ra: typed = readRightAscension(value); break;
    case FieldQuestion::dec: typed = readDeclination(value); break;
    case FieldQuestion::width: typed = readWidth(value); break;
    }
    if (typed.ok && !read) return note + shortDecimal(typed.value) + useOption(q.option, value);
    note += q.example;
    if (question != FieldQuestion::width && looksLikeName(value)) note += useOption("--center=", value);
    return note;
}
