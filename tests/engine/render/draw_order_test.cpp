#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "engine/render/text_renderer.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/render/recording_device.hpp"

namespace engine {
namespace {

class DrawOrderTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Screen::setSize(1920, 1080);
        GameObject* c = GameObject::create("Camera");
        c->transform().setPosition({0, 0, -10});
        camera = c->addComponent<Camera>();
    }
    // A small square whose colour's red channel names it.
    PolygonRenderer* square(int id, int layer, int order, float z, Vector2 at = {}) {
        GameObject* go = GameObject::create("square " + std::to_string(id));
        go->transform().setPosition({at.x, at.y, z});
        auto* p = go->addComponent<PolygonRenderer>();
        p->setPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        p->setColor({static_cast<float>(id) / 255.0f, 0, 0, 1});
        p->setSortingLayer(layer);
        p->setSortingOrder(order);
        return p;
    }
    // Renderer ids in the order their solid triangles reached the device.
    std::vector<int> drawnIds() const {
        std::vector<int> out;
        for (Color32 c : device.triangleColors()) {
            if (c.a == 255 && (out.empty() || out.back() != c.r))
                out.push_back(c.r);
        }
        return out;
    }

    test::RecordingDevice device;
    RenderSystem system{app, device};
    Camera* camera = nullptr;
};

TEST_F(DrawOrderTest, LayerThenOrderThenFarToNear) {
    square(1, 0, 0, 0.0f);
    square(2, 0, 0, 5.0f);    // farther: before 1
    square(3, 0, -1, 0.0f);   // lower order: before both
    square(4, -2, 9, -5.0f);  // lower layer: first of all
    square(5, 1, -9, 50.0f);  // higher layer: last, whatever its z
    square(6, 0, 0, 0.0f);    // same key as 1: after it, in creation order
    frame();
    EXPECT_EQ(drawnIds(), (std::vector<int>{4, 3, 2, 1, 6, 5}));
}

TEST_F(DrawOrderTest, MovingTowardTheCameraDrawsInFront) {
    square(1, 0, 0, 0.0f);
    PolygonRenderer* b = square(2, 0, 0, 0.0f);
    frame();
    EXPECT_EQ(drawnIds(), (std::vector<int>{1, 2}));
    square(3, 0, 0, 0.0f);
    b->transform().setPosition({0, 0, -0.1f});
    frame();
    EXPECT_EQ(drawnIds(), (std::vector<int>{1, 3, 2}));
}

TEST_F(DrawOrderTest, OffAndOutOfViewRenderersAreSkipped) {
    PolygonRenderer* off = square(1, 0, 0, 0);
    PolygonRenderer* away = square(2, 0, 0, 0, {100, 0});
    PolygonRenderer* shown = square(3, 0, 0, 0);
    PolygonRenderer* hiddenObject = square(4, 0, 0, 0);
    off->setEnabled(false);
    hiddenObject->gameObject()->setActive(false);
    frame();
    EXPECT_EQ(drawnIds(), (std::vector<int>{3}));
    EXPECT_FALSE(away->isVisible());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(system.stats().culled, 1);
}

TEST_F(DrawOrderTest, EqualKeysGroupByTextureToBatch) {
    // Plain shapes and text pictures alternate at one key: two calls, not one per renderer.
    auto other = Texture::create(4, 4);
    for (int i = 0; i < 6; ++i) {
        if (i % 2) {
            square(1, 0, 0, 0);
        } else {
            auto* s = GameObject::create("s")->addComponent<SpriteRenderer>();
            s->setSprite(Sprite::create(other, {0, 0, 4, 4}));
        }
    }
    frame();
    EXPECT_EQ(device.drawCalls(), 2);
}

TEST_F(DrawOrderTest, TextDrawsItsOutlineUnderTheFillOneTexelPerPixel) {
    // Orthographic size 5 on 1080 rows: 0.47 units tall shows 50.76 pixels tall, drawn from a
    // picture 51 pixels tall with a 5 pixel outline.
    struct Case {
        const char* what;
        bool outlineMadeFirst;  // the outline's picture is the older texture
    };
    const Case cases[] = {{"fresh pictures", false}, {"outline made first", true}};
    const Color32 ink{20, 20, 30, 255}, fill{255, 255, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontCache::clear();
        if (c.outlineMadeFirst) {
            ASSERT_TRUE(FontCache::render("Level 1", 51, true, 5));
        }
        auto* text = GameObject::create("Title")->addComponent<TextRenderer>();
        text->transform().setPosition({0.37f, 0.21f, 0});
        text->setText("Level 1");
        text->setBold(true);
        text->setFontSize(0.47f);
        text->setColor(fill.toColor());
        text->setOutline(ink.toColor(), 0.05f);
        frame();
        int outlineCall = -1, fillCall = -1;
        for (std::size_t i = 0; i < device.calls.size(); ++i) {
            const auto& call = device.calls[i];
            if (call.vertices.empty())
                continue;
            if (call.vertices[0].color == ink)
                outlineCall = static_cast<int>(i);
            if (call.vertices[0].color == fill) {
                fillCall = static_cast<int>(i);
                // Corners 0 and 1 are the bottom edge, 1 and 2 the right one.
                const auto& v = call.vertices;
                EXPECT_NEAR(v[1].x - v[0].x, static_cast<float>(call.texture->width()), 1e-2f);
                EXPECT_NEAR(v[1].y - v[2].y, static_cast<float>(call.texture->height()), 1e-2f);
            }
        }
        ASSERT_GE(outlineCall, 0);
        ASSERT_GE(fillCall, 0);
        EXPECT_LT(outlineCall, fillCall);
        GameObject::destroy(text->gameObject());
    }
}

TEST_F(DrawOrderTest, SpritesOfOneAtlasShareOneCall) {
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::create("coin");
        go->transform().setPosition({static_cast<float>(i % 10) - 5, 0, 0});
        auto* s = go->addComponent<SpriteRenderer>();
        s->setSpriteName(i % 2 ? "coin" : "heart");
    }
    square(1, 0, 0, 0);  // plain shapes use the atlas too
    frame();
    EXPECT_EQ(device.drawCalls(), 1);
    EXPECT_EQ(device.calls[0].texture, Sprites::plainTexture());
}

TEST_F(DrawOrderTest, BackgroundComesFromTheMainCamera) {
    camera->setGradient({1, 0, 0, 1}, {0, 0, 1, 1});
    frame();
    EXPECT_EQ(device.clearTop, (Color{1, 0, 0, 1}));
    EXPECT_EQ(device.clearBottom, (Color{0, 0, 1, 1}));
    camera->setEnabled(false);
    frame();
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(DrawOrderTest, ProjectsWorldUnitsToTargetPixels) {
    // Orthographic size 5 on 1080 rows: 108 pixels per unit, y down from the top.
    square(1, 0, 0, 0, {1, 1});
    frame();
    ASSERT_EQ(device.calls.size(), 1u);
    const DrawVertex& first = device.calls[0].vertices[0];  // the local (0, 0) corner
    EXPECT_NEAR(first.x, 960.0f + 108.0f, 0.01f);
    EXPECT_NEAR(first.y, 540.0f - 108.0f, 0.01f);
}

TEST_F(DrawOrderTest, PerspectiveShrinksFartherThings) {
    camera->setOrthographic(false);
    struct Case {
        float z;
        float pixelsPerUnit;  // 540 / (tan 30 deg x depth)
    };
    const Case cases[] = {{0.0f, 93.53f}, {10.0f, 46.77f}};
    for (const Case& c : cases) {
        PolygonRenderer* p = square(1, 0, 0, c.z, {1, 0});
        frame();
        ASSERT_EQ(device.calls.size(), 1u);
        EXPECT_NEAR(device.calls[0].vertices[0].x - 960.0f, c.pixelsPerUnit, 0.05f) << c.z;
        GameObject::destroy(p->gameObject());
    }
}

TEST_F(DrawOrderTest, ScreenSpaceRenderersDrawOverTheWorldInPixels) {
    PolygonRenderer* overlay = square(1, -100, 0, 0, {100, 100});
    overlay->setScreenSpace(true);
    overlay->setPoints({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    square(2, 100, 0, 0);
    frame();
    // The world's highest layer still comes first: the overlay is a pass of its own.
    EXPECT_EQ(drawnIds(), (std::vector<int>{2, 1}));
    const DrawVertex& corner = device.calls.back().vertices[0];
    EXPECT_NEAR(corner.x, 100.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 1080.0f - 100.0f, 1e-3f);
    // Without a camera the world is gone and the overlay stays.
    camera->setEnabled(false);
    frame();
    EXPECT_EQ(drawnIds(), (std::vector<int>{1}));
}

TEST_F(DrawOrderTest, DebugLinesShowOnlyWhileSwitchedOn) {
    auto lineTriangles = [&] {
        int n = 0;
        for (Color32 c : device.triangleColors())
            n += c == Color32{0, 255, 0, 255};
        return n;
    };
    DebugDraw::line({0, 0, 0}, {1, 1, 0}, Color::green());
    frame();
    EXPECT_EQ(lineTriangles(), 0);
    system.setDebugLines(true);
    DebugDraw::line({0, 0, 0}, {1, 1, 0}, Color::green());
    DebugDraw::line({0, 0, 0}, {-1, 1, 0}, Color::green(), 0.5f);
    frame();
    EXPECT_EQ(lineTriangles(), 4);
    frame();  // the one-frame line is gone, the timed one stays
    EXPECT_EQ(lineTriangles(), 2);
    frames(2, 0.3);
    EXPECT_EQ(lineTriangles(), 0);
    system.toggleDebugLines();
    EXPECT_FALSE(DebugDraw::enabled());
}

}  // namespace
}  // namespace engine
