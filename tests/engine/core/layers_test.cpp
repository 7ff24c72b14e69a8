// Layer names, masks, and putting the table back.
#include "engine/core/layers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

// Checks the layer table, which translates between names and the indices 0 to 31 that select bits
// in a 32-bit mask. The table is static and outlives a test, so the fixture's destructor restores
// the defaults to keep one test's names out of the next.
class LayersTest : public test::EngineFixture {
public:
    ~LayersTest() override { Layers::resetToDefaults(); }
};

TEST_F(LayersTest, NamesMapBothWaysAndBuildMasks) {
    Layers::define(8, "Player");
    Layers::define(9, "Platforms");
    EXPECT_EQ(Layers::nameToLayer("Player"), 8);
    EXPECT_EQ(Layers::layerToName(9), "Platforms");
    EXPECT_EQ(Layers::nameToLayer("Nobody"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(Layers::layerToName(32), "");
    EXPECT_EQ(Layers::layerToName(-1), "");
    // The unknown name adds no bit, so the mask is 256 + 512 = 768.
    const std::uint32_t m = Layers::mask({"Player", "Platforms", "Nobody"});
    EXPECT_EQ(m, (1u << 8) | (1u << 9));
    EXPECT_TRUE(Layers::inMask(8, m));
    EXPECT_FALSE(Layers::inMask(10, m));
    // Indices outside 0 to 31 are refused even when every bit is set.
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
    // The bad index is ignored and the earlier layer stays.
    o->setLayer(40);
    EXPECT_EQ(o->layer(), 12);
}

TEST_F(LayersTest, ResetPutsEveryNameBack) {
    // Read before the change, so the test holds whatever layer 0 is called.
    const std::string zero = Layers::layerToName(0);
    Layers::define(0, "Ground");
    Layers::define(20, "Spikes");
    Layers::resetToDefaults();
    EXPECT_EQ(Layers::layerToName(0), zero);
    EXPECT_EQ(Layers::layerToName(20), "");
    EXPECT_EQ(Layers::nameToLayer("Ground"), -1);
}

}  // namespace
}  // namespace engine
