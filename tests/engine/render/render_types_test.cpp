/*
 * Checks two things content relies on: that render components can be created and set up by type
 * and field name through the registry, and that text is turned into pictures of the right size and
 * kept in a cache. The text tests go from a TextRenderer's draw list down to FontCache itself.
 * That cache outlives single calls, so tests that count its entries or cover many sizes clear it
 * first.
 */
#include "engine/render/render_types.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

class RenderTypesTest : public test::EngineFixture {
protected:
    TypeRegistry registry;
    // Built from the registry, so it must stay declared after it: members are made in this order
    // and destroyed in reverse.
    TypeRegistry::Scope scope{registry};
};

TEST_F(RenderTypesTest, ContentConfiguresRenderersByField) {
    registerRenderTypes(registry);
    GameObject* go = GameObject::create("thread");
    Component* c = registry.create("SpriteRenderer", *go);
    ASSERT_NE(c, nullptr);
    struct Field {
        const char* name;
        nlohmann::json value;
    };
    // Shows the forms content may use: sprites and draw modes by name, a vector as an object with
    // x and y, a colour as an array of four channels.
    const Field fields[] = {{"sprite", "panel"},
                            {"drawMode", "Sliced"},
                            {"size", {{"x", 2}, {"y", 5}}},
                            {"sortingOrder", 4},
                            {"color", {1, 0, 0, 0.5}}};
    for (const Field& f : fields)
        EXPECT_EQ(registry.setField(*c, f.name, f.value), "") << f.name;
    auto* s = dynamic_cast<SpriteRenderer*>(c);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->sprite(), nullptr);
    EXPECT_EQ(s->sprite()->name(), "panel");
    EXPECT_EQ(s->drawMode(), SpriteRenderer::DrawMode::Sliced);
    EXPECT_EQ(s->size(), (Vector2{2, 5}));
    EXPECT_EQ(s->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(s->color().a, 0.5f);
    // A name that matches no draw mode has to give a different result from the good values above,
    // so content mistakes can be noticed.
    EXPECT_NE(registry.setField(*c, "drawMode", "Wavy"), "");
    for (const char* type : {"Camera", "PolygonRenderer", "LineRenderer", "TextRenderer"})
        EXPECT_NE(registry.find(type), nullptr) << type;
}

TEST_F(RenderTypesTest, TextIsRasterisedNearItsShownSize) {
    auto* t = GameObject::create("label")->addComponent<TextRenderer>();
    t->setText("Level 12");
    t->setFontSize(1.0f);
    t->setOutline(Color::black(), 0.1f);
    DrawList list;
    list.setPixelSize(0.02f);  // 50 pixels per unit
    t->draw(list);
    // The outline's quad takes vertices 0 to 3, so vertices 4 and 5 below are the fill's first
    // edge. Their x values cancel out when the text is centred.
    ASSERT_EQ(list.runs().size(), 2u);  // outline behind, then the fill
    const Texture* fill = list.runs()[1].texture;
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->height(), 58, 8);  // a 50 pixel font's line height
    EXPECT_GT(fill->width(), fill->height() * 2);
    // The outline's picture has to hold the border around the glyphs as well, which makes it wider
    // than the fill's.
    EXPECT_GT(list.runs()[0].texture->width(), fill->width());
    // Centred on its transform.
    EXPECT_NEAR(list.vertices()[4].x + list.vertices()[5].x, 0.0f, 1e-4f);
    EXPECT_GT(t->worldBounds().size().x, 2.0f);
}

TEST_F(RenderTypesTest, TextPicturesAreDroppedWhenUnused) {
    FontCache::clear();
    ASSERT_NE(FontCache::render("12.5 s", 32, false), nullptr);
    // The same text, size and weight must give the very same picture, so after three requests the
    // cache still holds one entry.
    EXPECT_EQ(FontCache::render("12.5 s", 32, false), FontCache::render("12.5 s", 32, false));
    EXPECT_EQ(FontCache::size(), 1u);
    // Nothing asks for the picture during these frames, so it ages out. The exact limit is left
    // open; 200 frames only has to be past it.
    for (int i = 0; i < 200; ++i)
        FontCache::endFrame();
    EXPECT_EQ(FontCache::size(), 0u);
    EXPECT_EQ(FontCache::render("", 32, false), nullptr);
}

// Sizes are opened from the font bytes read once: every size and weight, new or met again,
// draws at its own height.
TEST_F(RenderTypesTest, TextDrawsAtEverySizeInBothWeights) {
    FontCache::clear();
    for (bool bold : {false, true}) {
        // Starts again for each weight, because regular and bold are only compared with
        // themselves.
        int lastHeight = 0;
        // The repeated 24 covers a size that was met before. It gives an equal height, which is
        // why the check below allows equality.
        for (int px : {8, 13, 24, 24, 40, 61, 96, 150}) {
            const auto picture = FontCache::render("Level 1", px, bold);
            ASSERT_NE(picture, nullptr) << px << (bold ? " bold" : "");
            EXPECT_GE(picture->height(), lastHeight) << px << (bold ? " bold" : "");
            // The allowed difference grows with the size: 8 * 0.25 + 2 = 4 pixels at size 8, but
            // 39.5 at size 150.
            EXPECT_NEAR(picture->height(), FontCache::lineHeight(px, bold), px * 0.25 + 2)
                << px << (bold ? " bold" : "");
            lastHeight = picture->height();
        }
    }
    EXPECT_GT(FontCache::measure("Level 1", 40, true), FontCache::measure("Level 1", 20, true));
}

}  // namespace
}  // namespace engine
