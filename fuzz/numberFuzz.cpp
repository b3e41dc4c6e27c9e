// The number rule of the answers: parseDecimal against an independent reading
// of the grammar and the C library's conversion, then the RA/DEC and WIDTH
// answers as the dialogue applies them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "driver/runChart.h"
#include "ephemeris/decimal.h"

namespace {
constexpr std::size_t answerLength = 10;  // what the dialogue reads of an answer

// An abort is what libFuzzer records as a crash, with the input that caused it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "numberFuzz: %s\n", what);
    std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar, written out a second time: blanks, sign, digits, optional point
// with digits, optional exponent with optional sign and digits, and nothing else.
bool fitsGrammar(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void checkParse(std::string_view text) {
    double value = 12.25;
    const bool ok = parseDecimal(text, value);
    if (!fitsGrammar(text)) {
        if (ok || !sameDouble(value, 12.25)) fail("accepted text outside the grammar");
        return;
    }
    // Inside the grammar the C library's correctly rounded conversion decides.
    const std::string copy(text);
    const double expected = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(expected)) {
        if (ok || !sameDouble(value, 12.25)) fail("accepted a number beyond the range of a double");
        return;
    }
    if (!ok) fail("rejected a number in range");
    if (!std::isfinite(value)) fail("not finite");
    if (!sameDouble(value, expected)) fail("wrong value");
}

void checkAnswers(std::string_view text) {
    const std::string answer(text.substr(0, answerLength));
    double typed = 0.0;
    const bool number = !answer.empty() && parseDecimal(answer, typed);

    double ra = 6.5;
    applyNumberAnswer(answer, ra);
    if (!sameDouble(ra, number ? typed : 6.5)) fail("number rule");

    double width = 90.0;
    applyWidthAnswer(answer, width);
    if (!std::isfinite(67840.0 / width)) fail("width without a finite scale");
    if (number && std::isfinite(67840.0 / typed) && !sameDouble(width, typed)) fail("width answer lost");
    if (!number && !sameDouble(width, 90.0)) fail("width changed by no number");

    FieldSpec field{ra, ra, width};
    const MapGeometry g = mapGeometryFor(field);
    if (!std::isfinite(g.scale)) fail("scale");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkParse(text);
    checkAnswers(text);
    return 0;
}
