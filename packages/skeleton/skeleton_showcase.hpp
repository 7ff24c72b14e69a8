#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace skeleton {

class SkeletonRenderer;

// A debug scene with the stick figure in a row of skins and poses, and one menu preview in
// screen space. `addTo` lists it under kSceneName (after the game's own scenes).
class SkeletonShowcase {
public:
    static constexpr const char* kSceneName = "Skeleton Showcase";
    static constexpr const char* kDataFile = "skeletons/stickman.json";

    static void addTo(engine::SceneManager& scenes);
    // Builds the scene's objects. With `frozen`, each figure holds one moment of its
    // animation (for pictures that never change); otherwise they play on.
    static std::vector<SkeletonRenderer*> build(bool frozen);
    static void buildScene(engine::Scene& scene);
};

}  // namespace skeleton
