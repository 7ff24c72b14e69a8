/*
 * Checks that parseNumber reads a text only if all of it is one number that fits the wanted type,
 * and gives nullopt for the rest.
 */
#include "engine/util/parse_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace engine {
namespace {

TEST(ParseNumberTest, TakesTheWholeTextOrNothing) {
    struct IntCase {
        const char* text;
        std::optional<int> expected;
    };
    // 2147483647 is the largest int, so one more is refused and not wrapped. Spaces, a plus sign
    // and a hex prefix are refused too.
    const IntCase ints[] = {
        {"12", 12},
        {"-3", -3},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"+7", std::nullopt},
        {"3b", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(parseNumber<int>(c.text), c.expected) << '"' << c.text << '"';

    struct DoubleCase {
        const char* text;
        std::optional<double> expected;
    };
    // The result is always finite: the words nan and inf are refused, and so is 1e999, which is
    // too large for a double.
    const DoubleCase doubles[] = {
        {"0.5", 0.5},
        {"-2", -2.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"half", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(parseNumber<double>(c.text), c.expected) << '"' << c.text << '"';

    // A minus sign does not wrap round to a huge unsigned value.
    EXPECT_EQ(parseNumber<std::uint64_t>("-1"), std::nullopt);
    // 2 to the power of 40 needs more than 32 bits.
    EXPECT_EQ(parseNumber<std::int64_t>("1099511627776"), std::int64_t{1} << 40);
    // A float keeps the float range.
    EXPECT_EQ(parseNumber<float>("1e39"), std::nullopt);
}

}  // namespace
}  // namespace engine
