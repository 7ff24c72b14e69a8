#pragma once

namespace engine {
class GameObject;
}

namespace Utilities::Components {
class HoledLayerMask;
class MessageWithPointer;
}  // namespace Utilities::Components

namespace game {

// A tutorial overlay under a canvas: a dark mask with a hole (hidden until focused) and a
// pointer with a text box (hidden until placed), above everything else on that canvas.
struct TutorialView {
    Utilities::Components::HoledLayerMask* mask = nullptr;
    Utilities::Components::MessageWithPointer* message = nullptr;

    static TutorialView build(engine::GameObject* canvas);
};

}  // namespace game
