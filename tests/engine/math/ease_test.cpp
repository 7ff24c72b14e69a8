// Eases against published reference values.
#include "engine/math/ease.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace engine {
namespace {

// One row of the table. A value's place in `at` is its only link to its t, so the order must match
// `ts` in the test below. For InQuad, squaring 0.25, 0.5 and 0.75 gives 0.0625, 0.25 and 0.5625.
struct EaseCase {
    Ease ease;
    std::array<float, 3> at;  // t = 0.25, 0.5, 0.75
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase. The suite's name generator prints through it as well, so each name becomes part of a
// test name and has to be unique and made of letters, digits or underscores.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << easeName(c.ease);
}

// Values of the standard closed forms (back overshoot 1.70158).
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, {0.07612047f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, {0.00390625f, 0.0625f, 0.3164062f}},
    {Ease::OutQuart, {0.6835938f, 0.9375f, 0.9960938f}},
    {Ease::InOutQuart, {0.03125f, 0.5f, 0.96875f}},
    {Ease::InQuint, {0.0009765625f, 0.03125f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.96875f, 0.9990234f}},
    {Ease::InOutQuint, {0.015625f, 0.5f, 0.984375f}},
    {Ease::InExpo, {0.005524272f, 0.03125f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9944757f}},
    {Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
    {Ease::InCirc, {0.03175416f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, {0.0669873f, 0.5f, 0.9330127f}},
    {Ease::InBack, {-0.06413656f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.09968184f, 0.5f, 1.099682f}},
    {Ease::InElastic, {-0.005524272f, -0.015625f, 0.08838835f}},
    {Ease::OutElastic, {0.9116117f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.01196944f, 0.5f, 0.9880306f}},
    {Ease::InBounce, {0.02734375f, 0.234375f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesReferenceValuesAndPinsItsEnds) {
    const EaseCase& c = GetParam();
    const float ts[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(evaluateEase(c.ease, ts[i]), c.at[i], 2e-6f) << "t = " << ts[i];
    // The bare formula does not give this for every ease: InExpo as 2^(10t - 10) is 2^-10 at t =
    // 0, about 0.00098, so the ends have to be pinned.
    EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
    // Outside [0, 1] the ease holds its ends.
    EXPECT_FLOAT_EQ(evaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1.5f), 1.0f);

    EXPECT_EQ(parseEase(easeName(c.ease)), std::optional<Ease>(c.ease)) << easeName(c.ease);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& tc) { return ::testing::PrintToString(tc.param); });

TEST(Ease, EveryEaseIsListedOnceInOrderAndUnknownNamesAreRefused) {
    // Fatal, because the loop below indexes allEases() by the table's length. A new ease needs its
    // own row in kCases, at the same place as in allEases().
    ASSERT_EQ(allEases().size(), std::size(kCases));
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(allEases()[i], kCases[i].ease) << i;
    // The name of Ease::OutQuad parses back in the test above, so it is spelled like neither of
    // these; a lookup that ignored case or style would fail here.
    EXPECT_EQ(parseEase("outquad"), std::nullopt);
    EXPECT_EQ(parseEase("OutQuad"), std::nullopt);
    EXPECT_EQ(parseEase(""), std::nullopt);
}

}  // namespace
}  // namespace engine
