/*
 * Owns the root objects of one scene and switches them on and off as a group. goLive() and
 * unload() first copy the roots into weak references and walk that copy, since callbacks may add,
 * move or destroy roots. adopt() and release() pass ownership of a root in and out.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() = default;

void Scene::goLive() {
    live_ = true;
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : roots_)
        roots.emplace_back(r.get());
    for (const auto& r : roots) {
        // Roots already active are skipped, so goLive() can be called again to wake only
        // newcomers.
        GameObject* o = r.tryGet();
        if (o && o->computeActive() && !o->activeInHierarchy_)
            o->propagateActive(true);
    }
}

void Scene::unload() {
    // Off first: objects that callbacks make while the scene goes never come alive, so they
    // can go with it without owing anyone an onDisable or onDestroy.
    live_ = false;
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : roots_)
        roots.emplace_back(r.get());
    for (const auto& r : roots)
        GameObject::destroy(r.tryGet());
}

void Scene::adopt(std::unique_ptr<GameObject> root, int index) {
    root->parent_ = nullptr;
    // With 3 roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || static_cast<std::size_t>(index) >= roots_.size()) {
        roots_.push_back(std::move(root));
    } else {
        roots_.insert(roots_.begin() + index, std::move(root));
    }
}

std::unique_ptr<GameObject> Scene::release(GameObject* root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == roots_.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

int Scene::indexOf(const GameObject* root) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == root)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
