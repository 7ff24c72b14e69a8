#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order. While a scene is being built its objects get no
// callbacks; going live runs every onCreate/onEnable in hierarchy order.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    bool live() const { return live_; }

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_.at(i).get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Runs the creation and enable callbacks of everything built so far.
    void goLive();
    // Destroys every root (disable and destruction callbacks); memory goes at end of frame.
    void unload();

private:
    friend class GameObject;
    friend class Transform;
    void adopt(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> release(GameObject* root);
    int indexOf(const GameObject* root) const;

    std::string name_;
    int buildIndex_;
    bool persistent_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
