/*
 * Tests a number kept as a float mantissa, readableValue, times ten to the power pow, along with
 * its text forms, digit count and comparison. The tables run from plain ints to values past the
 * int range. For the latter the tests write the public fields directly and then call
 * ConvertMaximum or UpdateValueLength, because valueLength has to match the mantissa before the
 * number is used.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/utilities/common/big_number_alpha.hpp"

namespace Utilities::Common {
namespace {

// Numbers the int constructor cannot reach, set up the way a wider source would.
BigNumberAlpha Normalised(float pReadableValue, int pPow) {
    BigNumberAlpha number(0);
    number.readableValue = pReadableValue;
    number.pow = pPow;
    number.ConvertMaximum();
    return number;
}

TEST(BigNumberAlphaTest, KKKText) {
    struct Case {
        int value;
        const char* text;
    };
    // Up to 9999 the number is written in full; from 10000 on it gets a suffix and three
    // significant digits, with trailing zeros dropped. The suffix is chosen before rounding, so
    // 999999 becomes "1000K" and not "1M". INT_MIN is included because its positive counterpart
    // does not fit an int.
    const Case kCases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {9999, "9999"},
        {10000, "10K"},
        {12345, "12.3K"},
        {12350, "12.4K"},  // half to even
        {12250, "12.2K"},  // half to even
        {20000, "20K"},
        {99999, "100K"},
        {123456, "123K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1200000, "1.2M"},
        {1050000, "1.05M"},
        {1234567, "1.23M"},
        {123456789, "123M"},
        {1000000000, "1B"},
        {INT_MAX, "2.15B"},
        {-5, "-5"},
        {-9999, "-9999"},
        {-12345, "-12.3K"},
        {-1234567, "-1.23M"},
        {INT_MIN, "-2.15B"},
    };
    for (const auto& [value, text] : kCases) {
        EXPECT_EQ(BigNumberAlpha(value).GetKKKString(), text) << value;
    }
}

TEST(BigNumberAlphaTest, KKKTextOfNumbersWithAnExponent) {
    EXPECT_EQ(Normalised(1.5e13f, 0).GetKKKString(), "15T");
    // The exponent counts towards the suffix: 2.5e11 times 10^1 is 2.5e12, hence T and not B.
    EXPECT_EQ(Normalised(2.5e11f, 1).GetKKKString(), "2.5T");
}

TEST(BigNumberAlphaTest, GetString) {
    struct Case {
        int value;
        bool stripDecimal;
        const char* text;
    };
    // These values are exact even in a float (1234567 is below 2^24, and 1000000000 is 5^9 times a
    // power of two), so they must come back digit for digit.
    const Case kCases[] = {
        {0, true, "0"},
        {0, false, "0"},
        {5, true, "5"},
        {5, false, "5"},
        {-42, false, "-42"},
        {999, true, "999"},
        {1000, true, "1000"},
        {123456, false, "123456"},
        {1000000000, true, "1000000000"},
        {-1234567, true, "-1234567"},
    };
    for (const auto& [value, stripDecimal, text] : kCases) {
        EXPECT_EQ(BigNumberAlpha(value).GetString(stripDecimal), text)
            << value << (stripDecimal ? " stripped" : "");
    }
    EXPECT_EQ(BigNumberAlpha(77).ToString(), "77");
}

TEST(BigNumberAlphaTest, GetStringOfFractionalMantissas) {
    struct Case {
        float readableValue;
        int pow;
        bool stripDecimal;
        const char* text;
    };
    // Stripping rounds the short values half to even, 2.5 to 2 and 3.5 to 4, but cuts the long
    // ones: 12345.75 gives 12345, and so does 123.456e2, which is 12345.6. A result of zero loses
    // its minus sign, as -0.4 shows.
    const Case kCases[] = {
        {1.235f, 0, false, "1.24"},    {2.5f, 0, true, "2"},
        {3.5f, 0, true, "4"},          {-0.4f, 0, true, "0"},
        {12.5f, 0, false, "12.5"},     {12345.75f, 0, false, "12345.75"},
        {12345.75f, 0, true, "12345"}, {-12345.75f, 0, true, "-12345"},
        {12.5f, 3, true, "12500"},     {123.456f, 2, true, "12345"},
    };
    for (const auto& [readableValue, pow, stripDecimal, text] : kCases) {
        BigNumberAlpha number(0);
        number.readableValue = readableValue;
        number.pow = pow;
        // Until this call valueLength still describes the 0 given to the constructor.
        number.UpdateValueLength();
        EXPECT_EQ(number.GetString(stripDecimal), text) << readableValue << "e" << pow;
    }
}

TEST(BigNumberAlphaTest, ConvertMaximumKeepsTheMantissaReadable) {
    // 1.5e13 has 14 integer digits; two of them move into pow and leave a mantissa of 12.
    const BigNumberAlpha big = Normalised(1.5e13f, 0);
    EXPECT_EQ(big.pow, 2);
    EXPECT_FLOAT_EQ(big.readableValue, 1.5e11f);
    EXPECT_EQ(big.valueLength, 12);

    // 1.5e9 times 10^3 is 1.5e12, with 13 digits. The exponent is first folded into the mantissa,
    // and only the one digit beyond 12 goes back into pow.
    const BigNumberAlpha unfolded = Normalised(1.5e9f, 3);
    EXPECT_EQ(unfolded.pow, 1);
    EXPECT_FLOAT_EQ(unfolded.readableValue, 1.5e11f);

    // A negative exponent is divided out in full: 1234 times 10^-2 is 12.34, whose length counts
    // just the two digits before the point.
    const BigNumberAlpha negativePow = Normalised(1234.0f, -2);
    EXPECT_EQ(negativePow.pow, 0);
    EXPECT_FLOAT_EQ(negativePow.readableValue, 12.34f);
    EXPECT_EQ(negativePow.valueLength, 2);

    // Zero drops its exponent, yet still counts as one digit.
    const BigNumberAlpha zero = Normalised(0.0f, 5);
    EXPECT_EQ(zero.pow, 0);
    EXPECT_EQ(zero.valueLength, 1);

    EXPECT_EQ(BigNumberAlpha(INT_MAX).pow, 0);
}

TEST(BigNumberAlphaTest, GetLengthCountsIntegerDigits) {
    struct Case {
        double number;
        int length;
    };
    // The pairs around a power of ten catch a length taken from a rounded logarithm: log10 of
    // 999999999999999 rounds to 15 in a double and would give 16 digits instead of 15. The sign is
    // not counted.
    const Case kCases[] = {
        {0, 1},     {1, 1},
        {9, 1},     {10, 2},
        {99999, 5}, {100000, 6},
        {1e9, 10},  {999999999, 9},
        {-123, 3},  {2147483647.0, 10},
        {1e15, 16}, {999999999999999, 15},
    };
    for (const auto& [number, length] : kCases) {
        EXPECT_EQ(BigNumberAlpha::GetLength(number), length) << number;
    }
}

TEST(BigNumberAlphaTest, CompareTo) {
    struct Case {
        BigNumberAlpha a;
        BigNumberAlpha b;
        int result;
    };
    // The last two rows swap their operands, which must flip the sign of the result. They also
    // compare across exponents, since 1.5e13 is stored with pow 2 and INT_MAX with pow 0.
    const Case kCases[] = {
        {BigNumberAlpha(5), BigNumberAlpha(5), 0},
        {BigNumberAlpha(6), BigNumberAlpha(5), 1},
        {BigNumberAlpha(5), BigNumberAlpha(6), -1},
        {BigNumberAlpha(-6), BigNumberAlpha(-5), -1},
        {BigNumberAlpha(0), BigNumberAlpha(-1), 1},
        {Normalised(1.5e13f, 0), BigNumberAlpha(INT_MAX), 1},
        {BigNumberAlpha(INT_MAX), Normalised(1.5e13f, 0), -1},
    };
    for (const auto& [a, b, result] : kCases) {
        EXPECT_EQ(a.CompareTo(b), result) << a.ToString() << " vs " << b.ToString();
    }
}

}  // namespace
}  // namespace Utilities::Common
