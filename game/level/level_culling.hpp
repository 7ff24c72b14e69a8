#pragma once

namespace engine {
class Scene;
}

namespace Utilities::Components {
class OcclusionCuller;
}

namespace game {

// Occlusion culling for a level: the scene's culler, and a culled group on every map object
// that is only drawn (scenery: renderers and nothing else on it or under it, so no code of its
// own switches those renderers). Objects with behaviour manage their renderers themselves.
struct LevelCulling {
    static Utilities::Components::OcclusionCuller* addTo(engine::Scene& scene);
};

}  // namespace game
