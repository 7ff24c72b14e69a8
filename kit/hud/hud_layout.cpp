/*
 * Builds the standard HUD as a tree of objects under one canvas and hands back pointers to its
 * parts. The root is switched off first, then the controls, level name and pause screen are made
 * in drawing order, the Hud is given its pieces, and the root is switched on last. The small
 * helpers each create or fill one object, so build() reads as the layout itself.
 */
#include "kit/hud/hud_layout.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kit/hud/hud.hpp"

namespace kit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

GameObject* child(const char* name, GameObject* parent, Vector2 anchor, Vector2 offset,
                  Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    RectTransform& r = RectTransform::of(*o);
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(offset);
    return o;
}

// Made with placeholder zeros, then pinned to the parent's opposite corners with no margin, so it
// covers the parent at any size.
GameObject* stretched(const char* name, GameObject* parent) {
    GameObject* o = child(name, parent, {0, 0}, {0, 0}, {0, 0});
    RectTransform& r = RectTransform::of(*o);
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsets({0, 0}, {0, 0});
    return o;
}

Text* label(GameObject* o, std::string text, float size, bool bold) {
    auto* t = o->addComponent<Text>();
    t->setText(std::move(text));
    t->setFontSize(size);
    t->setBold(bold);
    t->setColor(Color::white());
    t->setAlignment(Text::Anchor::MiddleCenter);
    // Labels take no touches, so text does not get in the way of what lies beneath it.
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

HudLayout HudLayout::build(engine::Scene* scene, const Options& options) {
    HudLayout h;
    GameObject* root = GameObject::create("HUD", scene);
    // Wired while off, so the Hud's first enable already knows its pieces.
    root->setActive(false);
    h.canvas = root->addComponent<engine::Canvas>();
    h.canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    h.canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    h.canvas->setReferenceResolution({1920.0f, 1080.0f});
    h.canvas->setSortingOrder(options.sortingOrder);
    RectTransform::of(*root);

    h.controls = TouchControls::build(*root, options.controls);

    // Starts empty; the Hud fills it when a LevelNameEvent arrives.
    h.levelName = label(child("Level Name", root, {0.5f, 1.0f}, {0, -70}, {900, 80}), "", 48, true);

    // Last under the canvas: drawn over the controls and catching the touches meant for them.
    h.pauseScreen = stretched("Pause Screen", root);
    auto* dim = h.pauseScreen->addComponent<engine::Image>();
    dim->setColor({0.0f, 0.0f, 0.0f, 0.6f});
    // The panel and its contents hang under the pause screen, so switching that one object shows
    // or hides them all.
    h.pausePanel = child("Pause Panel", h.pauseScreen, {0.5f, 0.5f}, {0, 0}, {760, 620});
    auto* panel = h.pausePanel->addComponent<engine::Image>();
    panel->setSpriteName("panel");
    panel->setType(engine::Image::Type::Sliced);
    panel->setColor({0.16f, 0.18f, 0.25f, 1.0f});
    h.pauseTitle = label(child("Title", h.pausePanel, {0.5f, 1.0f}, {0, -80}, {700, 100}),
                         options.pauseTitle, 64, true);
    h.pauseContent = child("Content", h.pausePanel, {0.5f, 0.5f}, {0, -60}, {680, 420});

    h.hud = root->addComponent<Hud>();
    // This must be set before the Hud's onCreate, which hides the pause screen; with the piece
    // unset, the call would pass it over and leave the screen showing.
    h.hud->setPauseScreen(h.pauseScreen);
    h.hud->setArrows(h.controls.arrows);
    h.hud->setButtons(h.controls.buttons);
    h.hud->setJoystick(h.controls.joystickGroup);
    h.hud->setLevelNameLabel(h.levelName);

    // Created beside the HUD root rather than under it, so switching the HUD off does not switch
    // off the event system.
    if (options.eventSystem)
        h.events =
            GameObject::create("HUD Event System", scene)->addComponent<engine::EventSystem>();
    root->setActive(true);
    return h;
}

}  // namespace kit
