#include "ephemeris/decimal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from position i; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& i) {
    std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
}
// Short plain decimals are read without the general conversion: digits and an
// optional point, no exponent, at most this many digits, so that both the digits
// as an integer and the power of ten are exact doubles and their one quotient is
// the correctly rounded value.
constexpr std::size_t mostExactDigits = 15;
constexpr double powersOfTen[mostExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of a number already checked against the grammar, when it is such a
// short plain decimal; false otherwise.
bool exactQuotient(std::string_view number, double& value) {
    long long digits = 0;
    std::size_t count = 0;
    std::size_t afterPoint = 0;
    bool seenPoint = false;
    for (const char c : number) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!isDigit(c) || ++count > mostExactDigits) return false;
        digits = digits * 10 + (c - '0');
        if (seenPoint) ++afterPoint;
    }
    value = static_cast<double>(digits) / powersOfTen[afterPoint];
    return true;
}

// The general conversion of a number already checked against the grammar:
// std::from_chars where the C++ library has it for doubles, elsewhere (the web
// build's library) the C library's strtod, which rounds correctly too. A value
// beyond the doubles either way is result_out_of_range, as from_chars has it.
std::errc readGeneral(const char* first, const char* last, double& value, const char*& end) {
#if defined(__cpp_lib_to_chars) && !defined(NOCTA_DECIMAL_WITH_STRTOD)
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    end = result.ptr;
    return result.ec;
#else
    const std::string number(first, last);
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(number.c_str(), &stop);
    end = first + (stop - number.c_str());
    if (errno == ERANGE && (read == 0.0 || std::isinf(read))) return std::errc::result_out_of_range;
    value = read;
    return std::errc();
#endif
}
}  // namespace

namespace {
// The commonest number of the data files, "[+-]digits[.digits]" of at most
// mostExactDigits digits and nothing else, in one pass: the value that the
// grammar's check and exactQuotient give it. False for anything else.
bool plainDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
    long long digits = 0;
    std::size_t count = 0, afterPoint = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (++count > mostExactDigits) return false;
            digits = digits * 10 + (c - '0');
            afterPoint += seenPoint;
        } else if (c == '.' && !seenPoint && count > 0) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    if (count == 0 || (seenPoint && afterPoint == 0)) return false;
    value = static_cast<double>(digits) / powersOfTen[afterPoint];
    if (negative) value = -value;
    return true;
}
}  // namespace

bool parseDecimal(std::string_view text, double& value) {
    if (plainDecimal(text, value)) return true;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    if (skipDigits(text, i) == 0) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (skipDigits(text, i) == 0) return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits(text, i) == 0) return false;
    }
    if (i != text.size()) return false;

    if (exactQuotient(text.substr(numberStart), value)) {
        if (negative) value = -value;
        return true;
    }

    double magnitude = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const char* end = first;
    const std::errc error = readGeneral(first, last, magnitude, end);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: too large is no number, too small is zero.
        // Leading zeros aside, the mantissa's leading digit decides with the exponent.
        const char* digit = first;
        long long leadingExponent = 0;
        bool seenNonZero = false;
        bool afterPoint = false;
        for (; digit < last && *digit != 'e' && *digit != 'E'; ++digit) {
            if (*digit == '.') { afterPoint = true; continue; }
            if (!seenNonZero) {
                if (*digit != '0') { seenNonZero = true; if (afterPoint) --leadingExponent; }
                else if (afterPoint) --leadingExponent;
            } else if (!afterPoint) {
                ++leadingExponent;
            }
        }
        long long exponent = 0;
        if (digit < last) {
            ++digit;
            bool negativeExponent = false;
            if (*digit == '+' || *digit == '-') { negativeExponent = *digit == '-'; ++digit; }
            for (; digit < last; ++digit) {
                if (exponent < 100000) exponent = exponent * 10 + (*digit - '0');
            }
            if (negativeExponent) exponent = -exponent;
        }
        if (!seenNonZero || exponent + leadingExponent < 0) {
            value = negative ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    if (error != std::errc() || end != last || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}
