#pragma once

namespace engine {
class Scene;
}

namespace game {

// The managers that live for the whole run: content tables, ads with their overlay, the toast,
// sound and analytics. Every scene a run can start in brings them; copies arriving with a later
// scene take only their own objects away.
class PersistentObjects {
public:
    static void addTo(engine::Scene& scene);
};

}  // namespace game
