// Number texts of the channel editors: what counts as a number, and the
// fixed-point formats, independent of any locale.
#include "editors/EntryNumbers.h"

#include <gtest/gtest.h>

using namespace korvel;

// NumericValue reads the whole text as one decimal number. It allows blanks around it, a sign, no
// digit on one side of the point, and an exponent. A comma, a second point, trailing letters, a
// lone sign or point, an empty exponent or an overflowing value such as 1e999 give no value.
TEST(EntryNumbers, WhatCountsAsANumber) {
    struct Case {
        const char* text;
        bool numeric;
        double value;
    };
    const Case cases[] = {
        {"435.125", true, 435.125},
        {" 435.125 ", true, 435.125},
        {"435225  ", true, 435225},
        {"-3", true, -3},
        {"+7", true, 7},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e3", true, 1000},
        {"2.5E-1", true, 0.25},
        {"", false, 0},
        {"   ", false, 0},
        {".", false, 0},
        {"abc", false, 0},
        {"435,125", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"1e999", false, 0},
        {"D023N", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = NumericValue(c.text);
        EXPECT_EQ(v.has_value(), c.numeric) << "'" << c.text << "'";
        if (c.numeric && v) {
            EXPECT_DOUBLE_EQ(*v, c.value) << "'" << c.text << "'";
        }
    }
}

// LeadingValue reads only the number at the start and ignores what follows. It gives 0 when the
// text does not start with a number.
TEST(EntryNumbers, LeadingValueReadsTheNumberAtTheStart) {
    EXPECT_DOUBLE_EQ(LeadingValue("435.1 MHz"), 435.1);
    EXPECT_DOUBLE_EQ(LeadingValue("  400."), 400);
    EXPECT_DOUBLE_EQ(LeadingValue("abc"), 0);
    EXPECT_DOUBLE_EQ(LeadingValue(""), 0);
}

// FormatFixed pads the integer part with zeros to intDigits and rounds to the given number of
// decimals, half away from zero. A result that rounds to zero prints without a minus sign, and a
// carry can add a digit beyond intDigits.
TEST(EntryNumbers, FixedFormats) {
    struct Case {
        double value;
        int intDigits, decimals;
        const char* text;
    };
    const Case cases[] = {
        {435.125, 3, 5, "435.12500"},
        {400, 3, 5, "400.00000"},
        {400.0125, 3, 5, "400.01250"},
        {400 + 0.0125 * 15, 3, 5, "400.18750"},
        {99.5, 3, 5, "099.50000"},
        {435.12499999999997, 3, 5, "435.12500"}, // binary noise does not decide
        {0.000005, 1, 5, "0.00001"},             // half away from zero
        {-0.000004, 1, 5, "0.00000"},            // no "-0"
        {-2.5, 1, 0, "-3"},
        {67, 1, 1, "67.0"},
        {88.55, 1, 1, "88.6"},
        {999.999996, 3, 5, "1000.00000"}, // carry into a new digit
        {136, 1, 5, "136.00000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.intDigits, c.decimals), c.text) << c.value;
}

TEST(EntryNumbers, PlainNotationAndRounding) {
    // PlainNumberText prints without an exponent and without trailing zeros. Sums such as 435.225
    // + 1.5 print as 436.725, free of binary noise.
    EXPECT_EQ(PlainNumberText(435.225), "435.225");
    EXPECT_EQ(PlainNumberText(435.225 + 0.5 * 3), "436.725");
    EXPECT_EQ(PlainNumberText(143.225 + 0.25 * 63), "158.975");
    EXPECT_EQ(PlainNumberText(400), "400");
    EXPECT_EQ(PlainNumberText(0.0125), "0.0125");
    EXPECT_EQ(PlainNumberText(0.0000049), "0.0000049");
    EXPECT_EQ(PlainNumberText(-12.5), "-12.5");
    EXPECT_EQ(PlainNumberText(1e20), "100000000000000000000");
    // RoundToWhole rounds half away from zero. A value a hair below one half, such as
    // 670.4999999999999, still rounds up to 671.
    EXPECT_EQ(RoundToWhole(670.4999999999999), 671);
    EXPECT_EQ(RoundToWhole(67.0 * 10), 670);
    EXPECT_EQ(RoundToWhole(-1.5), -2);
}
