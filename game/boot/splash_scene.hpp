#pragma once

namespace engine {
class Scene;
}

namespace game {

// The first scene: it brings the run's lasting managers (analytics, ads, their overlay, the
// toast) and leaves once analytics has answered.
class SplashScene {
public:
    static void build(engine::Scene& scene);
};

}  // namespace game
