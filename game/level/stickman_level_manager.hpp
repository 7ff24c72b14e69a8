#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/ease.hpp"
#include "game/characters/player_event.hpp"
#include "game/level/level_box.hpp"
#include "game/utilities/common/singleton.hpp"
#include "kit/events/event_bus.hpp"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Sprite;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PlayerController;

// Wires a level up on its first frame (player, skin, background, bounds, fade, camera), owns
// the checkpoint and the death-and-respawn sequence, and performs every scene change out of
// the level.
class StickmanLevelManager : public Utilities::Common::Singleton<StickmanLevelManager>,
                             public kit::EventListener<PlayerEvent> {
public:
    // One background set. In content each sprite is named (a painted set name such as
    // "bg_day" or a sprite name as Sprites knows it).
    struct BG {
        std::shared_ptr<engine::Sprite> BackgroundSprite;
        std::shared_ptr<engine::Sprite> FadeSprite;
        std::shared_ptr<engine::Sprite> DetailSprite;

        friend std::string readFieldJson(const nlohmann::json& j, BG& out);
        friend nlohmann::json writeFieldJson(const BG& bg);
    };

    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kStartTag = "Start";

    StickmanLevelManager();
    static void describe(engine::TypeBuilder<StickmanLevelManager>& t);

    void KillPlayer(bool fatal);
    // KillPlayer for the level's figure; an idle figure dies alone and comes back at the
    // checkpoint after RespawnDelay, for no life.
    void KillFigure(PlayerController& figure, bool fatal);
    void PickedSkin(int skinId, bool playFeedback);
    void GotoLevel(std::string levelName, bool fadeOut);
    void LevelGUIStart();

    void SetNewLevelBounds(const engine::Bounds& bounds);
    void SetNewMinLevelBounds(engine::Vector3 min);
    void SetNewMaxLevelBounds(engine::Vector3 max);
    void ResetLevelBoundsToOriginalBounds();
    void UpdateBoundsCollider();
    void GenerateColliderBounds();

    // The collider handed to the camera as its confining volume.
    engine::Collider2D* BoundsCollider() const;

    // Which entry of `count` sets level `level` shows when `interval` levels share one; empty
    // for an interval below 1 or no sets.
    static std::optional<int> BackgroundIndexFor(int level, int interval, int count);
    // "Level 12" gives 12; empty for any other form.
    static std::optional<int> LevelNumberOf(std::string_view sceneName);

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    // A kit zone's kill of the level's figure runs the level's death; an idle figure of a
    // two-figure level that is killed comes back at the checkpoint after RespawnDelay, for no
    // life. A swap makes the figure it hands over the level's figure.
    void onEvent(const PlayerEvent& e) override;
    // Dresses a figure in a skin: its own variant through StickmanSkin when it has one.
    static void DressFigure(PlayerController& figure, int skinId, bool playFeedback);

    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Transform> targetToFocus;
    // What LevelBounds holds until content sets it.
    static constexpr engine::Bounds kDefaultLevelBounds{engine::Vector3(0.0f, 0.0f, 0.0f),
                                                        engine::Vector3(10.0f, 10.0f, 10.0f)};

    LevelBox LevelBounds{kDefaultLevelBounds};
    float IntroFadeDuration = 1.0f;
    float OutroFadeDuration = 1.0f;
    int FaderID = 0;
    engine::Ease FadeTween = engine::Ease::InOutCubic;
    float RespawnDelay = 2.0f;
    bool invulnerable = false;
    engine::Ref<engine::Transform> currentCheckpoint;
    std::vector<BG> BackgroundList;
    engine::Ref<engine::SpriteRenderer> Background;
    engine::Ref<engine::Transform> detailBG;
    engine::Ref<engine::Transform> fadeBG;
    int backgroundChangeLevelInterval = 1;

protected:
    virtual engine::Routine SoloModeRestart(bool fatal);
    engine::Routine IdleFigureRestart(engine::Ref<PlayerController> figure, bool fatal);
    virtual engine::Routine GotoLevelCo(std::string levelName, bool fadeOut);
    void ApplyBackground(int level);

    engine::Ref<engine::BoxCollider2D> _collider;
    LevelBox _originalBounds;

private:
    engine::Ref<engine::Collider2D> _boundsCollider;
};

}  // namespace game
