/*
 * Runs the rating prompt from showing to paying. ShowPopup resets the widgets, wires the two
 * buttons and lights the stars. TouchRateNow saves the rated flag and starts ReviewFlow, which
 * requests a review from the store service, launches it and on success posts TouchLater.
 * TouchLater closes the panel whether it was pressed or posted, and Config::Rated decides there
 * whether the reward is paid. Effects outside the panel go through the host's callbacks, each of
 * which may be left empty.
 */
#include "game/menus/rate_panel.hpp"

#include <fmt/format.h>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/service_hub.hpp"
#include "packages/tween/tweens.hpp"
#include "services/review/review_service.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.tryGet())
        g->setActive(on);
}

// The figures are separate objects, so the panel switches them along with itself in onEnable and
// onDisable. Hiding one also clears its animation state.
void ShowModel(const engine::Ref<skeleton::UISkeleton>& model, bool on) {
    if (skeleton::UISkeleton* m = model.tryGet()) {
        m->gameObject()->setActive(on);
        if (!on)
            m->clearState();
    }
}

// The figure in the player's skin, looping its victory.
void PlayVictory(const engine::Ref<skeleton::UISkeleton>& model, const char* animation) {
    skeleton::UISkeleton* m = model.tryGet();
    if (!m)
        return;
    // A skin is applied just when the model has no skeleton yet. An unknown current skin falls
    // back to skin 0; if that is absent too, the figure is left without an animation.
    if (!m->skeleton()) {
        AssetsManager* assets = AssetsManager::Instance().tryGet();
        const SkinData* skin = assets ? assets->skinDatas.find(Config::currentSkin) : nullptr;
        if (!skin && assets)
            skin = assets->skinDatas.find(0);
        if (!skin)
            return;
        assets->SetSkeletonSkin(*skin, *m);
    }
    m->setAnimation(0, animation, true);
}

}  // namespace

// Reads the stars afresh from the group, in child order, and passes over children without an
// Image. A missing group gives an empty list, so the loops over it do nothing.
std::vector<engine::Image*> RatePanel::Stars() const {
    std::vector<engine::Image*> out;
    if (engine::Transform* group = starsGroup.tryGet()) {
        for (int i = 0; i < group->childCount(); ++i) {
            if (auto* img = group->child(i)->gameObject()->getComponent<engine::Image>())
                out.push_back(img);
        }
    }
    return out;
}

void RatePanel::ResetPopup() {
    for (engine::Image* star : Stars())
        star->setSpriteName(starStatus[0]);
}

// A player who has rated leaves before anything is touched. Otherwise the panel is switched on and
// set up at once, and the routine then stays alive for the delayed later button.
engine::Routine RatePanel::ShowPopup() {
    if (Config::Rated)
        co_return;
    ResetPopup();
    gameObject()->setActive(true);
    auto* submit = btnSubmit.tryGet();
    auto* later = btnLater.tryGet();
    if (later)
        later->gameObject()->setActive(false);
    SetActive(lockGroup, true);
    if (submit)
        submit->setInteractable(false);

    engine::Ref<RatePanel> self(this);
    if (submit) {
        // This routine can run more than once on the same panel, from the host and from
        // onFirstFrame, so old listeners are dropped first; otherwise one press would call the
        // handler several times.
        submit->onClick().removeAllListeners();
        submit->onClick().addListener([self] {
            if (RatePanel* p = self.tryGet())
                p->TouchRateNow();
        });
    }
    if (later) {
        later->onClick().removeAllListeners();
        later->onClick().addListener([self] {
            if (RatePanel* p = self.tryGet())
                p->TouchLater();
        });
    }
    // Starts with five stars lit. This call also makes the submit button usable again and can
    // bring up the coin.
    TouchSetStar(5);
    // Keys and pads press the prompt, not what lies under it.
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        engine::GameObject* selected = events->selectedGameObject();
        // A selection already inside the panel is not remembered. Without this test a second run
        // would record the prompt's own button and hand focus back to a hidden object on closing.
        if (!selected || !selected->transform().isChildOf(&gameObject()->transform()))
            focusBefore_ = selected;
        if (submit)
            events->setSelectedGameObject(submit->gameObject());
    }
    co_await engine::waitSeconds(kLaterDelay);
    // The button is looked up again after the wait, since it may have been destroyed meanwhile.
    if (auto* l = btnLater.tryGet())
        l->gameObject()->setActive(true);
}

void RatePanel::onFirstFrame() {
    // The panel's first showing runs the show routine on itself too; the coin then waits for a
    // touched star.
    startRoutine(ShowPopup());
    rate = 0;
    if (engine::GameObject* c = coin.tryGet()) {
        // The small scale is the start of the growing tween that TouchSetStar sets off when it
        // shows the coin.
        c->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        c->setActive(false);
    }
    PlayVictory(modelCharacter1, "victory0");
    PlayVictory(modelCharacter2, "victory4");
}

void RatePanel::onEnable() {
    ShowModel(modelCharacter1, true);
    ShowModel(modelCharacter2, true);
    if (onShowChildPanel)
        onShowChildPanel();
}

void RatePanel::onDisable() {
    ShowModel(modelCharacter1, false);
    ShowModel(modelCharacter2, false);
}

void RatePanel::onDestroy() {
    if (auto* submit = btnSubmit.tryGet())
        submit->onClick().removeAllListeners();
}

// Lights the first _rate stars and puts out the rest; a count above the number of stars is cut to
// that number. Three of five lights indexes 0 to 2.
void RatePanel::TouchSetStar(int _rate) {
    if (auto* submit = btnSubmit.tryGet())
        submit->setInteractable(true);
    engine::GameObject* c = coin.tryGet();
    // The looping tweens start just when the coin goes from hidden to shown, so further star
    // touches do not stack new ones on it. With no reward set the coin stays hidden.
    if (c && !c->activeSelf() && Config::RATE_REWARD > 0) {
        c->setActive(true);
        if (auto* text = c->getComponentInChildren<engine::Text>())
            text->setText(fmt::format("+{}", Config::RATE_REWARD));
        tween::scale(c->transform(), 1.0f, 1.0f).setLoops(-1, tween::LoopType::Restart);
        tween::moveLocal(c->transform(),
                         c->transform().localPosition() + engine::Vector3{50, 50, 0}, 1.0f)
            .setLoops(-1, tween::LoopType::Restart);
    }
    ResetPopup();
    const std::vector<engine::Image*> stars = Stars();
    for (int i = 0; i < _rate && i < static_cast<int>(stars.size()); ++i) {
        engine::Image* star = stars[static_cast<std::size_t>(i)];
        star->setSpriteName(starStatus[1]);
        engine::Transform& t = star->gameObject()->transform();
        // Finishes a punch still running from an earlier touch, so the new one starts from its end
        // state instead of adding to a half-turned star.
        tween::complete(t);
        engine::Ref<engine::Transform> ref(&t);
        // The callback sets the rotation back to zero so no tilt is left over, and its Ref covers
        // a star destroyed before the tween ends.
        tween::punchRotation(t, {0, 0, engine::Random::range(-15.0f, 15.0f)}, 1.0f, 5, 1.0f)
            .onComplete([ref] {
                if (engine::Transform* s = ref.tryGet())
                    s->setLocalEulerAngles({0, 0, 0});
            });
    }
    rate = _rate;
}

void RatePanel::TouchRateNow() {
    Config::Rated = true;
    // The flag is saved before the store is asked, so it holds even if the game is closed during
    // the review. A repeated press saves again, but ShowMarketLink ignores it while a flow is
    // running.
    Config::SaveGame();
    if (AnalyticsManager* a = AnalyticsManager::Instance().tryGet())
        a->LogRateStar(5);
    engine::Log::info("RatePanel: rated; opening the store's review");
    ShowMarketLink();
}

void RatePanel::ShowMarketLink() {
    if (reviewing_)
        return;
    startRoutine(ReviewFlow());
}

// Requests the review and launches it, waiting for each task in turn. reviewing_ is true from the
// request until either the request fails or the launch ends, and every such exit clears it so that
// another attempt can start.
engine::Routine RatePanel::ReviewFlow() {
    services::ReviewService* store = ServiceHub::review();
    if (!store) {
        engine::Log::warning("RatePanel: no store review service");
        co_return;
    }
    reviewing_ = true;
    services::Task<services::ReviewInfo> request = store->requestReviewFlow();
    // Named waits: GCC 12 destroys a temporary that holds captures twice in a co_await.
    const engine::RoutineWait requested =
        engine::waitUntil([request] { return !request.isPending(); });
    co_await requested;
    if (!request.isCompleted()) {
        engine::Log::warning("RatePanel: review request failed: {}", request.error());
        reviewing_ = false;
        co_return;
    }
    // The info is kept in a member while the launch runs and is dropped as soon as that has ended,
    // whatever the outcome.
    playReviewInfo = request.result();
    services::Task<> flow = store->launchReviewFlow(*playReviewInfo);
    const engine::RoutineWait launched = engine::waitUntil([flow] { return !flow.isPending(); });
    co_await launched;
    playReviewInfo.reset();
    reviewing_ = false;
    if (flow.isCompleted()) {
        // Closing switches this routine's object off; close once the routine is over.
        engine::Ref<RatePanel> self(this);
        engine::Application::current().mainThread().post([self] {
            if (RatePanel* p = self.tryGet())
                p->TouchLater();
        });
    } else {
        engine::Log::warning("RatePanel: review flow failed: {}", flow.error());
    }
}

// Closes the prompt. For a rated game it first starts the coin effect, then adds and saves the
// reward and lets the host refresh its display; otherwise nothing is paid.
void RatePanel::TouchLater() {
    if (Config::Rated) {
        if (Config::RATE_REWARD > 0) {
            engine::GameObject* c = coin.tryGet();
            if (c && onPlayCoinFX) {
                // Without a main camera the effect plays at the origin, the middle of the screen.
                engine::Vector2 at{};
                if (engine::Camera* cam = engine::Camera::main()) {
                    const engine::Vector3 v = cam->worldToViewportPoint(c->transform().position());
                    engine::Vector2 size{1920, 1080};
                    if (engine::RectTransform* r = rectUI.tryGet())
                        size = r->rect().size();
                    // Turns a viewport position, 0 to 1 from the bottom left, into an offset from
                    // the centre. On 1920 by 1080, (0.75, 0.5) gives 0.75 * 1920 - 960 = 480 and
                    // 0.5 * 1080 - 540 = 0.
                    at = {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2};
                }
                onPlayCoinFX(at);
            }
            Config::currentCoins += Config::RATE_REWARD;
            Config::SaveGame();
            engine::Log::info("RatePanel: paid {} coins for rating", Config::RATE_REWARD);
            if (c)
                c->setActive(false);
        }
        SetActive(lockGroup, true);
        if (onShowInfo)
            onShowInfo();
    } else {
        SetActive(lockGroup, true);
    }
    gameObject()->setActive(false);
    // Focus goes back to what was selected before the prompt, or to nothing if that object is
    // gone. The host hears of the closing last, when the panel is already off.
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->setSelectedGameObject(focusBefore_.tryGet());
    if (onHideChildPanel)
        onHideChildPanel();
}

}  // namespace game
