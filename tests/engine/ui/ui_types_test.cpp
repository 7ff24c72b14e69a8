/*
 * Checks that components can be created by type name and have their fields set from JSON, as
 * content data would do it. The tests go through a registry filled with the render and UI types,
 * then read the values back from the real component. Setting a field returns an empty string on
 * success and a reason on failure, and both outcomes are covered.
 */
#include "engine/ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/render_types.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

class UiTypesTest : public test::UiFixture {
protected:
    void SetUp() override {
        registerRenderTypes(registry);
        registerUiTypes(registry);
    }
    TypeRegistry registry;
    // Declared after the registry so that it is built later and destroyed first, while the
    // registry it refers to still exists.
    TypeRegistry::Scope scope{registry};
};

TEST_F(UiTypesTest, ContentCreatesWidgetsAndSetsTheirFields) {
    GameObject* o = box("FromJson", {500, 500}, {10, 10});
    auto* img = dynamic_cast<Image*>(registry.create("Image", *o));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(registry.setField(*img, "type", "Filled"), "");
    EXPECT_EQ(registry.setField(*img, "fillAmount", 0.5), "");
    EXPECT_EQ(registry.setField(*img, "color", nlohmann::json::array({1, 0, 0, 1})), "");
    EXPECT_EQ(img->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(img->color(), Color::red());
    // Canvas takes Renderer's fields, the vertical group its bases'.
    EXPECT_EQ(registry.find("Canvas")->base, "Renderer");
    auto* v = dynamic_cast<VerticalLayoutGroup*>(registry.create("VerticalLayoutGroup", *o));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(registry.setField(*v, "spacing", 12), "");
    // Sides left out of the object come out as 0. LayoutPadding lists left, right, top, bottom,
    // hence {4, 0, 8, 0}.
    EXPECT_EQ(registry.setField(*v, "padding", {{"left", 4}, {"top", 8}}), "");
    EXPECT_EQ(v->padding(), (LayoutPadding{4, 0, 8, 0}));
}

// A value the field must refuse, and a piece of text the error has to contain.
struct BadValue {
    const char* type;
    const char* field;
    nlohmann::json value;
    const char* mentions;
};

TEST_F(UiTypesTest, BadValuesAreRefusedWithAReason) {
    const BadValue cases[] = {
        {"Image", "type", "Wavy", "Wavy"},
        {"Text", "alignment", 3.5, ""},
        {"VerticalLayoutGroup", "padding", {{"middle", 3}}, "middle"},
        {"VerticalLayoutGroup", "padding", {{"left", "wide"}}, "left"},
        {"ScrollRect", "movementType", "Bouncy", "Bouncy"},
    };
    GameObject* o = box("Bad", {500, 500}, {10, 10});
    for (const BadValue& c : cases) {
        Component* comp = registry.create(c.type, *o);
        ASSERT_NE(comp, nullptr) << c.type;
        std::string error = registry.setField(*comp, c.field, c.value);
        EXPECT_NE(error, "") << c.type << "." << c.field;
        // An empty `mentions` is found in any string, so for that row the check above, that there
        // is an error at all, is the one that counts.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
