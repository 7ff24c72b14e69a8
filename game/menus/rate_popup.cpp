/*
 * Builds the rating prompt in code and decides when it opens. Build creates the canvas, card,
 * stars, buttons and figures, hands them to a RatePanel and leaves that panel hidden. OpenAfterWin
 * then finds the popup through the static instance_ and either opens it or, before the popup's
 * first frame, leaves a flag that onFirstFrame acts on. From there RatePanel runs the prompt, its
 * routine started on the popup.
 */
#include "game/menus/rate_popup.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/menus/hub_audio.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using Utilities::Components::SimpleTextButton;
using view_nodes::Label;
using view_nodes::Panel;

constexpr int kStars = 5;
constexpr int kSortingOrder = 30;

// Makes a tinted panel with a centred label 30 by 20 smaller than the button, and connects the
// hub's button sound. The click handlers are added later by RatePanel::ShowPopup.
SimpleTextButton* MakeButton(GameObject* parent, const char* name, const char* caption,
                             engine::Vector2 at, engine::Vector2 size, Color colour) {
    Image* bg = Panel(parent, name, at, size, colour);
    auto* b = bg->gameObject()->addComponent<SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    b->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    b->colors.disabled = {0.55f, 0.55f, 0.6f, 0.8f};
    b->mLabelText = Label(bg->gameObject(), "Label", caption, {0, 0},
                          size - engine::Vector2{30, 20}, 48, Color::white(), true);
    HubAudio::bindButton(*b);
    return b;
}

}  // namespace

bool RatePopup::ShowsAfterWin(int level) {
    // With a unit of 5, levels 5, 15 and 25 pass. Level 4 gives -1, which the first test rejects,
    // and level 9 gives 4, which is no multiple of 10.
    const int past = level - Config::SHOW_RATE_LEVEL_UNIT;
    return past >= 0 && past % 10 == 0;
}

void RatePopup::onCreate() {
    instance_ = this;
}

void RatePopup::onDestroy() {
    // Clears the reference just if it still points here, so an old popup destroyed late does not
    // wipe out a newer one.
    if (instance_.tryGet() == this)
        instance_.reset();
}

void RatePopup::onFirstFrame() {
    // From now on OpenAfterWin opens directly. A request made earlier is taken up here once, its
    // flag cleared before opening.
    live_ = true;
    if (openOnFirstFrame_) {
        openOnFirstFrame_ = false;
        Open();
    }
}

// The result says that the prompt was started or queued, not that the player has rated. A false
// means the level does not ask, the player has rated, or the scene has no popup.
bool RatePopup::OpenAfterWin(int level) {
    if (!ShowsAfterWin(level) || Config::Rated)
        return false;
    RatePopup* popup = Instance();
    if (!popup) {
        engine::Log::warning("RatePopup: this screen has no rating prompt");
        return false;
    }
    engine::Log::info("RatePopup: asking for a rating after Level {}", level);
    if (popup->live_)
        popup->Open();
    else
        popup->openOnFirstFrame_ = true;
    return true;
}

void RatePopup::Open() {
    if (RatePanel* p = panel.tryGet())
        startRoutine(p->ShowPopup());
}

RatePopup* RatePopup::Build(engine::Scene& scene) {
    GameObject* root = GameObject::create("Rate Popup", &scene);
    auto* popup = root->addComponent<RatePopup>();
    instance_ = popup;  // before its onCreate, so a call in the same build finds it
    GameObject* canvas = view_nodes::OverlayCanvas(root, "Rate Canvas", kSortingOrder);

    GameObject* panelObject = view_nodes::Stretch("RatePanel", canvas);
    auto* panel = panelObject->addComponent<RatePanel>();
    popup->panel = panel;
    // The panel measures this canvas to place the coin effect, so it must be the canvas the prompt
    // is drawn on.
    panel->rectUI = &engine::RectTransform::of(*canvas);

    // Dims the screen behind and takes its touches.
    auto* shade = view_nodes::Stretch("Shade", panelObject)->addComponent<Image>();
    shade->setColor({0.05f, 0.06f, 0.1f, 0.72f});

    GameObject* card =
        Panel(panelObject, "Card", {0, 0}, {1100, 760}, ui_palette::kCard)->gameObject();
    Label(card, "Title", "Enjoying Inkstride?", {0, 290}, {1000, 100}, 72, Color::white(), true);
    Label(card, "Ask", "Tap the stars and tell the store what you think", {0, 210}, {1000, 60}, 36,
          {0.78f, 0.80f, 0.86f, 1.0f});

    GameObject* stars = view_nodes::Node("Stars", card, {0.5f, 0.5f}, {0, 60}, {800, 150});
    panel->starsGroup = &stars->transform();
    for (int i = 0; i < kStars; ++i) {
        // Centres the row with 150 between stars: index 0 gives (0 - 2) * 150 = -300, index 2
        // gives 0 and index 4 gives 300.
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * 150.0f;
        Image* star = Panel(stars, "Star", {x, 0}, {130, 130}, ui_palette::kWarm, "star_empty");
        star->setPreserveAspect(true);
        // A touched star lights itself and those before it.
        auto* b = star->gameObject()->addComponent<Utilities::Components::JustButton>();
        b->setTransition(engine::Selectable::Transition::None);
        HubAudio::bindHybirdButton(*b);
        engine::Ref<RatePanel> ref(panel);
        // The star's number, from 1 to 5, is copied into the listener, so it does not change with
        // the loop variable.
        b->onClick().addListener([ref, n = i + 1] {
            if (RatePanel* p = ref.tryGet())
                p->TouchSetStar(n);
        });
    }

    Image* coinBox = Panel(card, "Coin", {390, -150}, {200, 86}, ui_palette::kWarm);
    GameObject* coin = coinBox->gameObject();
    Image* icon = Panel(coin, "Coin Icon", {-60, 0}, {64, 64}, Color::white(), "coin");
    icon->setPreserveAspect(true);
    // Decoration, kept out of touch handling.
    icon->setRaycastTarget(false);
    Label(coin, "Amount", fmt::format("+{}", Config::RATE_REWARD), {30, 0}, {140, 70}, 40,
          Color::white(), true);
    panel->coin = coin;

    panel->btnSubmit =
        MakeButton(card, "Rate Now", "RATE NOW", {0, -130}, {520, 130}, ui_palette::kAccent);
    panel->btnLater =
        MakeButton(card, "Later", "Later", {0, -280}, {320, 90}, {0.40f, 0.42f, 0.50f, 1.0f});

    // Two figures cheering beside the card, in logical pixels from the bottom left.
    const auto figure = [&](const char* name, float x) {
        GameObject* o = GameObject::create(name, &scene);
        // The figures hang from the popup's root, not from the canvas or the panel, so hiding the
        // panel does not hide them; the panel's onEnable and onDisable do that.
        o->transform().setParent(&root->transform(), false);
        o->transform().setPosition({x, 250, 0});
        auto* model = o->addComponent<skeleton::UISkeleton>();
        model->pixelsPerUnit = 130.0f;
        // One above the canvas, so the figures are drawn over the shade.
        model->setSortingOrder(kSortingOrder + 1);
        o->setActive(false);
        return model;
    };
    panel->modelCharacter1 = figure("Character 1", 250);
    panel->modelCharacter2 = figure("Character 2", 1670);

    // Hidden last, once its parts are in place; ShowPopup switches it on.
    panelObject->setActive(false);
    return popup;
}

}  // namespace game
