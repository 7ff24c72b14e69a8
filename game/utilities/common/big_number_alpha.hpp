#pragma once

#include <string>

namespace Utilities::Common {

// A number as readableValue × 10^pow, written short for coin balances ("12.3K", "1.23M").
class BigNumberAlpha {
public:
    static constexpr int MAX_READ_LENGTH = 12;
    // The float nearest 999999999999: the largest mantissa kept before pow grows.
    static constexpr float MAX_READ_VALUE = 999999999999.0f;

    float readableValue = 0.0f;
    int pow = 0;
    // Decimal digits of the integer part of |readableValue|.
    int valueLength = 1;

    explicit BigNumberAlpha(int pValue);
    static BigNumberAlpha Create(int pValue);

    std::string GetString(bool pStripDecimal) const;
    std::string ToString() const { return GetString(true); }
    // At most four digits stay plain; longer numbers keep three significant digits and a suffix.
    std::string GetKKKString() const;
    // 1, -1 or 0.
    int CompareTo(const BigNumberAlpha& pOther) const;

    void UpdateValueLength();
    // floor(log10 |pNumber|) + 1, and 1 for 0.
    static int GetLength(double pNumber);
    // Keeps the mantissa within MAX_READ_VALUE, moving magnitude into pow and back.
    void ConvertMaximum();

private:
    mutable std::string mNumberBuilder;
    mutable std::string mPowBuilder;
};

}  // namespace Utilities::Common
