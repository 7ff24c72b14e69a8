/*
 * Draws a fader's cover into a draw list and checks that it fills the screen in the cover colour,
 * and that nothing is drawn when it is clear or switched off. The renderer sits on the same object
 * as the fader and follows its state, so the test changes the fader and draws again into a new
 * list.
 */
#include "kit/fader/screen_fader_renderer.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/draw_list.hpp"
#include "kit/fader/screen_fader.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

class ScreenFaderRendererTest : public engine::test::EngineFixture {
protected:
    ScreenFaderRendererTest() : EngineFixture(&test::resetProcessState) {}
};

TEST_F(ScreenFaderRendererTest, CoversTheWholeScreenWithTheCoverColour) {
    auto* o = engine::GameObject::create("Fader");
    auto* fader = o->addComponent<ScreenFader>();
    auto* r = o->addComponent<ScreenFaderRenderer>();
    EXPECT_TRUE(r->screenSpace());
    struct Case {
        float alpha;
        bool drawn;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.alpha);
        fader->setAlpha(c.alpha);
        EXPECT_EQ(fader->blocksInput(), c.drawn);
        engine::DrawList list;
        r->draw(list);
        ASSERT_EQ(list.runs().size(), c.drawn ? 1u : 0u);
        if (!c.drawn)
            continue;
        // The minima start huge and the maxima at 0, so the vertices themselves set the bounds,
        // which must match the screen's edges.
        float maxX = 0.0f, maxY = 0.0f, minX = 1e9f, minY = 1e9f;
        for (const engine::DrawVertex& v : list.vertices()) {
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            EXPECT_EQ(v.color, engine::Color32::from(fader->coverColor()));
        }
        EXPECT_FLOAT_EQ(minX, 0.0f);
        EXPECT_FLOAT_EQ(minY, 0.0f);
        EXPECT_FLOAT_EQ(maxX, static_cast<float>(engine::Screen::width()));
        EXPECT_FLOAT_EQ(maxY, static_cast<float>(engine::Screen::height()));
    }
    // A switched-off fader draws nothing whatever its alpha.
    fader->setEnabled(false);
    // Alpha is still 1 from the last row, which did draw, so the empty list comes from switching
    // the fader off.
    engine::DrawList list;
    r->draw(list);
    EXPECT_TRUE(list.runs().empty());
}

}  // namespace
}  // namespace kit
