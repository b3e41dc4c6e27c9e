#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <system_error>
#include <string>

#include "ephemeris/decimal.h"

namespace {
struct DecimalCase {
    // A std::string and not a C string, so that the case with a NUL after the 1 keeps both its
    // characters and can be refused.
    std::string text;
    bool converts;
    double value;
};

const DecimalCase decimalCases[] = {
    {"12.5", true, 12.5},
    {"   12.5", true, 12.5},
    {"+3", true, 3.0},
    {"-0.25", true, -0.25},
    {"1e3", true, 1000.0},
    {"2.5E-1", true, 0.25},
    {"7e+2", true, 700.0},
    {"007", true, 7.0},
    {"1e-999", true, 0.0},  // too small for a double: zero
    {"0e999", true, 0.0},
    {"0.000e400", true, 0.0},
    {"", false, 0.0},
    {"   ", false, 0.0},
    {"12.5 ", false, 0.0},  // trailing blank
    {"12.5x", false, 0.0},
    {"x12", false, 0.0},
    {".5", false, 0.0},     // digits must come first
    {"5.", false, 0.0},     // a point needs fraction digits
    {"1e", false, 0.0},     // empty exponent
    {"1e+", false, 0.0},
    {"+", false, 0.0},
    {"--1", false, 0.0},
    {"1,5", false, 0.0},
    {"1e999", false, 0.0},  // beyond the range of a double
    {"-1e400", false, 0.0},
    {"12345678901234567890e300", false, 0.0},
    {"inf", false, 0.0},
    {"nan", false, 0.0},
    {"0x10", false, 0.0},
    {"\t1", false, 0.0},
    {std::string("1\0", 2), false, 0.0},
};
}  // namespace

TEST(Decimal, GrammarAndRange) {
    for (const auto& c : decimalCases) {
        // No case has the value -99, so any write during a failed conversion shows.
        double value = -99.0;
        EXPECT_EQ(parseDecimal(c.text, value), c.converts) << '"' << c.text << '"';
        if (c.converts) EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else EXPECT_EQ(value, -99.0) << "a failed conversion leaves the value: " << c.text;
    }
}

TEST(Decimal, LargestFiniteAndNegativeZero) {
    double value = 0.0;
    ASSERT_TRUE(parseDecimal("1.7976931348623157e308", value));
    EXPECT_TRUE(std::isfinite(value));
    ASSERT_TRUE(parseDecimal("-0", value));
    EXPECT_EQ(value, 0.0);
    // Needed besides the comparison, because -0.0 == 0.0 holds and would hide a lost sign.
    EXPECT_TRUE(std::signbit(value));
}

// Plain decimals of up to 17 digits, with and without a sign and a point,
// are the correctly rounded value that std::from_chars gives, whether they
// are short enough for one exact quotient or not.
TEST(Decimal, PlainDecimalsAreCorrectlyRounded) {
    unsigned long long state = 88172645463325252ull;  // xorshift: the same numbers every run
    const auto nextDigit = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int n = 0; n < 20000; ++n) {
        const std::size_t length = 1 + nextDigit() % 17;
        std::string text = n % 3 == 0 ? "-" : n % 3 == 1 ? "+" : "";
        const std::size_t point = nextDigit() % (length + 1);
        for (std::size_t i = 0; i < length; ++i) {
            if (i == point && i > 0) text += '.';
            text += static_cast<char>('0' + nextDigit() % 10);
        }
        double expected = 0.0, value = 0.0;
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        ASSERT_EQ(std::from_chars(first, text.data() + text.size(), expected).ec, std::errc()) << text;
        ASSERT_TRUE(parseDecimal(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}
