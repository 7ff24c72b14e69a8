/*
 * Checks that property type names convert both ways and that a dotted name leads from a class
 * property into its members.
 */
#include "engine/tilemap/custom_properties.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(PropertyTypeTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const PropertyType t :
         {PropertyType::Bool, PropertyType::Int, PropertyType::Float, PropertyType::String,
          PropertyType::Color, PropertyType::File, PropertyType::Object, PropertyType::Class}) {
        EXPECT_EQ(parsePropertyType(propertyTypeName(t)), t);
    }
    EXPECT_FALSE(parsePropertyType("vector").has_value());
    EXPECT_FALSE(parsePropertyType("Int").has_value());  // Tiled writes lower case only
}

TEST(CustomPropertiesTest, DottedNamesReachNestedMembersOnly) {
    CustomProperty inner;
    inner.name = "delay";
    inner.type = PropertyType::Float;
    inner.value = 1.5;
    CustomProperty outer;
    outer.name = "wave";
    outer.type = PropertyType::Class;
    outer.members.add(inner);
    CustomProperty flat;
    flat.name = "wave.delay";  // a plain property whose name has a dot is not a member
    flat.type = PropertyType::Int;
    flat.value = std::int64_t{7};
    CustomProperties props;
    props.add(outer);
    props.add(flat);

    // Two things here are called wave.delay: the member with 1.5 and the flat property with 7. The
    // lookup must split the name at the dot and return the member, so 1.5 comes back.
    EXPECT_EQ(props.getFloat("wave.delay"), 1.5);
    EXPECT_EQ(props.find("wave.missing"), nullptr);
    EXPECT_EQ(props.find("wave")->members.size(), 1u);
    // A class property has members rather than a value of its own, so asking it for a float gives
    // nothing.
    EXPECT_FALSE(props.getFloat("wave").has_value());
}

}  // namespace
}  // namespace engine
