/*
 * Places a hole over a target and stretches four bands from the container's edges to it. The
 * public calls switch the mask on, fetch the part rectangles if that has not happened yet, refresh
 * the container's bounds, place the hole and then size the bands. UI targets are placed by their
 * own position, world targets through a camera's viewport. LayoutBands is the one place that sizes
 * the bands; it runs in these calls and again on every late update, reading the hole's current
 * position and size. The hole can also be given a picture made from a sprite's inverted alpha.
 */
#include "game/utilities/components/holed_layer_mask.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/common/transform_extension.hpp"

namespace Utilities::Components {
namespace {

// The callback is taken by value so that it lives in the coroutine's own frame across the waits; a
// reference could outlive the caller's function. The first run comes on the next frame, not at
// once.
engine::Routine repeatFiveFrames(std::function<void()> again) {
    for (int i = 0; i < 5; ++i) {
        co_await engine::nextFrame();
        again();
    }
}

engine::Vector2 worldToCanvas(engine::Canvas* canvas, engine::Vector3 world,
                              engine::Camera* camera) {
    // Without a camera the main one is used; if that or the canvas is missing too, the result is
    // the canvas centre.
    if (!camera)
        camera = engine::Camera::main();
    if (!camera || !canvas)
        return {0, 0};
    const engine::Vector3 v = camera->worldToViewportPoint(world);
    const engine::Vector2 size = canvas->size();
    // Viewport coordinates run from 0 to 1 from the lower left corner, canvas ones from the
    // centre: on a 1920 by 1080 canvas, (0.75, 0.5) becomes (1440 - 960, 540 - 540) = (480, 0).
    return {v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f};
}

}  // namespace

void HoledLayerMask::describe(engine::TypeBuilder<HoledLayerMask>& t) {
    t.field("rectContainer", &HoledLayerMask::rectContainer)
        .field("imgHole", &HoledLayerMask::imgHole)
        .field("imgLeft", &HoledLayerMask::imgLeft)
        .field("imgRight", &HoledLayerMask::imgRight)
        .field("imgTop", &HoledLayerMask::imgTop)
        .field("imgBot", &HoledLayerMask::imgBot)
        .field("testTarget", &HoledLayerMask::testTarget, "a target to try the mask on")
        .method("Active", &HoledLayerMask::Active)
        .method("Lock", &HoledLayerMask::Lock)
        .method("FocusTestTarget", &HoledLayerMask::FocusTestTarget)
        .method("ClearSpriteMask", &HoledLayerMask::ClearSpriteMask);
}

// Runs on enable, and also from the placing calls while mRectHole is empty. A missing image leaves
// its rectangle empty, and the other methods skip it.
void HoledLayerMask::TakeParts() {
    auto rectOf = [](const engine::Ref<engine::Image>& img) -> engine::RectTransform* {
        engine::Image* i = img.tryGet();
        return i ? &i->rectTransform() : nullptr;
    };
    mRectHole = rectOf(imgHole);
    mRectBorderLeft = rectOf(imgLeft);
    mRectBorderRight = rectOf(imgRight);
    mRectBorderTop = rectOf(imgTop);
    mRectBorderBot = rectOf(imgBot);
}

// Without a container the last bounds stay in use.
void HoledLayerMask::RefreshBounds() {
    if (engine::RectTransform* c = rectContainer.tryGet())
        mBounds = Common::TransformExtension::Bounds(*c);
}

void HoledLayerMask::onEnable() {
    TakeParts();
    RefreshBounds();
    // Each band grows away from the hole.
    const std::pair<engine::Ref<engine::RectTransform>*, engine::Vector2> pivots[] = {
        {&mRectBorderTop, {0.5f, 1.0f}},
        {&mRectBorderBot, {0.5f, 0.0f}},
        {&mRectBorderLeft, {0.0f, 0.5f}},
        {&mRectBorderRight, {1.0f, 0.5f}},
    };
    // Each pivot sits on the band's outer side, so changing a size leaves the container's edge
    // covered and moves only the side that faces the hole. LayoutBands relies on this: it sets
    // sizes and, apart from the side bands' height, no positions.
    for (const auto& [rect, pivot] : pivots) {
        if (engine::RectTransform* r = rect->tryGet())
            r->setPivot(pivot);
    }
}

// Repeated every frame because GetHoleTransform hands the hole out, and other code may move or
// resize it between the calls made here.
void HoledLayerMask::onLateUpdate() {
    LayoutBands();
}

void HoledLayerMask::LayoutBands() {
    engine::RectTransform* hole = mRectHole.tryGet();
    if (!hole)
        return;
    engine::RectTransform* target = mCurrentTarget.tryGet();
    // The target's own scale is applied here since its size does not include it. While mTweening
    // is set this step is skipped, so that whoever animates the hole's size is not overruled.
    if (target && !mTweening) {
        const engine::Vector3 scale = target->gameObject()->transform().localScale();
        const engine::Vector2 size = target->size();
        hole->setSizeDelta({size.x * scale.x, size.y * scale.y});
    }
    const engine::Vector2 h = hole->anchoredPosition();
    const engine::Vector2 hs = hole->size();
    const engine::Vector3 lo = mBounds.min();
    const engine::Vector3 hi = mBounds.max();
    const float width = mBounds.size().x;
    auto size = [](engine::Ref<engine::RectTransform>& r, engine::Vector2 s) {
        // A hole reaching past the container would give a negative size: with the left edge at
        // -960, a hole 200 wide centred at x -900 yields -40, which becomes 0.
        if (engine::RectTransform* rect = r.tryGet())
            rect->setSizeDelta({std::max(0.0f, s.x), std::max(0.0f, s.y)});
    };
    // The hole's anchored position is taken as its centre, in the same coordinates as the bounds.
    // With a container 1920 by 1080 around the origin and a hole of 200 by 100 at (100, 50), left
    // is 960 and right 760, top 440 and bottom 540; with the hole they add up to the full width
    // and height.
    size(mRectBorderLeft, {h.x - hs.x / 2.0f - lo.x, hs.y});
    size(mRectBorderRight, {hi.x - (h.x + hs.x / 2.0f), hs.y});
    size(mRectBorderTop, {width, hi.y - (h.y + hs.y / 2.0f)});
    size(mRectBorderBot, {width, h.y - hs.y / 2.0f - lo.y});
    // The side bands are only as high as the hole, so they have to follow it up and down; the top
    // and bottom bands span the full width and cover the corners.
    for (auto* band : {&mRectBorderLeft, &mRectBorderRight}) {
        if (engine::RectTransform* r = band->tryGet())
            r->setAnchoredPosition({r->anchoredPosition().x, h.y});
    }
}

void HoledLayerMask::Active(bool pValue) {
    gameObject()->setActive(pValue);
    setEnabled(pValue);
}

void HoledLayerMask::SetColor(engine::Color pColor) {
    for (auto* band : {&imgLeft, &imgRight, &imgTop, &imgBot}) {
        if (engine::Image* i = band->tryGet())
            i->setColor(pColor);
    }
}

void HoledLayerMask::SetHoleTouches(bool catches) {
    if (engine::Image* i = imgHole.tryGet())
        i->setRaycastTarget(catches);
}

void HoledLayerMask::Repeat(std::function<void()> again) {
    // An inactive parent can keep the object inactive even after Active(true); the repeats are
    // then dropped, while the placement already made stands.
    if (gameObject()->activeInHierarchy())
        startRoutine(repeatFiveFrames(std::move(again)));
}

void HoledLayerMask::Lock(bool pPostChecking) {
    Active(true);
    if (!mRectHole)
        TakeParts();
    RefreshBounds();
    // Must come before LayoutBands, which would otherwise give the hole the old target's size
    // again.
    mCurrentTarget.reset();
    if (engine::RectTransform* hole = mRectHole.tryGet()) {
        hole->gameObject()->transform().setPosition({0, 0, 0});
        // With an empty hole at the centre the side bands have no height, and the top and bottom
        // bands meet in the middle, 540 each in a container 1080 high.
        hole->setSizeDelta({0, 0});
        hole->setAnchoredPosition({0, 0});
    }
    SetHoleTouches(false);
    LayoutBands();
    // The repeat passes false; with true every repeated call would start five more.
    if (pPostChecking)
        Repeat([this] { Lock(false); });
}

void HoledLayerMask::PlaceOnUi(engine::RectTransform& pTarget) {
    engine::RectTransform* hole = mRectHole.tryGet();
    if (!hole)
        return;
    // Remembered so that later frames keep matching the hole to this target's size.
    mCurrentTarget = &pTarget;
    hole->gameObject()->transform().setPosition(pTarget.position());
    const engine::Vector2 size = pTarget.size();
    hole->setSizeDelta(size);
    // From the target's pivot to its centre.
    const engine::Vector2 p = hole->anchoredPosition();
    const engine::Vector2 pivot = pTarget.pivot();
    // The position is read after the hole was moved onto the target. For a target of 200 by 100
    // with pivot (0, 0) and a hole at (50, 20), the result is (150, 70); a pivot of (0.5, 0.5)
    // changes nothing.
    hole->setAnchoredPosition(
        {p.x - size.x * pivot.x + size.x / 2.0f, p.y - size.y * pivot.y + size.y / 2.0f});
    LayoutBands();
}

void HoledLayerMask::FocusToTargetImmediately(engine::RectTransform* pTarget, bool pPostChecking) {
    Active(true);
    if (!mRectHole)
        TakeParts();
    RefreshBounds();
    // A null target still switches the mask on, with the hole left as it was.
    if (!pTarget)
        return;
    PlaceOnUi(*pTarget);
    SetHoleTouches(false);
    if (pPostChecking) {
        // The lambda runs on later frames, so it keeps a Ref and asks it again each time instead
        // of holding a raw pointer. The repeats also pick up a target that moves during those five
        // frames.
        engine::Ref<engine::RectTransform> target(pTarget);
        Repeat([this, target] { FocusToTargetImmediately(target.tryGet(), false); });
    }
}

void HoledLayerMask::FocusToTarget(engine::RectTransform* pTarget, float /*pTime*/) {
    Active(true);
    if (!mRectHole)
        TakeParts();
    RefreshBounds();
    if (pTarget)
        PlaceOnUi(*pTarget);
}

// The common end of the world-space overloads, which differ only in how they find the point and
// the size. The point is converted once, so a target or camera that moves later needs a new call.
void HoledLayerMask::PlaceAtWorldPoint(engine::Vector3 world, engine::Canvas* canvas,
                                       engine::Camera* camera, engine::Vector2 size) {
    Active(true);
    if (!mRectHole)
        TakeParts();
    RefreshBounds();
    engine::RectTransform* hole = mRectHole.tryGet();
    if (!hole)
        return;
    const engine::Vector2 at = worldToCanvas(canvas, world, camera);
    hole->gameObject()->transform().setLocalPosition({at.x, at.y, 0.0f});
    hole->setSizeDelta(size);
    SetHoleTouches(false);
    LayoutBands();
}

void HoledLayerMask::FocusToTargetImmediately(engine::SpriteRenderer* pTarget,
                                              engine::Canvas* pMainCanvas,
                                              engine::Camera* pWorldCamera,
                                              engine::Vector2 pOFfset) {
    // Returns before anything is switched on, so a missing target or sprite leaves the mask in its
    // present state.
    if (!pTarget || !pTarget->sprite())
        return;
    const engine::Transform& t = pTarget->gameObject()->transform();
    const engine::Vector3 scale = t.lossyScale();
    const engine::Vector2 size = pTarget->sprite()->size();
    // A sprite of 1.5 by 1 world units at scale 2 with an offset of 20 gives a hole of 320 by 220.
    PlaceAtWorldPoint(
        t.position(), pMainCanvas, pWorldCamera,
        {scale.x * size.x * 100.0f + pOFfset.x, scale.y * size.y * 100.0f + pOFfset.y});
}

void HoledLayerMask::FocusToTargetImmediately(engine::RectTransform* pTarget,
                                              engine::Canvas* pMainCanvas,
                                              engine::Camera* pWorldCamera,
                                              engine::Vector2 pOFfset) {
    if (!pTarget)
        return;
    const engine::Transform& t = pTarget->gameObject()->transform();
    const engine::Vector3 scale = t.lossyScale();
    PlaceAtWorldPoint(t.position(), pMainCanvas, pWorldCamera,
                      {scale.x + pOFfset.x, scale.y + pOFfset.y});
}

void HoledLayerMask::FocusToTargetImmediately(engine::SpriteRenderer* pTarget,
                                              engine::Vector3 posTarget,
                                              engine::Canvas* pMainCanvas,
                                              engine::Camera* pWorldCamera,
                                              engine::Vector2 pOFfset) {
    if (pTarget && pTarget->sprite()) {
        FocusToTargetImmediately(pTarget, pMainCanvas, pWorldCamera, pOFfset);
        return;
    }
    // With no sprite to measure, pOFfset is the whole size, not an addition to one.
    PlaceAtWorldPoint(posTarget, pMainCanvas, pWorldCamera, pOFfset);
}

void HoledLayerMask::ClearSpriteMask() {
    mHoleSprite.reset();
    if (engine::Image* hole = imgHole.tryGet()) {
        hole->setSprite(nullptr);
        // The clear colour keeps the hole see-through once it has no picture.
        hole->setColor(engine::Color::clear());
    }
}

void HoledLayerMask::CreateHoleFromSprite(const engine::Sprite* spriteToClone) {
    engine::Image* hole = imgHole.tryGet();
    if (!hole)
        return;
    // Every failure ends in the same state as ClearSpriteMask, so a picture from an earlier sprite
    // never stays behind.
    auto fail = [this, hole](std::string_view why) {
        engine::Log::error("{}: the hole cannot take the shape of the sprite: {}",
                           gameObject()->name(), why);
        mHoleSprite.reset();
        hole->setSprite(nullptr);
        hole->setColor(engine::Color::clear());
    };
    if (!spriteToClone || !spriteToClone->texture())
        return fail("no sprite or no texture");
    const engine::Vector2 worldSize = spriteToClone->size();
    // World units times pixels per unit gives pixels: 2 units at 100 make 200. The block read
    // below starts at the corner of the sprite's own rectangle, since its texture may hold other
    // pictures as well.
    const int w = static_cast<int>(worldSize.x * spriteToClone->pixelsPerUnit());
    const int h = static_cast<int>(worldSize.y * spriteToClone->pixelsPerUnit());
    const engine::PixelRect source = spriteToClone->rect();
    if (w <= 0 || h <= 0)
        return fail("the sprite has no pixels");
    const std::optional<std::vector<engine::Color32>> pixels =
        spriteToClone->texture()->getPixels({source.x, source.y, w, h});
    if (!pixels)
        return fail("its texture cannot be read");
    std::vector<engine::Color32> inverted(pixels->size());
    // The alpha is inverted as a yes or no: any value above 0, even 1, becomes fully transparent,
    // and only 0 becomes opaque. Soft edges therefore turn hard.
    for (std::size_t i = 0; i < pixels->size(); ++i)
        inverted[i] = (*pixels)[i].a != 0 ? engine::Color32{255, 255, 255, 0}
                                          : engine::Color32{255, 255, 255, 255};
    auto texture = engine::Texture::create(w, h, gameObject()->name() + " hole");
    if (!texture->setPixels({0, 0, w, h}, inverted))
        return fail("the new texture refused the pixels");
    // The pivot, pixels per unit and border are carried over so that the new sprite has the
    // proportions and slicing of the source.
    mHoleSprite = engine::Sprite::create(texture, {0, 0, w, h}, spriteToClone->pivot(),
                                         spriteToClone->pixelsPerUnit(), spriteToClone->border());
    hole->setSprite(mHoleSprite);
    engine::Image* left = imgLeft.tryGet();
    // Taken from the left band so that the hole's dark part matches its surroundings. SetColor
    // does not reach the hole, so a colour set afterwards changes the bands alone.
    hole->setColor(left ? left->color() : engine::Color{0, 0, 0, 0.7f});
    const engine::SpriteBorder none{};
    // A sprite with a border is drawn sliced, which keeps its corners undistorted when the hole
    // takes another size.
    hole->setType(spriteToClone->border() == none ? engine::Image::Type::Simple
                                                  : engine::Image::Type::Sliced);
}

}  // namespace Utilities::Components
