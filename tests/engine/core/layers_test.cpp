// Layer names, masks, and putting the table back.
#include "engine/core/layers.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_names.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

// In the test that uses it, Player has a layer from the start, Ghosts gets one only at the end and
// Spooks never does.
struct Holder : Component {
    LayerNames names{"Player", "Ghosts", "Spooks"};
};

class LayersTest : public test::EngineFixture {};

TEST_F(LayersTest, NamesMapBothWaysAndBuildMasks) {
    Layers::define(8, "Player");
    Layers::define(9, "Platforms");
    EXPECT_EQ(Layers::nameToLayer("Player"), 8);
    EXPECT_EQ(Layers::layerToName(9), "Platforms");
    EXPECT_EQ(Layers::nameToLayer("Nobody"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(Layers::layerToName(32), "");
    EXPECT_EQ(Layers::layerToName(-1), "");
    // A name without a layer adds no bit and does not spoil the rest: 0x100 and 0x200 give 0x300.
    const std::uint32_t m = Layers::mask({"Player", "Platforms", "Nobody"});
    EXPECT_EQ(m, (1u << 8) | (1u << 9));
    EXPECT_TRUE(Layers::inMask(8, m));
    EXPECT_FALSE(Layers::inMask(10, m));
    // With all bits set, false can only come from a range check. Such a check is needed because
    // shifting a 32-bit value by -1 or 32 is undefined in C++.
    EXPECT_FALSE(Layers::inMask(-1, 0xffffffffu));
    EXPECT_FALSE(Layers::inMask(32, 0xffffffffu));
    EXPECT_TRUE(Layers::inMask(31, 1u << 31));
}

TEST_F(LayersTest, BadIndicesAreRefused) {
    Layers::define(32, "Nowhere");
    Layers::define(-1, "Nowhere");
    EXPECT_EQ(Layers::nameToLayer("Nowhere"), -1);
    EXPECT_EQ(logs.errors("out of range"), 2);
    GameObject* o = GameObject::create("O");
    o->setLayer(12);
    // Outside 0 to 31, so the call is ignored and the object keeps layer 12.
    o->setLayer(40);
    EXPECT_EQ(o->layer(), 12);
}

TEST_F(LayersTest, ResetPutsEveryNameBack) {
    // Read from the table instead of written out, so the test holds whatever name layer 0 starts
    // with.
    const std::string zero = Layers::layerToName(0);
    Layers::define(0, "Ground");
    Layers::define(20, "Spikes");
    Layers::resetToDefaults();
    EXPECT_EQ(Layers::layerToName(0), zero);
    EXPECT_EQ(Layers::layerToName(20), "");
    EXPECT_EQ(Layers::nameToLayer("Ground"), -1);
}

TEST_F(LayersTest, TheLayerThatCollidesWithNothingIsASettingResetWithTheNames) {
    // The value before any layer is chosen, which the reset at the end must bring back.
    EXPECT_EQ(Layers::noCollisionLayer(), -1);
    Layers::setNoCollisionLayer(12);
    Layers::setNoCollisionLayer(32);
    EXPECT_EQ(Layers::noCollisionLayer(), 12) << "an index out of range is refused";
    EXPECT_EQ(logs.errors("out of range"), 1);
    Layers::resetToDefaults();
    EXPECT_EQ(Layers::noCollisionLayer(), -1);
}

TEST_F(LayersTest, ALayerNamesFieldReadsOnlyNamesOfDefinedLayers) {
    Layers::define(8, "Player");
    struct Case {
        const char* json;
        const char* error;  // empty: read
    };
    // Default is accepted without being defined here, so the table has it from the start. In the
    // Ghosts row element 0 is good and element 1 is not, and the whole list is refused.
    const Case cases[] = {
        {R"(["Player", "Default"])", ""},
        {"[]", ""},
        {R"(["Player", "Ghosts"])", "element 1: no layer is named \"Ghosts\""},
        {R"("Player")", "expected a list of layer names"},
        {R"([8])", "element 0: expected a layer name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts with a name that no row uses, so a refused read that cleared or half filled the
        // field would show.
        LayerNames names{"Water"};
        const std::string error = readFieldJson(nlohmann::json::parse(c.json), names);
        // A row that reads must also write back as the same JSON. For the others the expected text
        // need only occur somewhere in the error.
        if (*c.error == 0) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(writeFieldJson(names), nlohmann::json::parse(c.json));
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(names, LayerNames{"Water"}) << "a refused value leaves the field alone";
        }
    }
}

TEST_F(LayersTest, AnUnknownNameIsLeftOutOfTheMaskWithOneWarningForEachOwner) {
    Layers::define(8, "Player");
    auto* first = GameObject::create("First")->addComponent<Holder>();
    auto* second = GameObject::create("Second")->addComponent<Holder>();
    // Three calls but two warnings, one each for Ghosts and Spooks: the repeats stay quiet, and
    // the known name still gives its bit.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(first->names.mask(*first, "targets"), 1u << 8);
    EXPECT_EQ(logs.count(LogLevel::Warning), 2);
    EXPECT_EQ(logs.count(LogLevel::Warning, "on 'First': targets names the layer \"Ghosts\""), 1);
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Spooks\""), 1);

    second->names.mask(*second, "targets");
    EXPECT_EQ(logs.count(LogLevel::Warning, "on 'Second'"), 2) << "another owner is told too";
    // Second has already been told twice through its own field. The copy must not inherit the
    // record of having warned First, so it names both layers again and the count goes from 2 to 4.
    const LayerNames copy = first->names;
    copy.mask(*second, "targets");
    EXPECT_EQ(logs.count(LogLevel::Warning, "on 'Second'"), 4) << "a copy belongs to another owner";

    // The field itself is not touched, yet its mask grows from 0x100 to 0x300.
    Layers::define(9, "Ghosts");
    EXPECT_EQ(first->names.mask(*first, "targets"), (1u << 8) | (1u << 9))
        << "names are resolved when used";
}

}  // namespace
}  // namespace engine
