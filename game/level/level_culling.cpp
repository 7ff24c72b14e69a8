#include "game/level/level_culling.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"

namespace game {
namespace {

using Utilities::Components::OcclusionCulledRenderer;

// Renderers and nothing else, all the way down; at least one renderer. Particle effects are
// left out: traps move them into place and play them, which no camera move would follow.
// The renderers collected are those of objects switched on (the scene is not running yet, so
// none is active in the hierarchy).
bool onlyDrawn(const engine::GameObject& o, std::vector<engine::Renderer*>& renderers) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<const engine::ParticleSystem*>(c.get()))
            return false;
        auto* r = dynamic_cast<engine::Renderer*>(c.get());
        if (!r)
            return false;
        if (o.activeSelf())
            renderers.push_back(r);
    }
    for (const auto& child : o.children()) {
        std::vector<engine::Renderer*> below;
        if (!onlyDrawn(*child, below))
            return false;
        if (o.activeSelf())
            renderers.insert(renderers.end(), below.begin(), below.end());
    }
    return true;
}

}  // namespace

Utilities::Components::OcclusionCuller* LevelCulling::addTo(engine::Scene& scene) {
    std::vector<std::pair<engine::GameObject*, std::vector<engine::Renderer*>>> scenery;
    for (const auto& root : scene.roots()) {
        std::vector<engine::Renderer*> renderers;
        if (onlyDrawn(*root, renderers) && !renderers.empty())
            scenery.emplace_back(root.get(), std::move(renderers));
    }
    auto* culler = engine::GameObject::create("OcclusionCuller", &scene)
                       ->addComponent<Utilities::Components::OcclusionCuller>();
    std::string names;
    for (const auto& [o, renderers] : scenery) {
        auto* group = o->addComponent<OcclusionCulledRenderer>();
        // The camera scrolls back and forth over a level: every group is tested as it moves.
        group->isStatic = false;
        group->scheme = OcclusionCulledRenderer::RendererCachingScheme::Manual;
        group->renderers.assign(renderers.begin(), renderers.end());
        names += (names.empty() ? "" : ", ") + o->name();
    }
    engine::Log::debug("culling: {} scenery groups in {}: {}", scenery.size(), scene.name(), names);
    return culler;
}

}  // namespace game
