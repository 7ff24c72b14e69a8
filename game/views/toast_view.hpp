#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Toast;

// Draws the toast: a rounded dark panel with white text near the bottom centre, above every
// canvas (ad covers too), faded by Toast's alpha. It never catches touches. It keeps no timing
// of its own; each frame, after every late update, it copies what Toast holds.
class ToastView : public engine::Component {
public:
    static constexpr int kSortingOrder = 32000;
    // Lines wrap past this width (canvas units).
    static constexpr float kMaxTextWidth = 1100.0f;

    void onCreate() override;

    void Refresh();

    engine::GameObject* panel() const;
    engine::Text* messageText() const;
    engine::CanvasGroup* group() const;

private:
    void Build();
    void Fit();

    engine::Ref<Toast> toast_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Image> background_;
    engine::Ref<engine::Text> text_;
    std::string shownMessage_;
    engine::FrameHook hook_;
};

}  // namespace game
