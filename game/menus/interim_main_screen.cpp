/*
 * Builds the whole screen in one pass: settle the last level's reward, lay out the canvas, then
 * add the fader, the audio and the rating prompt. Widgets are stored in the InterimMainPanel's
 * fields as they are made, and Show fills them near the end. That order matters, because Show
 * skips fields that are not set and prints the balance after payment.
 */
#include "game/menus/interim_main_screen.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/assets_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/hub_audio.hpp"
#include "game/menus/interim_main_panel.hpp"
#include "game/menus/rate_popup.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using ui_palette::kAccent;
using ui_palette::kCard;
using ui_palette::kInk;
using ui_palette::kPaper;
using ui_palette::kWarm;
using view_nodes::Label;
using view_nodes::Panel;

constexpr Color kSoft{0.78f, 0.80f, 0.86f, 1.0f};

// As many star slots as the level has star times (three when the table does not say).
int StarSlots(const EndLevelData* record) {
    int slots = 3;
    if (record) {
        if (AssetsManager* a = AssetsManager::Instance().tryGet()) {
            // An unknown level or one without star times keeps the default of three.
            if (const LevelData* d = a->levelDatas.find(record->level); d && !d->times.empty())
                slots = static_cast<int>(d->times.size());
        }
        // Never fewer slots than stars earned: two star times with star = 3 still give three
        // slots.
        slots = std::max(slots, record->star);
    }
    // Six is the most the card is laid out for: 5 * 120 + 100 = 700 units of its 980.
    return std::min(slots, 6);
}

}  // namespace

void InterimMainScreen::build(engine::Scene& scene) {
    // A level left from its pause screen arrives at time scale 0.
    engine::Time::setTimeScale(1.0f);

    // Points at the static record itself and not at a copy, so the paid mark stays with it and
    // building this screen again does not pay twice. Null when no level has left a record.
    EndLevelData* record =
        StickmanManager::endLevelData ? &*StickmanManager::endLevelData : nullptr;
    if (record)
        InterimMainPanel::CreditReward(*record);

    auto* events = GameObject::create("EventSystem", &scene)->addComponent<engine::EventSystem>();

    GameObject* canvas = GameObject::create("Canvas", &scene);
    auto* c = canvas->addComponent<engine::Canvas>();
    c->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    c->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes below are in units of this 1920 by 1080 layout.
    c->setReferenceResolution({1920.0f, 1080.0f});
    engine::RectTransform::of(*canvas);
    auto* bg = view_nodes::Stretch("Background", canvas)->addComponent<Image>();
    bg->setColor(kPaper);
    // The backdrop is only colour and must not take touches.
    bg->setRaycastTarget(false);

    auto* panel = canvas->addComponent<InterimMainPanel>();
    Label(canvas, "Title", "Inkstride", {0, 420}, {1200, 110}, 84, kInk, true);

    // Balance, top right.
    Image* coinBox = Panel(canvas, "Coins", {700, 430}, {360, 100}, kCard);
    Image* coin =
        Panel(coinBox->gameObject(), "Coin Icon", {-120, 0}, {70, 70}, Color::white(), "coin");
    coin->setPreserveAspect(true);
    coin->setRaycastTarget(false);
    panel->txtCoins = Label(coinBox->gameObject(), "Balance", "0", {40, 0}, {240, 80}, 48,
                            Color::white(), true, Text::Anchor::MiddleLeft);

    // The record card.
    Image* card = Panel(canvas, "Record", {0, 30}, {980, 560}, kCard);
    GameObject* r = card->gameObject();
    // Show switches this card off when there is no record, which hides the texts and stars inside
    // it too.
    panel->objRecord = r;
    panel->txtLevel = Label(r, "Level", "", {0, 210}, {900, 90}, 64, Color::white(), true);
    panel->txtResult = Label(r, "Result", "", {0, 130}, {900, 70}, 52, kWarm, true);
    const int slots = StarSlots(record);
    for (int i = 0; i < slots; ++i) {
        // Centres the row for any count: three slots give -120, 0, 120 and four give -180, -60,
        // 60, 180.
        const float x = (static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f) * 120.0f;
        Image* star = Panel(r, "Star", {x, 30}, {100, 100}, kWarm, "star_empty");
        star->setPreserveAspect(true);
        star->setRaycastTarget(false);
        // Pushed from left to right, the order in which Show fills them.
        panel->imgStars.push_back(star);
    }
    panel->txtTime = Label(r, "Time", "", {0, -60}, {900, 60}, 44, Color::white());
    panel->txtBest = Label(r, "Best", "", {0, -120}, {900, 50}, 36, kAccent, true);
    panel->txtReward = Label(r, "Reward", "", {0, -185}, {900, 60}, 44, kWarm, true);
    Label(r, "Reward Note", "Paid into your balance", {0, -240}, {900, 40}, 26, kSoft);

    Image* play = Panel(canvas, "Play Button", {0, -370}, {480, 130}, kAccent);
    auto* b = play->gameObject()->addComponent<Utilities::Components::SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    b->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    b->mLabelText =
        Label(play->gameObject(), "Label", "Play", {0, 0}, {440, 110}, 54, Color::white(), true);
    // Shared by the button and the rating prompt; each looks the panel up when called and does
    // nothing if it is gone.
    engine::Ref<InterimMainPanel> self(panel);
    b->onClick().addListener([self] {
        if (InterimMainPanel* p = self.tryGet())
            p->Play();
    });
    // Must be set before Show, which reaches the button through this field to change its label.
    panel->btnPlay = b;
    HubAudio::bindButton(*b);
    // Gives keys and pads a starting point on the one button of this canvas.
    events->setFirstSelectedGameObject(play->gameObject());

    GameObject* cover = GameObject::create("Screen Fader", &scene);
    auto* fader = cover->addComponent<kit::ScreenFader>();
    // The panel's cover and reveal requests carry this same id, so the two must agree for the
    // fader to answer them.
    fader->setId(panel->faderId);
    cover->addComponent<kit::ScreenFaderRenderer>();

    HubAudio::build(scene);
    // The reward was added at the top, so the balance printed here already includes it.
    panel->Show(record);

    // The rating prompt after the levels that ask for it.
    RatePanel* rate = RatePopup::Build(scene)->Prompt();
    // Refreshes the balance alone and leaves the record card as it is.
    rate->onShowInfo = [self] {
        if (InterimMainPanel* p = self.tryGet())
            p->ShowInfo();
    };
    // Only a win can bring up the prompt; a loss, a pause or a first run without a record skips
    // it.
    if (record && record->endType == EndLevelData::END_TYPE_WIN)
        RatePopup::OpenAfterWin(record->level);
}

}  // namespace game
