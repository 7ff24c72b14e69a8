#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "kit/input/input_manager.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// An on-screen press-and-hold button feeding the input manager of its player: the first finger
// on it presses, the last one to lift or slide off lets go, so a finger rolling from one arrow
// to the other swaps them without lifting. Pause is a tap, sent once per press. Switching the
// button off (its group hidden) lets go of whatever it held.
class TouchButton : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
public:
    enum class Action { LeftArrow, RightArrow, Jump, Camera, Pause, Swap };

    static void describe(engine::TypeBuilder<TouchButton>& t);

    Action action() const { return action_; }
    void setAction(Action a) { action_ = a; }
    const std::string& playerId() const { return playerId_; }
    void setPlayerId(std::string id) { playerId_ = std::move(id); }

    bool held() const { return !fingers_.empty(); }
    std::size_t fingerCount() const { return fingers_.size(); }

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onPointerEnter(engine::PointerEventData& data) override;
    void onPointerExit(engine::PointerEventData& data) override;
    void onDisable() override;

private:
    void hold(std::int64_t pointer);
    void letGo(std::int64_t pointer);
    void send(InputManager& m, bool down) const;
    void showPressed(bool pressed);

    Action action_ = Action::Jump;
    std::string playerId_ = "Player1";
    std::vector<std::int64_t> fingers_;
    // The manager the press went to: the release must reach the same one.
    engine::Ref<InputManager> pressedOn_;
};

}  // namespace kit
