/*
 * Checks that Raise calls a set std::function with its argument and does nothing for an unset one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/utilities/common/misc_extension.hpp"

namespace Utilities::Common {
namespace {

TEST(MiscExtensionTest, UnsetCallablesAreSkipped) {
    // Calling an empty std::function directly throws std::bad_function_call, so Raise has to test
    // it first.
    EXPECT_NO_THROW(MiscExtension::Raise(std::function<void()>()));
    EXPECT_NO_THROW(MiscExtension::Raise(std::function<void(int)>(), 3));
}

TEST(MiscExtensionTest, SetCallablesGetTheirParameter) {
    int calls = 0;
    MiscExtension::Raise(std::function<void()>([&] { ++calls; }));
    EXPECT_EQ(calls, 1);

    std::string seen;
    const std::function<void(const std::string&)> onText = [&](const std::string& s) { seen = s; };
    MiscExtension::Raise(onText, "coins");
    EXPECT_EQ(seen, "coins");

    // A callable taking a reference sees the caller's own object.
    int value = 1;
    const std::function<void(int&)> bump = [](int& v) { v += 41; };
    // The argument is passed on by reference: 1 + 41 = 42 arrives in value, where a copy would
    // leave it at 1.
    MiscExtension::Raise(bump, value);
    EXPECT_EQ(value, 42);
}

}  // namespace
}  // namespace Utilities::Common
