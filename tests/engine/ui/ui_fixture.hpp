#pragma once

#include <cctype>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// A test-name-safe form of a case description.
inline std::string identifier(std::string text) {
    for (char& ch : text) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return text;
}

// An overlay canvas the size of the 1920x1080 screen (one canvas unit per pixel, origin of
// world points at the bottom-left) and an event system, with helpers to build UI quickly.
class UiFixture : public EngineFixture {
public:
    explicit UiFixture(ProcessStateGuard::Reset reset = &resetProcessState) : EngineFixture(reset) {
        GameObject* root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
        events = GameObject::create("EventSystem")->addComponent<EventSystem>();
    }

    // A child rectangle centred on `centre` (screen pixels) with `size`, under `parent`
    // (the canvas when null).
    GameObject* box(std::string name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(std::move(name));
        GameObject* p = parent ? parent : canvas->gameObject();
        o->transform().setParent(&p->transform(), false);
        RectTransform& r = RectTransform::of(*o);
        r.setSizeDelta(size);
        canvas->refreshPlacement();
        // Centred anchors under a centred pivot: the anchored position is the offset from the
        // parent's pivot, so screen coordinates convert through the parent's world pose.
        Vector3 parentWorld = RectTransform::of(*p).position();
        Vector3 scale = p->transform().lossyScale();
        r.setAnchoredPosition(
            {(centre.x - parentWorld.x) / scale.x, (centre.y - parentWorld.y) / scale.y});
        return o;
    }
    Image* imageBox(std::string name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        return box(std::move(name), centre, size, parent)->addComponent<Image>();
    }

    void tap(Vector2 screen, std::int64_t id = 1) {
        events->pointerPress(id, screen);
        events->pointerRelease(id, screen);
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace engine::test
