/*
 * Prepares a level on its first frame, then serves deaths and the order to leave, which run as
 * routines spread over many frames. A death comes in through KillPlayer, KillFigure or a
 * PlayerEvent. The figure held in playerController gets the full sequence with lives, camera and
 * swaps, while another figure dies and returns alone. LevelBounds may change during play; a copy
 * taken on the first frame is what a respawn goes back to. GotoLevel announces the end of the
 * level, fades if asked and loads the next scene.
 */
#include "game/level/stickman_level_manager.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprites.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/log.hpp"
#include "engine/util/parse_number.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_skin.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/background_art.hpp"
#include "game/level/stickman_camera_event.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/game_event.hpp"
#include "kit/events/level_name_event.hpp"
#include "kit/fader/fade_events.hpp"

namespace game {
namespace {

// The order must match the slots array in readFieldJson and the three pairs in writeFieldJson,
// which address these names by index.
constexpr const char* kSpriteFields[] = {"BackgroundSprite", "FadeSprite", "DetailSprite"};

// The fade eases by name. Scenes once spelled them capitalised ("InOutCubic"); that still reads.
std::vector<std::pair<std::string, engine::Ease>> fadeEaseNames() {
    std::vector<std::pair<std::string, engine::Ease>> names;
    for (engine::Ease e : kit::kFadeEases)
        names.emplace_back(engine::easeName(e), e);
    // Each ease is entered a second time with its first letter raised, so one value answers to two
    // spellings. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    for (engine::Ease e : kit::kFadeEases) {
        std::string old(engine::easeName(e));
        old[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(old[0])));
        names.emplace_back(std::move(old), e);
    }
    return names;
}

// Painted sets are asked first, so a painted name hides a sprite of the same name.
std::shared_ptr<engine::Sprite> spriteNamed(const std::string& name) {
    if (auto painted = BackgroundArt::Get(name))
        return painted;
    return engine::Sprites::get(name);
}

}  // namespace

// An empty result means success; any other text is the error to show. The set counts as whole or
// not at all: a missing key, a value that is not a string or an unknown sprite name fails the
// read.
std::string readFieldJson(const nlohmann::json& j, StickmanLevelManager::BG& out) {
    if (!j.is_object())
        return fmt::format("a background set is an object naming {}, {} and {}, not {}",
                           kSpriteFields[0], kSpriteFields[1], kSpriteFields[2],
                           engine::json::excerpt(j));
    // Filled aside and moved into out at the very end, so a failed read leaves the caller's set as
    // it was.
    StickmanLevelManager::BG bg;
    std::shared_ptr<engine::Sprite>* slots[] = {&bg.BackgroundSprite, &bg.FadeSprite,
                                                &bg.DetailSprite};
    for (int i = 0; i < 3; ++i) {
        auto it = j.find(kSpriteFields[i]);
        if (it == j.end() || !it->is_string())
            return fmt::format("the background set needs \"{}\" as a sprite name",
                               kSpriteFields[i]);
        *slots[i] = spriteNamed(it->get<std::string>());
        if (!*slots[i])
            return fmt::format("the background set's \"{}\" names no sprite: '{}'",
                               kSpriteFields[i], it->get<std::string>());
    }
    out = std::move(bg);
    return {};
}

nlohmann::json writeFieldJson(const StickmanLevelManager::BG& bg) {
    auto name = [](const std::shared_ptr<engine::Sprite>& s) {
        return s ? s->name() : std::string();
    };
    return {{kSpriteFields[0], name(bg.BackgroundSprite)},
            {kSpriteFields[1], name(bg.FadeSprite)},
            {kSpriteFields[2], name(bg.DetailSprite)}};
}

// Seeds the list with the painted sets, so ApplyBackground has something to choose from in a scene
// that names none of its own.
StickmanLevelManager::StickmanLevelManager() : BackgroundList(BackgroundArt::DefaultSets()) {}

void StickmanLevelManager::describe(engine::TypeBuilder<StickmanLevelManager>& t) {
    using M = StickmanLevelManager;
    t.field("targetToFocus", &M::targetToFocus, "shown for 2 s on a FocusThenBack event")
        .field("LevelBounds", &M::LevelBounds, "the playable box: {center, size}")
        .field("IntroFadeDuration", &M::IntroFadeDuration, "seconds")
        .field("OutroFadeDuration", &M::OutroFadeDuration, "seconds")
        .field("FaderID", &M::FaderID, "the screen fader the fades address")
        .enumField("FadeTween", &M::FadeTween, fadeEaseNames())
        .field("RespawnDelay", &M::RespawnDelay, "seconds of game time from death to respawn")
        .field("BackgroundList", &M::BackgroundList, "background sets to cycle through")
        .field("Background", &M::Background, "sprite renderer with children fadeBG and Detail")
        .field("backgroundChangeLevelInterval", &M::backgroundChangeLevelInterval,
               "consecutive levels that share one background set")
        .method("KillPlayer", &M::KillPlayer)
        .method("LevelGUIStart", &M::LevelGUIStart)
        .method("ResetLevelBoundsToOriginalBounds", &M::ResetLevelBoundsToOriginalBounds)
        .method("GenerateColliderBounds", &M::GenerateColliderBounds);
}

void StickmanLevelManager::onEnable() {
    kit::EventBus::listen<PlayerEvent>(this);
}

void StickmanLevelManager::onDisable() {
    kit::EventBus::stopListening<PlayerEvent>(this);
}

// A swap changes which figure later kills are charged to, so TookControl has to be handled here as
// well as the kill itself. Other event types are ignored.
void StickmanLevelManager::onEvent(const PlayerEvent& e) {
    if (!e.player)
        return;
    if (e.type == PlayerEventType::TookControl) {
        playerController = e.player;
        return;
    }
    if (e.type != PlayerEventType::KilledByKit)
        return;
    // The kit's event does not say how the figure should die, so it gets the plain death, not the
    // burst.
    KillFigure(*e.player.tryGet(), false);
}

// The comparison is by address: after a swap the figure left behind counts as idle, and the one
// taken over pays with a life. The dead check keeps a second touch from starting a second restart
// for the same idle figure; KillPlayer has its own.
void StickmanLevelManager::KillFigure(PlayerController& figure, bool fatal) {
    if (&figure == playerController.tryGet())
        KillPlayer(fatal);
    else if (!figure.dead)
        startRoutine(IdleFigureRestart(&figure, fatal));
}

void StickmanLevelManager::DressFigure(PlayerController& figure, int skinId, bool playFeedback) {
    if (auto* skin = figure.getComponent<StickmanSkin>())
        skin->SetSkin(skinId, playFeedback);
    else
        figure.SetSkin(skinId, playFeedback);
}

// Holds a Ref instead of a pointer because the figure may be destroyed during the wait; it is
// looked up again before the respawn. The checkpoint is read after the wait too, so one reached by
// the other figure meanwhile is used.
engine::Routine StickmanLevelManager::IdleFigureRestart(engine::Ref<PlayerController> figure,
                                                        bool fatal) {
    if (PlayerController* p = figure.tryGet())
        p->KillPlayer(fatal);
    co_await engine::waitSeconds(RespawnDelay);
    if (PlayerController* p = figure.tryGet())
        p->Respawn(currentCheckpoint.tryGet());
}

// The order matters: the figure must be known before it can be dressed or followed, and the bounds
// collider must exist before it is handed to the camera. Without a usable player the whole set-up
// stops here, with an error in the log.
void StickmanLevelManager::onFirstFrame() {
    const std::string& sceneName = engine::Application::current().scenes().activeSceneName();

    engine::GameObject* player = engine::GameObject::findWithTag(kPlayerTag);
    PlayerController* controller = player ? player->getComponent<PlayerController>() : nullptr;
    if (!controller) {
        engine::Log::error("{}: the level cannot start: {}", sceneName,
                           player ? "the object tagged \"Player\" has no PlayerController"
                                  : "no object is tagged \"Player\"");
        return;
    }
    playerController = controller;

    // A trial skin lasts one level. Every figure of the level wears it, each its own variant.
    int skinId = Config::currentSkin.get();
    // The trial is cleared as it is read, so the next level start falls back to currentSkin. Zero
    // or a negative index means no trial.
    if (Config::skinTryIndex > 0) {
        skinId = Config::skinTryIndex;
        Config::skinTryIndex = -1;
    }
    for (PlayerController* figure : engine::GameObject::findObjectsOfType<PlayerController>()) {
        // The player's figures; a bot dresses itself.
        if (figure == controller || figure->getComponent<StickmanSwap>())
            DressFigure(*figure, skinId, false);
    }

    // Must be stored before play can move the bounds, since ResetLevelBoundsToOriginalBounds
    // returns to this copy after each death of the player.
    _originalBounds = LevelBounds;

    // With an authored collider _collider stays empty, and that is how UpdateBoundsCollider knows
    // to leave it alone. A generated one is kept in both references.
    if (auto* own = getComponent<engine::Collider2D>()) {
        _boundsCollider = own;
    } else {
        GenerateColliderBounds();
        _boundsCollider = _collider.tryGet();
    }

    LevelGUIStart();

    if (engine::GameObject* start = engine::GameObject::findWithTag(kStartTag))
        currentCheckpoint = &start->transform();
    else
        engine::Log::warning("{}: no object is tagged \"Start\"; respawns stay in place",
                             sceneName);

    if (auto level = LevelNumberOf(sceneName)) {
        ApplyBackground(*level);
    } else {
        // Debug rooms have no number; they wear the first level's set.
        engine::Log::warning(
            "{}: the scene name is not \"Level \" and a number; it gets the first level's "
            "background set",
            sceneName);
        ApplyBackground(1);
    }

    // The confiner and the target are sent before the order to follow, so the camera has been told
    // where and whom before it starts.
    StickmanCameraEvent::Trigger(StickmanCameraEventTypes::SetConfiner, nullptr,
                                 _boundsCollider.tryGet());
    StickmanCameraEvent::Trigger(StickmanCameraEventTypes::SetTargetCharacter, controller);
    StickmanCameraEvent::Trigger(StickmanCameraEventTypes::StartFollowing);
}

engine::Collider2D* StickmanLevelManager::BoundsCollider() const {
    return _boundsCollider.tryGet();
}

// The fade ignores the time scale, so it does not depend on the game clock running when the level
// opens.
void StickmanLevelManager::LevelGUIStart() {
    kit::LevelNameEvent::trigger(engine::Application::current().scenes().activeSceneName());
    kit::FadeOutEvent::trigger(kit::FadeRequest{.duration = IntroFadeDuration,
                                                .curve = FadeTween,
                                                .faderId = FaderID,
                                                .ignoreTimeScale = true,
                                                .worldPosition = {}});
}

// Here the prefix is strict: "Bonus 3" gives nothing, and so does "Level " with no digits after
// it. StickmanManager has a looser rule of its own.
std::optional<int> StickmanLevelManager::LevelNumberOf(std::string_view sceneName) {
    constexpr std::string_view kPrefix = "Level ";
    if (!sceneName.starts_with(kPrefix))
        return std::nullopt;
    return engine::parseNumber<int>(sceneName.substr(kPrefix.size()));
}

// Levels are grouped into blocks of interval, and the blocks walk through the sets in a circle.
// With interval 3 and count 4, levels 1 to 3 give index 0, level 4 gives 1, level 12 gives 3 and
// level 13 starts again at 0.
std::optional<int> StickmanLevelManager::BackgroundIndexFor(int level, int interval, int count) {
    if (interval < 1 || count < 1)
        return std::nullopt;
    // The division has to be done in float and rounded up: level 4 with interval 3 belongs to
    // block 2, where whole-number division would give 1.
    const int b = static_cast<int>(std::ceil(static_cast<float>(level) / interval));
    int i = b % count;
    // Blocks count from 1, so the last set of a circle leaves remainder 0 and is lifted to count
    // before the step down to a zero-based index. Level 0 lands on the last set the same way, and
    // negative remainders are brought back into range.
    if (i <= 0)
        i += count;
    return i - 1;
}

void StickmanLevelManager::ApplyBackground(int level) {
    const auto index = BackgroundIndexFor(level, backgroundChangeLevelInterval,
                                          static_cast<int>(BackgroundList.size()));
    if (!index) {
        engine::Log::error(
            "StickmanLevelManager on '{}': no background set for level {} (BackgroundList has "
            "{} entries, backgroundChangeLevelInterval is {}; both must be at least 1)",
            gameObject()->name(), level, BackgroundList.size(), backgroundChangeLevelInterval);
        return;
    }
    engine::SpriteRenderer* bg = Background.tryGet();
    if (!bg)
        return;
    // The two layers are found by name under the background object. A missing child, or one
    // without a sprite renderer, is skipped while the others still change.
    fadeBG = bg->transform().find("fadeBG");
    detailBG = bg->transform().find("Detail");
    const BG& set = BackgroundList[static_cast<std::size_t>(*index)];
    bg->setSprite(set.BackgroundSprite);
    auto put = [](const engine::Ref<engine::Transform>& child,
                  const std::shared_ptr<engine::Sprite>& sprite) {
        if (engine::Transform* t = child.tryGet()) {
            if (auto* r = t->gameObject()->getComponent<engine::SpriteRenderer>())
                r->setSprite(sprite);
        }
    };
    put(fadeBG, set.FadeSprite);
    put(detailBG, set.DetailSprite);
}

void StickmanLevelManager::KillPlayer(bool fatal) {
    PlayerController* p = playerController.tryGet();
    // Overlapping kill zones make one death.
    if (!p || p->dead)
        return;
    // Deaths are counted here even in levels where they cost no life; the count goes into the
    // result line of a win. Idle figures do not pass this way.
    if (StickmanManager* session = StickmanManager::Instance().tryGet())
        ++session->deaths;
    startRoutine(SoloModeRestart(fatal));
}

// Kills the figure, waits, settles the price in lives and brings the figure back. The camera stops
// and swaps are barred until then, so each early step has its counterpart after the wait. The wait
// runs on game time, so a pause stretches it.
engine::Routine StickmanLevelManager::SoloModeRestart(bool fatal) {
    playerController->KillPlayer(fatal);
    invulnerable = true;
    // The dead figure stays the player's until it is back: no swap away from it meanwhile.
    for (auto* swaps : engine::GameObject::findObjectsOfType<kit::CharacterSwapManager>())
        swaps->setSwapEnabled(false);
    StickmanCameraEvent::Trigger(StickmanCameraEventTypes::StopFollowing);

    co_await engine::waitSeconds(RespawnDelay);

    auto session = StickmanManager::Instance();
    // Up to and including UNLIMIT_LIVE_LEVEL a death is free. Above it, a player with 1 life
    // respawns with 0, and the next death brings the revive offer instead of a count of -1.
    if (session && session->level > Config::UNLIMIT_LIVE_LEVEL) {
        if (session->lives <= 0) {
            // The wait below relies on isWaitToRevive being up by its first check;
            // IEShowRevivePanel raises it before its own first wait. ReviveAfterWatchAds lowers it
            // again.
            session->ShowRevivePanel();
            // Built before the co_await: GCC 12 destroys a capturing lambda inside a co_await
            // expression twice.
            engine::RoutineWait revived = engine::waitWhile([] {
                // Looked up anew at each check, so the wait also ends if the session is gone.
                auto s = StickmanManager::Instance();
                return s && s->isWaitToRevive;
            });
            co_await std::move(revived);
            co_await engine::nextFrame();
        } else {
            session->AddLives(-1);
        }
    }

    StickmanCameraEvent::Trigger(StickmanCameraEventTypes::StartFollowing);
    if (PlayerController* p = playerController.tryGet())
        p->Respawn(currentCheckpoint.tryGet());
    // The camera snaps to the figure on this, and nothing else in the kit sends it.
    kit::EngineEvent::trigger(kit::EngineEventType::Respawn);
    // Undoes any narrowing of the bounds made since the level began, as the checkpoint may lie
    // outside the narrowed box.
    ResetLevelBoundsToOriginalBounds();
    // Searched again instead of reusing the earlier result, since objects may have come or gone
    // during the wait.
    for (auto* swaps : engine::GameObject::findObjectsOfType<kit::CharacterSwapManager>())
        swaps->setSwapEnabled(true);
    invulnerable = false;
}

// Dresses just the figure in control; an idle one keeps its skin, unlike at the level start.
void StickmanLevelManager::PickedSkin(int skinId, bool playFeedback) {
    if (PlayerController* p = playerController.tryGet())
        DressFigure(*p, skinId, playFeedback);
}

// The end of the level and the save are announced before the fade, so listeners act while this
// scene is still up. The load itself happens in GotoLevelCo.
void StickmanLevelManager::GotoLevel(std::string levelName, bool fadeOut) {
    kit::EngineEvent::trigger(kit::EngineEventType::LevelEnd);
    kit::GameEvent::trigger("Save");
    if (fadeOut) {
        kit::FadeInEvent::trigger(kit::FadeRequest{.duration = OutroFadeDuration,
                                                   .curve = FadeTween,
                                                   .faderId = FaderID,
                                                   .ignoreTimeScale = true,
                                                   .worldPosition = {}});
    }
    startRoutine(GotoLevelCo(std::move(levelName), fadeOut));
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first wait. A fade duration of zero or less skips the loop.
engine::Routine StickmanLevelManager::GotoLevelCo(std::string levelName, bool fadeOut) {
    if (fadeOut) {
        // The clock is chosen again each frame: a pause that starts during the fade must not
        // freeze the wait, and an unpause must not rush it.
        double waited = 0.0;
        while (waited < OutroFadeDuration) {
            co_await engine::nextFrame();
            waited += engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime()
                                                       : engine::Time::unscaledDeltaTime();
        }
    }
    // StickmanManager answers this by setting the time scale back to 1, so leaving from the pause
    // screen does not carry a stopped clock into the next scene. It has to go out before the load.
    kit::EngineEvent::trigger(kit::EngineEventType::UnPause);
    kit::EngineEvent::trigger(kit::EngineEventType::LoadNextScene);
    engine::SceneManager& scenes = engine::Application::current().scenes();
    scenes.loadScene(levelName);
    scenes.setBackgroundLoadingPriorityHigh(true);
}

void StickmanLevelManager::SetNewLevelBounds(const engine::Bounds& bounds) {
    LevelBounds = bounds;
    UpdateBoundsCollider();
}

void StickmanLevelManager::SetNewMinLevelBounds(engine::Vector3 min) {
    LevelBounds.setMin(min);
    UpdateBoundsCollider();
}

void StickmanLevelManager::SetNewMaxLevelBounds(engine::Vector3 max) {
    LevelBounds.setMax(max);
    UpdateBoundsCollider();
}

// Meaningful once onFirstFrame has stored the bounds; before that the copy does not hold the
// level's own box.
void StickmanLevelManager::ResetLevelBoundsToOriginalBounds() {
    SetNewLevelBounds(_originalBounds);
}

void StickmanLevelManager::UpdateBoundsCollider() {
    // A collider the scene authored is its own: only a generated one follows the box.
    engine::BoxCollider2D* box = _collider.tryGet();
    if (!box)
        return;
    // The object itself moves to the centre and the box is only resized. Depth is dropped, since
    // the collider is flat.
    transform().setPosition(LevelBounds.center);
    const engine::Vector3 size = LevelBounds.size();
    box->setSize({size.x, size.y});
}

void StickmanLevelManager::GenerateColliderBounds() {
    transform().setPosition(LevelBounds.center);
    // Any box already on the object goes first, so generating again does not leave two. On the
    // first frame there is none, because this is reached only when no collider was found.
    if (auto* old = getComponent<engine::BoxCollider2D>())
        engine::Component::destroy(old);
    auto* box = gameObject()->addComponent<engine::BoxCollider2D>();
    _collider = box;
    const engine::Vector3 size = LevelBounds.size();
    box->setSize({size.x, size.y});
    // The box serves to confine the camera, so it is put on a layer meant to keep it out of
    // collisions.
    gameObject()->setLayer(GameLayers::kNoCollision);
}

}  // namespace game
