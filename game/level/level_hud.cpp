/*
 * Assembles the level's screen around the kit's HUD layout and connects it to one StickmanManager.
 * Three helpers take the layout and the session, create their nodes and store the pointers in the
 * session's fields, so nothing is kept here after the build. An event system and an input manager
 * already in the scene are reused. The session object stays switched off until its fields are
 * filled, and is switched on as the last step.
 */
#include "game/level/level_hud.hpp"
#include "game/level/jump_hint.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/level/jump_hint.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/menu_widgets.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"
#include "kit/hud/hud.hpp"
#include "kit/hud/hud_layout.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/input/touch_button.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using ui_palette::kAccent;
using ui_palette::kCard;
using ui_palette::kInk;
using ui_palette::kWarm;
using Utilities::Components::CustomToggleSlider;
using Utilities::Components::SimpleTextButton;
using view_nodes::Label;
using view_nodes::Node;
using view_nodes::Panel;

constexpr Color kGreen{0.30f, 0.72f, 0.42f, 1.0f};
constexpr Color kRed{0.86f, 0.33f, 0.31f, 1.0f};
// Partly transparent, so the level shows through the timer and magnet boxes.
constexpr Color kBox{0.08f, 0.09f, 0.13f, 0.55f};
constexpr Color kSoftText{0.78f, 0.80f, 0.86f, 1.0f};

// Goes through the roots in order and stops at the first hit, so the earlier root wins when two
// hold the type. Null when none does.
template <class T>
T* FindInScene(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (T* t = root->getComponentInChildren<T>(true))
            return t;
    }
    return nullptr;
}

using menu_widgets::IconButton;
using menu_widgets::Switch;
using menu_widgets::TextButton;

// Fills the session's timer, magnet, level name and pause button fields. The CanvasGroup sits on
// the bar itself, so it governs the timer, the magnet box and the pause button together.
void BuildTopBar(const kit::HudLayout& h, StickmanManager& m) {
    GameObject* root = h.canvas->gameObject();
    GameObject* bar = view_nodes::Stretch("Top Bar", root);
    // Under the pause screen, so its dim covers the bar too.
    bar->transform().setSiblingIndex(h.pauseScreen->transform().siblingIndex());
    m.groupTopBar = bar->addComponent<engine::CanvasGroup>();

    GameObject* timerBox = Node("Timer Box", bar, {0, 1}, {230, -80}, {360, 104});
    auto* timerBg = timerBox->addComponent<Image>();
    timerBg->setSpriteName("panel");
    timerBg->setType(Image::Type::Sliced);
    timerBg->setColor(kBox);
    // The box is only a backdrop: with this off, a touch on it goes on to whatever lies beneath.
    timerBg->setRaycastTarget(false);
    m.txtTimer = Label(timerBox, "Timer", "00:00:00", {0, 0}, {340, 90}, 56, Color::white(), true);

    GameObject* magnet = Node("Magnet Box", bar, {0, 1}, {560, -80}, {270, 104});
    auto* magnetBg = magnet->addComponent<Image>();
    magnetBg->setSpriteName("panel");
    magnetBg->setType(Image::Type::Sliced);
    magnetBg->setColor(kBox);
    magnetBg->setRaycastTarget(false);
    // A warm ring: the magnet's pull around the time left.
    Image* ring = Panel(magnet, "Magnet Icon", {-82, 0}, {64, 64}, kWarm, "circle");
    ring->setRaycastTarget(false);
    // The ring is two discs, the smaller painted over the larger: 30 across inside 64 leaves a
    // band 17 wide.
    Image* hole = Panel(ring->gameObject(), "Hole", {0, 0}, {30, 30}, kCard, "circle");
    hole->setRaycastTarget(false);
    m.txtMagnetTime =
        Label(magnet, "Magnet Time", "00:40", {30, 0}, {170, 80}, 44, Color::white(), true);
    // The session keeps the pointer because the box starts switched off; whatever shows it later
    // needs no search for an inactive object.
    m.objMagnet = magnet;
    magnet->setActive(false);

    m.txtLevelName = h.levelName;

    m.btnPause = IconButton(bar, "Pause Button", "icon_pause", {1, 1}, {-110, -90}, 130,
                            Color::white(), kInk);
    // The session's own pause button takes the kit's place.
    if (h.controls.pause)
        h.controls.pause->gameObject()->setActive(false);
}

// Adds the session's controls to the pause screen the kit has already made. The panel and its
// content are resized first, and the positions below are chosen for that size.
void BuildPauseScreen(const kit::HudLayout& h, StickmanManager& m) {
    RectTransform::of(*h.pausePanel).setSizeDelta({1180, 780});
    m.groupPauseScreen = h.pauseScreen->addComponent<engine::CanvasGroup>();
    GameObject* content = h.pauseContent;
    RectTransform& cr = RectTransform::of(*content);
    cr.setSizeDelta({1100, 600});
    cr.setAnchoredPosition({0, -70});

    // A tap on the dim around the panel closes it; this catcher sits under the panel.
    GameObject* outside = view_nodes::Stretch("Close Outside", h.pauseScreen);
    outside->transform().setAsFirstSibling();
    auto* catcher = outside->addComponent<Image>();
    // Clear, yet still a raycast target, unlike the backdrops in the top bar: this image gives the
    // button an area that can be tapped.
    catcher->setColor(Color::clear());
    auto* black = outside->addComponent<SimpleTextButton>();
    black->mEnabledFX = false;
    black->mPlaySound = false;
    // Invisible: keys and pads must not move the focus onto it.
    black->setNavigable(false);
    m.btnClosePauseBlack = black;

    m.btnClosePause = IconButton(h.pausePanel, "Close Button", "icon_close", {1, 1}, {-70, -70}, 96,
                                 kRed, Color::white());

    // The switches step down by 90, from 240 to -120. A sixth at -210 would run into the wide
    // second skip button at -230.
    m.togSound = Switch(content, "Sound Toggle", "Sound", {-310, 240});
    m.togMusic = Switch(content, "Music Toggle", "Music", {-310, 150});
    m.togVibration = Switch(content, "Vibration Toggle", "Vibration", {-310, 60});
    m.togHUDHeader = Switch(content, "Header Toggle", "Top bar", {-310, -30});
    m.togHUDFooter = Switch(content, "Footer Toggle", "Controls", {-310, -120});

    // This column steps by 130 with buttons 110 high, which leaves 20 between them.
    m.btnHome = TextButton(content, "Home Button", "Home", {280, 230}, {440, 110}, kAccent);
    m.btnRestart =
        TextButton(content, "Restart Button", "Restart", {280, 100}, {440, 110}, kAccent);
    m.btnSkip = TextButton(content, "Skip Button", "Skip", {280, -30}, {440, 110}, kWarm, true);
    Label(content, "Skip Hint", "Watch a video to skip this level", {280, -110}, {520, 44}, 26,
          kSoftText);
    // A second skip button with its own session field, so it has to be wired separately from
    // btnSkip.
    m.btnSkip2 = TextButton(content, "Skip Button 2", "Skip", {0, -230}, {1000, 100}, kGreen, true);
}

// Builds the revive offer complete and then hides it, so the session can show it later without
// creating anything.
void BuildRevivePanel(const kit::HudLayout& h, StickmanManager& m) {
    GameObject* panel = view_nodes::Stretch("Revive Panel", h.canvas->gameObject());
    // Last among the siblings, so it is drawn over what the canvas holds so far, the pause screen
    // included.
    panel->transform().setAsLastSibling();
    auto* dim = panel->addComponent<Image>();
    // This image stays a raycast target, so while the offer is up a touch beside the card stops
    // here and does not reach the controls below.
    dim->setColor({0.0f, 0.0f, 0.0f, 0.7f});
    Image* card = Panel(panel, "Card", {0, 0}, {900, 640}, kCard);
    GameObject* c = card->gameObject();
    Label(c, "Title", "Out of lives", {0, 220}, {800, 100}, 64, Color::white(), true);
    Image* heart = Panel(c, "Heart", {0, 100}, {110, 110}, kRed, "heart");
    heart->setPreserveAspect(true);
    heart->setRaycastTarget(false);
    Label(c, "Hint", "Watch a video to come back here", {0, 10}, {820, 50}, 32, kSoftText);
    m.btnRevive = TextButton(c, "Revive Button", "Revive", {0, -90}, {520, 130}, kGreen, true);
    m.btnRestartRevive = TextButton(c, "Restart Button", "Restart", {0, -235}, {380, 100}, kAccent);
    m.btnCloseRevive =
        IconButton(c, "Close Button", "icon_close", {1, 1}, {-70, -70}, 96, kRed, Color::white());
    m.revivePanel = panel;
    panel->setActive(false);
}

}  // namespace

// Builds in a fixed order: event system choice, kit layout, input manager, session, then the three
// screen parts. The returned session belongs to an object in the scene.
StickmanManager* LevelHud::build(engine::Scene& scene, vcam::VirtualCamera* camera,
                                 bool swapButton) {
    // Looked up before the layout is built, because the options must say whether the layout is to
    // add one of its own.
    engine::EventSystem* existing = FindInScene<engine::EventSystem>(scene);
    kit::HudLayout::Options options;
    options.eventSystem = existing == nullptr;
    const kit::HudLayout h = kit::HudLayout::build(&scene, options);
    engine::EventSystem* events = h.events ? h.events : existing;
    if (h.controls.swap)
        h.controls.swap->gameObject()->setActive(swapButton);
    // In play the arrow keys steer the figure; the session turns focus on while paused.
    if (events)
        events->setSendNavigationEvents(false);

    // Searched after the layout is built, so one that came with it is found too. A manager already
    // present keeps its own player id; only a newly made one is given "Player1".
    kit::InputManager* input = FindInScene<kit::InputManager>(scene);
    if (!input) {
        input = GameObject::create("InputManager", &scene)->addComponent<kit::InputManager>();
        input->setPlayerId("Player1");
    }

    GameObject* o = GameObject::create("StickmanManager", &scene);
    // Wired while off, so it comes on knowing every piece.
    o->setActive(false);
    auto* m = o->addComponent<StickmanManager>();
    m->virtualCamera = camera;
    m->hud = h.hud;
    m->inputManager = input;
    m->eventSystem = events;
    // Passes null through, so a control group the layout lacks becomes a null field in the
    // session.
    auto group = [](GameObject* g) { return g ? g->getComponent<engine::CanvasGroup>() : nullptr; };
    m->groupArrows = group(h.controls.arrows);
    m->groupButtons = group(h.controls.buttons);
    m->groupJoystick = group(h.controls.joystickGroup);
    // The revive panel is built after the other two because it moves itself to the end of the
    // siblings present at that moment.
    BuildTopBar(h, *m);
    BuildPauseScreen(h, *m);
    BuildRevivePanel(h, *m);
    // The hint points at the jump button, so a layout without one gets no hint. The result is not
    // kept: the component lives in the scene, and is null outside the tutorial level.
    if (h.controls.jump)
        JumpHint::addIfTutorialLevel(scene, *h.canvas->gameObject(),
                                     engine::RectTransform::of(*h.controls.jump->gameObject()));
    o->setActive(true);
    return m;
}

}  // namespace game
