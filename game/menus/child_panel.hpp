#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "packages/tween/tween_handle.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

// A panel over the hub, shown by activating its object. Panels with `fades` tween their canvas
// group in over the hub and back out; panels with `followsProtocol` tell the hub when they open
// and close (which may show an interstitial). Once closing starts its buttons take no taps, so
// a second tap during the fade cannot pay twice.
class ChildPanel : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.35f;

    bool fades = true;
    bool followsProtocol = true;
    // Where keys and pads put the focus when the panel opens.
    engine::Ref<engine::GameObject> firstSelected;

    // Fades out (when it fades) and deactivates; a second call while closing does nothing.
    void Close();
    bool closing() const { return closing_; }
    engine::CanvasGroup* canvasGroup();

    void onEnable() override;
    void onDisable() override;

protected:
    // Runs after the panel has come on, before its fade.
    virtual void OnOpened() {}

private:
    void Finish();

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    tween::TweenHandle fade_;
    bool closing_ = false;
};

}  // namespace game
