/*
 * Keeps a number as a float mantissa with a power of ten and prints it in full or shortened with a
 * suffix. ConvertMaximum normalises the pair and refreshes valueLength, on which both printing
 * methods rely to count digits as pow + valueLength. The fields are public, so code that changes
 * them has to call ConvertMaximum before printing or comparing.
 */
#include "game/utilities/common/big_number_alpha.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Utilities::Common {
namespace {

constexpr std::array<std::string_view, 4> kSuffixes{"K", "M", "B", "T"};

// Shortest text that reads back as the same float, never in exponent form.
std::string ShortestFixed(float pValue) {
    // Enough for any finite float in fixed form: the largest has 39 integer digits, and the
    // tiniest need about fifty characters.
    std::array<char, 64> buffer{};
    // Adding 0 turns -0 into 0, so nothing prints "-0".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), pValue + 0.0f,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// Whole-number text; the current rounding mode rounds half to even.
std::string RoundedWhole(double pValue) {
    return fmt::format("{:.0f}", std::nearbyint(pValue) + 0.0);
}

}  // namespace

// An int is far below MAX_READ_VALUE, so pow starts at 0. Above 16777216 the float can no longer
// hold every int, and low digits may be rounded.
BigNumberAlpha::BigNumberAlpha(int pValue) : readableValue(static_cast<float>(pValue)) {
    ConvertMaximum();
}

BigNumberAlpha BigNumberAlpha::Create(int pValue) {
    return BigNumberAlpha(pValue);
}

std::string BigNumberAlpha::GetString(bool pStripDecimal) const {
    const int digits = pow + valueLength;
    if (digits < 4) {
        if (pStripDecimal) {
            return RoundedWhole(readableValue);
        }
        // Keeps at most two decimals: 3.14159 becomes 314 hundredths and prints as "3.14".
        const double hundredths = std::nearbyint(static_cast<double>(readableValue) * 100.0);
        return ShortestFixed(static_cast<float>(hundredths / 100.0));
    }

    mNumberBuilder = ShortestFixed(readableValue);
    const std::size_t dot = mNumberBuilder.find('.');
    if (pow == 0) {
        // From four digits up the fraction is cut, not rounded: 1234.75 gives "1234".
        if (pStripDecimal && dot != std::string::npos) {
            mNumberBuilder.resize(dot);
        }
        return mNumberBuilder;
    }

    // The integer digits, then exactly pow digits taken from the fraction.
    mPowBuilder.clear();
    if (dot != std::string::npos) {
        mPowBuilder = mNumberBuilder.substr(dot + 1, static_cast<std::size_t>(pow));
        mNumberBuilder.resize(dot);
    }
    // Pads with zeros when the fraction has fewer than pow digits: a mantissa of 1.5 with pow 3
    // gives "1" and "500", so "1500". A negative pow must have been folded away by now.
    mPowBuilder.resize(static_cast<std::size_t>(pow), '0');
    return mNumberBuilder + mPowBuilder;
}

std::string BigNumberAlpha::GetKKKString() const {
    const int digits = pow + valueLength;
    if (digits <= 4) {
        return RoundedWhole(static_cast<double>(readableValue) * std::pow(10.0, pow));
    }
    // Five and six digits give group 0, seven to nine group 1, and so on; from sixteen digits
    // there is no suffix left and the number is printed whole.
    const auto group = static_cast<std::size_t>((digits - 4) / 3);
    if (group >= kSuffixes.size()) {
        return GetString(true);
    }

    // The leading (digits - 1) % 3 + 1 digits stay before the point, and together with the
    // decimals kept there are always three significant digits, rounded half to even.
    const int decimals = 2 - (digits - 1) % 3;
    // Scales the mantissa to three integer digits; pow only affects the suffix. For 12345, scaled
    // is 123.45, kept 123 and unit 10, which gives "12.3K".
    const double scaled =
        std::fabs(static_cast<double>(readableValue)) / std::pow(10.0, valueLength - 3);
    const auto kept = static_cast<std::int64_t>(std::nearbyint(scaled));
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
    }

    std::string text = readableValue < 0 ? "-" : "";
    auto out = std::back_inserter(text);
    fmt::format_to(out, "{}", kept / unit);
    if (kept % unit != 0) {
        // The zero padding keeps the place of the digits: 1050000 has kept 105 and remainder 5,
        // which must read "05" to give "1.05M". Trailing zeros then go, so 1500000 gives "1.5M".
        std::string fraction = fmt::format("{:0{}}", kept % unit, decimals);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        fmt::format_to(out, ".{}", fraction);
    }
    text += kSuffixes[group];
    return text;
}

int BigNumberAlpha::CompareTo(const BigNumberAlpha& pOther) const {
    if (pow != pOther.pow) {
        return pow > pOther.pow ? 1 : -1;
    }
    if (readableValue > pOther.readableValue) {
        return 1;
    }
    if (readableValue < pOther.readableValue) {
        return -1;
    }
    return 0;
}

void BigNumberAlpha::UpdateValueLength() {
    valueLength = GetLength(readableValue);
}

int BigNumberAlpha::GetLength(double pNumber) {
    const double magnitude = std::fabs(pNumber);
    // Written as a negation so that NaN is caught along with 0. Below 1 the result is 0 or less:
    // 0.5 gives 0.
    if (!(magnitude > 0) || !std::isfinite(magnitude)) {
        return 1;
    }
    int length = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // log10 may land a hair off at exact powers of ten.
    if (std::pow(10.0, length - 1) > magnitude) {
        --length;
    } else if (std::pow(10.0, length) <= magnitude) {
        ++length;
    }
    return length;
}

void BigNumberAlpha::ConvertMaximum() {
    // Infinity or NaN would never finish normalising.
    if (!std::isfinite(readableValue)) {
        readableValue = 0.0f;
        pow = 0;
    }
    while (std::fabs(readableValue) > MAX_READ_VALUE) {
        readableValue /= 10.0f;
        ++pow;
    }
    // Moves magnitude back while the mantissa has room: 5 with pow 3 becomes 5000 with pow 0.
    while (std::fabs(readableValue) < MAX_READ_VALUE / 10.0f && pow > 0) {
        readableValue *= 10.0f;
        --pow;
    }
    // A negative pow is folded into the mantissa: 12345 with pow -2 becomes 123.45.
    if (pow < 0) {
        readableValue = static_cast<float>(readableValue * std::pow(10.0, pow));
        pow = 0;
    }
    if (readableValue == 0.0f) {
        pow = 0;
    }
    UpdateValueLength();
}

}  // namespace Utilities::Common
