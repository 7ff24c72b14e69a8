/*
 * Checks the level manager from its pure rules up to whole level runs. The first tests call static
 * helpers and the JSON readers without a scene. The others load a level through the scene fixture,
 * step frames or seconds, and compare the player's records, the session's counters and the
 * broadcast events with what is expected. Most timings sit just before and just after a delay, so
 * the values passed to Seconds() belong together. The last group covers leaving a level, with and
 * without a fade.
 */
#include "game/level/stickman_level_manager.hpp"

#include <gtest/gtest.h>

#include "game/services/ads_manager.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/settings/settings.hpp"
#include "engine/types/type_registry.hpp"
#include "game/level/level_box.hpp"
#include "game/level/level_types.hpp"
#include "kit/events/level_name_event.hpp"
#include "kit/fader/fade_events.hpp"
#include "tests/game/level/level_scene_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vector3;

TEST(StickmanLevelManagerRules, BackgroundSetCyclesByInterval) {
    struct Case {
        int interval, level, expected;
    };
    // The expected values follow (level - 1) / interval in whole numbers, wrapped at 3 sets. Level
    // 11 at interval 5 gives 10 / 5 = 2; level 16 gives 15 / 5 = 3, which wraps to 0.
    const Case cases[] = {
        {5, 1, 0},  {5, 5, 0},  {5, 6, 1}, {5, 10, 1}, {5, 11, 2}, {5, 15, 2},
        {5, 16, 0}, {5, 20, 0}, {1, 1, 0}, {1, 2, 1},  {1, 3, 2},  {1, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickmanLevelManager::BackgroundIndexFor(c.level, c.interval, 3), c.expected)
            << "interval " << c.interval << ", level " << c.level;
    }
    // An interval of zero or an empty list of sets would mean a division by zero, so both must
    // come back as false.
    EXPECT_FALSE(StickmanLevelManager::BackgroundIndexFor(4, 0, 3));
    EXPECT_FALSE(StickmanLevelManager::BackgroundIndexFor(4, 1, 0));
}

TEST(StickmanLevelManagerRules, LevelNumberComesFromTheSceneName) {
    // Everything after "Level " has to be a number. "Level 3b" guards against a parser that reads
    // the leading digit and ignores the rest, and "Level " against one that takes no digits for
    // zero.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Level 12", 12},          {"Level 1", 1},
        {"Main", std::nullopt},    {"Level", std::nullopt},
        {"Level x", std::nullopt}, {"Level 3b", std::nullopt},
        {"Level ", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(StickmanLevelManager::LevelNumberOf(name), expected) << name;
}

TEST(LevelBoxJson, ReadsCentreAndSizeAndNamesWhatIsWrong) {
    LevelBox box;
    // An empty string means success. Two numbers are enough for a vector, and the left-out z
    // becomes 0.
    EXPECT_EQ(readFieldJson(nlohmann::json::parse(R"({"center":[1,2],"size":[10,4,2]})"), box), "");
    EXPECT_EQ(box.center, Vector3(1, 2, 0));
    EXPECT_EQ(box.size(), Vector3(10, 4, 2));
    EXPECT_EQ(readFieldJson(
                  nlohmann::json::parse(R"({"center":{"x":3,"y":4},"size":{"x":2,"y":2}})"), box),
              "");
    EXPECT_EQ(box.center, Vector3(3, 4, 0));

    // Each pair is a broken value and a part of the message it must give, so the message has to
    // say which key is wrong.
    const std::pair<const char*, const char*> bad[] = {
        {R"([1,2])", "\"center\" and \"size\""},
        {R"({"size":[1,1]})", "no \"center\""},
        {R"({"center":[1,1],"size":[1]})", "\"size\" must be"},
        {R"({"center":[1,"a"],"size":[1,1]})", "\"center\" must be"},
        {R"({"center":[0,0],"size":[-1,1]})", "cannot be negative"},
    };
    for (const auto& [text, expected] : bad) {
        // Starts from a recognisable value, so a reader that stores the centre before it has
        // checked the size is caught: several of the rows have a good centre and a bad size.
        LevelBox kept(Vector3(7, 7, 7), Vector3(1, 1, 1));
        const std::string error = readFieldJson(nlohmann::json::parse(text), kept);
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(kept.center, Vector3(7, 7, 7)) << "a refused value leaves the field";
    }
    // Writing uses three-number arrays whichever form was read.
    EXPECT_EQ(writeFieldJson(LevelBox(Vector3(1, 2, 3), Vector3(4, 5, 6))),
              nlohmann::json::parse(R"({"center":[1,2,3],"size":[4,5,6]})"));
}

class StickmanLevelManagerTest : public LevelSceneFixture {};

TEST_F(StickmanLevelManagerTest, FirstFrameWiresTheLevelInOrder) {
    int names = 0;
    // The listeners are in place before the level loads, so nothing sent during loading or the
    // first frame is missed. They are removed before the checks because they hold references to
    // this test's locals.
    auto nameId = kit::EventBus::listen<kit::LevelNameEvent>([&](const kit::LevelNameEvent& e) {
        EXPECT_EQ(e.levelName, "Level 2");
        ++names;
    });
    std::vector<kit::FadeRequest> fades;
    auto fadeId = kit::EventBus::listen<kit::FadeOutEvent>(
        [&](const kit::FadeOutEvent& e) { fades.push_back(e.request); });
    LoadLevel(2);
    Frame();
    kit::EventBus::stopListening<kit::LevelNameEvent>(nameId);
    kit::EventBus::stopListening<kit::FadeOutEvent>(fadeId);

    EXPECT_EQ(manager->playerController.tryGet(), player);
    EXPECT_EQ(manager->currentCheckpoint.tryGet(), start);
    EXPECT_EQ(names, 1);
    // Asserted because the following lines index into the list.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    // A pause in the first second must not hold the screen dimmed.
    EXPECT_TRUE(fades[0].ignoreTimeScale);
    EXPECT_EQ(fades[0].curve, engine::Ease::InOutCubic);
    // The index of each event fixes the order: the confiner first, then the target, and following
    // last.
    ASSERT_EQ(cameraEvents.size(), 3u);
    EXPECT_EQ(cameraEvents[0].EventType, StickmanCameraEventTypes::SetConfiner);
    EXPECT_EQ(cameraEvents[0].Bounds.tryGet(), manager->BoundsCollider());
    EXPECT_NE(manager->BoundsCollider(), nullptr);
    EXPECT_EQ(cameraEvents[1].EventType, StickmanCameraEventTypes::SetTargetCharacter);
    EXPECT_EQ(cameraEvents[1].TargetCharacter.tryGet(), player);
    EXPECT_EQ(cameraEvents[2].EventType, StickmanCameraEventTypes::StartFollowing);
    // The start event carries no character; the target was already given by the event before it.
    EXPECT_EQ(cameraEvents[2].TargetCharacter.tryGet(), nullptr);
}

TEST_F(StickmanLevelManagerTest, FadeTweenReadsEaseNamesAndTheirOldCapitalisedSpelling) {
    engine::TypeRegistry registry;
    registerLevelTypes(registry);
    std::vector<kit::FadeRequest> fades;
    auto fadeId = kit::EventBus::listen<kit::FadeOutEvent>(
        [&](const kit::FadeOutEvent& e) { fades.push_back(e.request); });
    // The callback sets the field while the level is being loaded, so the value is in place when
    // the first frame sends the fade.
    LoadLevel(2, {.onManager = [&](engine::GameObject& m) {
                  auto& lm = *m.getComponent<StickmanLevelManager>();
                  EXPECT_EQ(registry.setField(lm, "FadeTween", "InOutExpo"), "");
              }});
    Frame();
    kit::EventBus::stopListening<kit::FadeOutEvent>(fadeId);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].curve, engine::Ease::InOutExpo);

    const std::pair<const char*, engine::Ease> read[] = {
        {"outSine", engine::Ease::OutSine},
        {"OutSine", engine::Ease::OutSine},
        {"linear", engine::Ease::Linear},
        {"Linear", engine::Ease::Linear},
    };
    for (const auto& [name, ease] : read) {
        EXPECT_EQ(registry.setField(*manager, "FadeTween", name), "") << name;
        EXPECT_EQ(manager->FadeTween, ease) << name;
        // Written back in the one spelling.
        EXPECT_EQ(registry.getField(*manager, "FadeTween"), nlohmann::json(engine::easeName(ease)));
    }
    // Overshooting eases would push the cover past clear and covered.
    const std::string error = registry.setField(*manager, "FadeTween", "outBack");
    EXPECT_NE(error.find("expected one of linear, inQuad,"), std::string::npos) << error;
    // The search is case-sensitive, so "linear" in the list does not match.
    EXPECT_EQ(error.find("Linear"), std::string::npos) << "old spellings are not offered";
    // Linear is what the last row of the table stored; the refused "outBack" must leave it there.
    EXPECT_EQ(manager->FadeTween, engine::Ease::Linear);
}

TEST_F(StickmanLevelManagerTest, BackgroundSpritesGoToTheRendererAndItsChildren) {
    struct Case {
        int interval, level;
        std::size_t set;
    };
    // The three cases pick all three sets: 11 / 5 = 2, 15 / 5 = 3 wrapped to 0, and 1 / 1 = 1.
    for (const Case& c : {Case{5, 12, 2}, Case{5, 16, 0}, Case{1, 2, 1}}) {
        LoadLevel(c.level, {.onManager = [&](engine::GameObject& m) {
                      m.getComponent<StickmanLevelManager>()->backgroundChangeLevelInterval =
                          c.interval;
                  }});
        Frame();
        // Has to hold before the list is indexed with the case's set number.
        ASSERT_EQ(manager->BackgroundList.size(), 3u) << "the three painted sets by default";
        const auto& want = manager->BackgroundList[c.set];
        auto* bg = manager->Background.get();
        // The child lookup is not checked for null, so the fixture's background must have children
        // with exactly these names.
        auto spriteOf = [&](const char* child) {
            return bg->transform()
                .find(child)
                ->gameObject()
                ->getComponent<engine::SpriteRenderer>()
                ->sprite();
        };
        EXPECT_EQ(bg->sprite(), want.BackgroundSprite) << "level " << c.level;
        EXPECT_EQ(spriteOf("fadeBG"), want.FadeSprite) << "level " << c.level;
        EXPECT_EQ(spriteOf("Detail"), want.DetailSprite) << "level " << c.level;
        // The manager also keeps the two child transforms it found by name.
        EXPECT_EQ(manager->fadeBG.tryGet(), bg->transform().find("fadeBG"));
        EXPECT_EQ(manager->detailBG.tryGet(), bg->transform().find("Detail"));
    }
}

TEST_F(StickmanLevelManagerTest, PaintedSetsAreDistinctAndNamed) {
    LoadLevel(1);
    std::vector<std::string> names;
    for (const auto& set : manager->BackgroundList) {
        // The order background, fade, detail within each set decides the order of the names
        // compared below.
        for (const auto* s : {&set.BackgroundSprite, &set.FadeSprite, &set.DetailSprite}) {
            ASSERT_TRUE(*s);
            names.push_back((*s)->name());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bg_day", "bg_day_fade", "bg_day_detail", "bg_dusk",
                                               "bg_dusk_fade", "bg_dusk_detail", "bg_night",
                                               "bg_night_fade", "bg_night_detail"}));
    // The sky is opaque; the hills strip is see-through at the top and solid at the bottom.
    const auto& day = manager->BackgroundList[0];
    const engine::Texture* sky = day.BackgroundSprite->texture();
    EXPECT_EQ(sky->pixel(10, 10).a, 255);
    const engine::Texture* hills = day.DetailSprite->texture();
    // Rows are counted from the top: row 2 is in the clear part and the second-last row in the
    // solid part.
    EXPECT_EQ(hills->pixel(3, 2).a, 0);
    EXPECT_EQ(hills->pixel(3, hills->height() - 2).a, 255);
    // It tiles: the first and last columns match closely.
    const int h = hills->height();
    int mismatched = 0;
    // Only opacity is compared. A row counts as a mismatch when its two edge pixels differ by more
    // than 40 out of 255, and two such rows are tolerated where the outline steps between columns.
    for (int y = 0; y < h; ++y)
        mismatched += std::abs(hills->pixel(0, y).a - hills->pixel(hills->width() - 1, y).a) > 40;
    EXPECT_LE(mismatched, 2);
}

TEST_F(StickmanLevelManagerTest, BackgroundSetsReadFromContentByName) {
    StickmanLevelManager::BG bg;
    EXPECT_EQ(readFieldJson(nlohmann::json::parse(
                                R"({"BackgroundSprite":"bg_night","FadeSprite":"bg_day_fade",
                                    "DetailSprite":"white"})"),
                            bg),
              "");
    EXPECT_EQ(bg.BackgroundSprite->name(), "bg_night");
    EXPECT_EQ(writeFieldJson(bg)["FadeSprite"], "bg_day_fade");
    // Sets are read whole: leaving out a sprite is an error that names the missing key.
    const std::string missing =
        readFieldJson(nlohmann::json::parse(R"({"BackgroundSprite":"bg_night"})"), bg);
    EXPECT_NE(missing.find("FadeSprite"), std::string::npos) << missing;
}

TEST_F(StickmanLevelManagerTest, TrialSkinLastsOneLevel) {
    engine::Settings::setInt("currentSkin", 2);
    // The trial index wins over the stored skin 2 for one level. Taking it resets it to -1, so the
    // next level falls back to the stored skin.
    Config::skinTryIndex = 5;
    LoadLevel(4);
    Frame();
    // The list has a single entry: the stored skin is not put on first and then replaced.
    EXPECT_EQ(player->skins, std::vector<int>{5});
    EXPECT_EQ(player->feedback, std::vector<bool>{false});
    EXPECT_EQ(Config::skinTryIndex, -1);
    LoadLevel(5);
    Frame();
    EXPECT_EQ(player->skins, std::vector<int>{2});
}

TEST_F(StickmanLevelManagerTest, PickedSkinDressesThePlayer) {
    LoadLevel(1);
    Frame();
    manager->PickedSkin(7, true);
    EXPECT_EQ(player->skins.back(), 7);
    EXPECT_TRUE(player->feedback.back());
}

TEST_F(StickmanLevelManagerTest, FreeLevelsNeverTouchLives) {
    // Starts with no lives at all, so a level that did count them would offer a revive at the
    // first death.
    LoadLevel(3, {.lives = 0});
    Frame();
    for (int death = 0; death < 3; ++death) {
        manager->KillPlayer(true);
        manager->KillPlayer(false);  // a second zone touched in the same fall: one death
        EXPECT_TRUE(player->dead);
        // Just past the respawn delay, which lies between 1.9 and 2.05 seconds as the test on game
        // time below shows.
        Seconds(2.05);
        EXPECT_FALSE(player->dead) << "death " << death;
        EXPECT_EQ(session->lives, 0);
        EXPECT_FALSE(session->isWaitToRevive);
        EXPECT_EQ(session->deaths, death + 1) << "the run counts its deaths all the same";
    }
}

TEST_F(StickmanLevelManagerTest, LivesRunOutThenEveryDeathOffersARevive) {
    LoadLevel(4, {.lives = 2});
    Frame();
    // The two lives go 2, 1, 0, and the player still respawns unaided after the death that takes
    // the last one.
    for (int expected : {1, 0}) {
        manager->KillPlayer(false);
        Seconds(2.05);
        EXPECT_FALSE(player->dead);
        EXPECT_EQ(session->lives, expected);
    }
    // A checkpoint reached since the start.
    engine::GameObject* checkpoint = Create("Checkpoint");
    checkpoint->transform().setPosition({12.0f, 3.0f, 0.0f});
    manager->currentCheckpoint = &checkpoint->transform();

    // Two rounds, because a paid revive leaves the lives at 0 and the next death must therefore
    // offer again.
    for (int offer = 0; offer < 2; ++offer) {
        // Moved away from the checkpoint, so the position checked at the end can come from the
        // respawn alone.
        player->transform().setPosition({30.0f, 0.0f, 0.0f});
        manager->KillPlayer(true);
        Seconds(2.05);
        EXPECT_TRUE(session->isWaitToRevive) << "offer " << offer;
        // Far longer than the normal delay, to show that it is the offer, not a timer, that holds
        // the player.
        Seconds(5.0);
        EXPECT_TRUE(player->dead) << "no respawn before the ad pays";
        EXPECT_TRUE(manager->invulnerable);
        // The ad paid: the offer closes and the game resumes.
        session->ReviveAfterWatchAds(AdsManager::ADS_CALLBACK_STATE::SUCCESS);
        EXPECT_FALSE(session->isWaitToRevive);
        // The respawn is checked after two frames, not inside the callback.
        Frames(2);
        EXPECT_FALSE(player->dead);
        EXPECT_FALSE(manager->invulnerable);
        EXPECT_EQ(player->transform().position(), Vector3(12.0f, 3.0f, 0.0f));
        EXPECT_EQ(session->lives, 0) << "a revive gives no life back";
    }
}

TEST_F(StickmanLevelManagerTest, DeathWaitsInGameTimeAndRespawnIsAnnouncedAfterIt) {
    LoadLevel(1);
    Frame();
    player->transform().setPosition({9.0f, 9.0f, 0.0f});
    // Set from inside the event, so it records the state the listeners see: the player must
    // already be alive and back at the start when the respawn is announced.
    bool aliveAtEvent = false;
    auto id = kit::EventBus::listen<kit::EngineEvent>([&](const kit::EngineEvent& e) {
        if (e.type == kit::EngineEventType::Respawn)
            aliveAtEvent = !player->dead && player->transform().position() == start->position();
    });
    // Drops the events of the level's start, so the stop event is at index 0 and the later start
    // event at index 1.
    cameraEvents.clear();
    manager->KillPlayer(true);
    EXPECT_TRUE(manager->invulnerable);
    ASSERT_EQ(cameraEvents.size(), 1u);
    EXPECT_EQ(cameraEvents[0].EventType, StickmanCameraEventTypes::StopFollowing);

    engine::Time::setTimeScale(0.0f);
    // Three seconds of frames pass, but with the time scale at zero no game time does.
    Seconds(3.0);
    EXPECT_TRUE(player->dead) << "paused: the respawn delay does not run";
    engine::Time::setTimeScale(1.0f);
    Seconds(1.9);
    EXPECT_TRUE(player->dead);
    // Game time since the death is now 1.9 + 0.15 = 2.05 seconds; the paused stretch counts for
    // nothing.
    Seconds(0.15);
    kit::EventBus::stopListening<kit::EngineEvent>(id);
    EXPECT_FALSE(player->dead);
    EXPECT_TRUE(aliveAtEvent);
    EXPECT_FALSE(manager->invulnerable);
    ASSERT_EQ(cameraEvents.size(), 2u);
    EXPECT_EQ(cameraEvents[1].EventType, StickmanCameraEventTypes::StartFollowing);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Respawn"), 1);
}

TEST_F(StickmanLevelManagerTest, KillWhileDeadIsIgnored) {
    LoadLevel(1);
    Frame();
    manager->KillPlayer(true);
    // One repeat comes in the same frame and one three frames later. Neither may add a kill,
    // restart the delay or queue a second respawn.
    manager->KillPlayer(false);
    Frames(3);
    manager->KillPlayer(true);
    Seconds(2.1);
    EXPECT_EQ(player->kills, 1);
    EXPECT_EQ(player->respawns, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Respawn"), 1);
}

TEST_F(StickmanLevelManagerTest, AuthoredColliderIsUsedAsIs) {
    // The collider is added during loading, before the manager looks for one in the first frame.
    LoadLevel(1, {.onManager = [](engine::GameObject& m) {
                  m.transform().setPosition({1.0f, 1.0f, 0.0f});
                  m.addComponent<engine::CircleCollider2D>();
              }});
    Frame();
    auto* own = manager->gameObject()->getComponent<engine::CircleCollider2D>();
    EXPECT_EQ(manager->BoundsCollider(), own);
    // With an authored collider, changing the bounds must not move the object, add a box or change
    // its layer; otherwise the designer's shape would shift.
    manager->SetNewLevelBounds(engine::Bounds(Vector3(50, 50, 0), Vector3(4, 4, 4)));
    manager->SetNewMaxLevelBounds(Vector3(80, 80, 0));
    EXPECT_EQ(manager->transform().position(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(manager->gameObject()->getComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(manager->gameObject()->layer(), 0);
}

TEST_F(StickmanLevelManagerTest, GeneratedColliderFollowsTheBoundsOnNoCollision) {
    LoadLevel(1, {.onManager = [](engine::GameObject& m) {
                  m.getComponent<StickmanLevelManager>()->LevelBounds =
                      engine::Bounds(Vector3(20, 5, 0), Vector3(40, 10, 0));
              }});
    Frame();
    auto* box = dynamic_cast<engine::BoxCollider2D*>(manager->BoundsCollider());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(manager->gameObject()->layer(), engine::Layers::nameToLayer("NoCollision"));
    EXPECT_EQ(manager->transform().position(), Vector3(20, 5, 0));
    EXPECT_EQ(box->size(), engine::Vector2(40, 10));

    // One change to the bounds, with the object position and box size it must lead to.
    struct Step {
        std::function<void()> change;
        Vector3 centre;
        engine::Vector2 size;
    };
    // The steps build on one another. The bounds start as x 0 to 40 and y 0 to 10. Raising the
    // minimum x to 10 gives centre (10 + 40) / 2 = 25 and width 30; the maximum (60, 20) then
    // gives centre (35, 10) and size (50, 20). The third step replaces both ends, and the last
    // returns to the authored bounds.
    const Step steps[] = {
        {[&] { manager->SetNewMinLevelBounds(Vector3(10, 0, 0)); }, {25, 5, 0}, {30, 10}},
        {[&] { manager->SetNewMaxLevelBounds(Vector3(60, 20, 0)); }, {35, 10, 0}, {50, 20}},
        {[&] { manager->SetNewLevelBounds(engine::Bounds(Vector3(-3, -3, 0), Vector3(2, 2, 2))); },
         {-3, -3, 0},
         {2, 2}},
        {[&] { manager->ResetLevelBoundsToOriginalBounds(); }, {20, 5, 0}, {40, 10}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(manager->transform().position(), s.centre);
        EXPECT_EQ(box->size(), s.size);
    }
    // Generating again must reuse the existing box instead of adding a second one.
    manager->GenerateColliderBounds();
    EXPECT_EQ(manager->gameObject()->getComponents<engine::BoxCollider2D>().size(), 1u);
}

TEST_F(StickmanLevelManagerTest, RespawnRestoresTheOriginalBounds) {
    LoadLevel(1);
    Frame();
    const engine::Bounds original = manager->LevelBounds;
    // Changes the bounds first, so that the respawn has something to restore.
    manager->SetNewMinLevelBounds(Vector3(-1, -1, -1));
    manager->KillPlayer(true);
    Seconds(2.05);
    EXPECT_EQ(engine::Bounds(manager->LevelBounds), original);
}

// Starts each test inside a running level 6 with "Main" available to go to. The events of the
// level's start are drained, so the tests compare just what leaving produces.
class GotoLevelTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        app_.scenes().addScene("Main",
                               [](engine::Scene& s) { engine::GameObject::create("Hub", &s); });
        LoadLevel(6);
        Frame();
        TakeEvents();
    }
    bool InMain() { return app_.scenes().activeSceneName() == "Main"; }
};

TEST_F(GotoLevelTest, BroadcastsThenFadesThenLoads) {
    std::vector<kit::FadeRequest> fades;
    auto id = kit::EventBus::listen<kit::FadeInEvent>(
        [&](const kit::FadeInEvent& e) { fades.push_back(e.request); });
    manager->GotoLevel("Main", true);
    kit::EventBus::stopListening<kit::FadeInEvent>(id);
    // These two are sent during the call itself, before the fade has run, so progress is saved
    // even while the screen is still darkening.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"LevelEnd", "game:Save"}));
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_TRUE(fades[0].ignoreTimeScale);
    EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    // The fade takes 1.0 second: at 0.9 nothing more may have been sent, and at 0.9 + 0.15 = 1.05
    // the scene has changed.
    Seconds(0.9);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(InMain());
    Seconds(0.15);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"UnPause", "LoadNextScene"}));
    EXPECT_TRUE(InMain());
    EXPECT_TRUE(app_.scenes().backgroundLoadingPriorityHigh());
}

TEST_F(GotoLevelTest, WithoutFadeLoadsAtTheEndOfTheFrame) {
    manager->GotoLevel("Main", false);
    // Without a fade all four events go out within the call, but the scene is swapped in the next
    // frame, so the caller can still finish its work in the old one.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"LevelEnd", "game:Save", "UnPause", "LoadNextScene"}));
    Frame();
    EXPECT_TRUE(InMain());
}

TEST_F(GotoLevelTest, CompletesWhatEverTheTimeScaleDoesMeanwhile) {
    struct Case {
        const char* what;
        float before, after;
    };
    for (const Case& c :
         {Case{"paused throughout", 0.0f, 0.0f}, Case{"paused half way", 1.0f, 0.0f},
          Case{"unpaused half way", 0.0f, 1.0f}}) {
        // The previous case ended in "Main", so a new level with a new manager is needed before
        // the next one.
        if (InMain()) {
            LoadLevel(6);
            Frame();
        }
        engine::Time::setTimeScale(c.before);
        manager->GotoLevel("Main", true);
        Seconds(0.5);
        engine::Time::setTimeScale(c.after);
        // Real time is what counts: 0.5 + 0.45 = 0.95 seconds is short of the 1-second fade and a
        // further 0.1 passes it, whichever half was paused.
        Seconds(0.45);
        EXPECT_FALSE(InMain()) << c.what;
        Seconds(0.1);
        EXPECT_TRUE(InMain()) << c.what;
    }
}

TEST_F(StickmanLevelManagerTest, LevelWithoutPlayerSaysWhy) {
    // Built by hand with a manager and nothing else. The error has to name both the scene and the
    // missing player, so that whoever made the level can find it.
    app_.scenes().addScene("Level 9", [](engine::Scene& s) {
        engine::GameObject::create("Level Manager", &s)->addComponent<StickmanLevelManager>();
    });
    app_.scenes().loadImmediately("Level 9");
    Frame();
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("Level 9"), std::string::npos) << errors_.back();
    EXPECT_NE(errors_.back().find("Player"), std::string::npos) << errors_.back();
}

}  // namespace
}  // namespace game::testing
