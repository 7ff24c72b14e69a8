/*
 * Keeps the tree of game objects: creating, switching on and off, re-parenting, copying,
 * destroying and searching. In a scene an object is owned by its parent's child list or, as a
 * root, by the scene, so a move takes it out of one container and puts it in another.
 * computeActive gives the state an object should have; propagateActive brings the subtree to it
 * and runs the callbacks. Callbacks may change the tree, so the loops around them work on
 * snapshots of handles.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

float safeDiv(float v, float s) {
    return s == 0.0f ? 0.0f : v / s;
}

// Handles, not raw pointers: a callback may destroy an entry, whose handle then reads empty, or
// grow the list and invalidate its iterators. Entries added during a pass are not visited by it.
std::vector<Ref<GameObject>> snapshot(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::vector<Ref<GameObject>> out;
    out.reserve(list.size());
    for (const auto& o : list)
        out.emplace_back(o.get());
    return out;
}

std::vector<Ref<Component>> snapshot(const std::vector<std::unique_ptr<Component>>& list) {
    std::vector<Ref<Component>> out;
    out.reserve(list.size());
    for (const auto& c : list)
        out.emplace_back(c.get());
    return out;
}

void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (const auto& c : snapshot(o.children())) {
        if (GameObject* child = c.tryGet())
            walk(*child, fn);
    }
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

// Copies only the object's own data. Components, children, parent, scene and the in-hierarchy
// state are left for cloneTree and instantiateTracking to fill in.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_),
      hidden_(other.hidden_),
      transform_(other.transform_) {
    transform_.owner_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Scene* scene) {
    Scene* s = scene ? scene : Application::current().scenes().activeScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->scene_ = s;
    s->adopt(std::move(owned));
    // Set directly, since a new object has no components or children to notify. computeActive
    // needs scene_, so this follows its assignment.
    raw->activeInHierarchy_ = raw->computeActive();
    return raw;
}

// Without a scene computeActive is false, so components attached here get no onCreate. The caller
// owns the object.
std::unique_ptr<GameObject> GameObject::createDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::error("layer {} out of range for '{}'", layer, name_);
        return;
    }
    layer_ = layer;
}

bool GameObject::computeActive() const {
    if (destroying_ || !activeSelf_ || !scene_ || !scene_->live())
        return false;
    // Uses the parent's stored state, so the parent must be up to date first; propagateActive
    // therefore works from the top down.
    return parent_ ? parent_->activeInHierarchy_ : true;
}

void GameObject::setActive(bool active) {
    if (destroying_ || activeSelf_ == active)
        return;
    activeSelf_ = active;
    bool want = computeActive();
    // Under a parent that is off only activeSelf_ changes; the new value takes effect when the
    // parent is switched on.
    if (want != activeInHierarchy_)
        propagateActive(want);
}

void GameObject::propagateActive(bool active) {
    if (activeInHierarchy_ == active)
        return;  // a callback already took care of this subtree
    activeInHierarchy_ = active;
    if (active) {
        runActivation();
    } else {
        ++deactivations_;
        runDeactivation();
    }
    for (const auto& c : snapshot(children_)) {
        GameObject* child = c.tryGet();
        // A callback may have destroyed this child or moved it; placeUnder has then already
        // settled its state in the new place.
        if (!child || child->parent_ != this)
            continue;
        bool want = child->computeActive();
        if (want != child->activeInHierarchy_)
            child->propagateActive(want);
    }
}

void GameObject::runActivation() {
    for (const auto& ref : snapshot(components_)) {
        // A callback switched the object off, and the nested pass has already run the disabling.
        // Going on would enable components of an object that is off.
        if (!activeInHierarchy_)
            return;
        Component* c = ref.tryGet();
        if (!c || c->destroying_)
            continue;
        c->runCreate();
        // onCreate may have destroyed or disabled the component, or switched the object off.
        if (ref && c->enabled_ && activeInHierarchy_ && !c->destroying_)
            c->runEnable();
    }
}

void GameObject::runDeactivation() {
    for (const auto& ref : snapshot(components_)) {
        if (activeInHierarchy_)
            return;
        if (Component* c = ref.tryGet())
            c->runDisable();
    }
}

Component* GameObject::attach(std::unique_ptr<Component> c, bool runCallbacks) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (runCallbacks && activeInHierarchy_) {
        Ref<Component> ref(raw);
        raw->runCreate();
        if (ref && raw->enabled_ && activeInHierarchy_ && !raw->destroying_)
            raw->runEnable();
    }
    return raw;
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->setSceneRecursive(scene);
}

// Hands ownership to the caller, who must store or bury the object, or it is freed. A child loses
// parent_ here but keeps scene_, which placeUnder still reads. Null means no container held it.
std::unique_ptr<GameObject> GameObject::takeFromContainer() {
    if (parent_) {
        auto& list = parent_->children_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it == list.end())
            return nullptr;
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_)
        return scene_->release(this);
    return nullptr;
}

void GameObject::placeUnder(Transform* newParentT, bool worldPositionStays) {
    GameObject* newParent = newParentT ? newParentT->owner_ : nullptr;
    if (destroying_)
        return;
    if (newParent == parent_)
        return;
    // This would make a cycle that owns itself and hangs from no scene.
    if (newParent && newParent->transform_.isChildOf(&transform_)) {
        Log::error("cannot put '{}' under its own descendant '{}'", name_, newParent->name_);
        return;
    }
    if (newParent && newParent->destroying_) {
        Log::error("cannot put '{}' under '{}', which is destroyed", name_, newParent->name_);
        return;
    }
    if (!parent_ && !scene_) {
        Log::error("'{}' is a template outside every scene and cannot be re-parented", name_);
        return;
    }
    // Read before the move, because world values depend on the parent chain that is about to
    // change.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = takeFromContainer();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        setSceneRecursive(newParent->scene_);
    } else {
        Scene* s = scene_ ? scene_ : Application::current().scenes().activeScene();
        s->adopt(std::move(self));
        setSceneRecursive(s);
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's
        // scale is 0, safeDiv gives 0 instead of infinity or NaN.
        Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        transform_.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                  safeDiv(worldScale.z, ps.z)});
    }
    // Comes last so that callbacks see the new parent and the final pose. If the state stays the
    // same, no callbacks run.
    bool want = computeActive();
    if (want != activeInHierarchy_)
        propagateActive(want);
}

void GameObject::keepAcrossScenes() {
    GameObject* root = this;
    // A scene owns only roots, so the whole tree moves, not just this object.
    while (root->parent_)
        root = root->parent_;
    if (!root->scene_ || root->destroying_)
        return;
    Scene& persistent = Application::current().scenes().persistentScene();
    if (root->scene_ == &persistent)
        return;
    std::unique_ptr<GameObject> self = root->takeFromContainer();
    persistent.adopt(std::move(self));
    root->setSceneRecursive(&persistent);
}

// ---------------------------------------------------------------------------------------------
// Instantiation

void GameObject::prepareLifelines(const GameObject& original, CloneContext& ctx) {
    // Born dead: a copy brings its lifeline to life when it takes it, so handles to a part
    // that could not be copied read empty instead of pointing at nothing.
    auto dead = [] {
        auto line = std::make_shared<Lifeline>();
        line->alive = false;
        return line;
    };
    // The whole tree is mapped before cloneTree copies anything, so a component on the root that
    // holds a handle to a child gets the child's copy even though that is made later.
    ctx.map(original.lifeline().get(), dead());
    ctx.map(original.transform_.lifeline().get(), dead());
    for (const auto& c : original.components_) {
        if (c->alive())
            ctx.map(c->lifeline().get(), dead());
    }
    for (const auto& child : original.children_) {
        if (child->alive())
            prepareLifelines(*child, ctx);
    }
}

GameObject* GameObject::cloneTree(const GameObject& original, CloneContext& ctx) {
    auto* copy = new GameObject(original);
    for (const auto& c : original.components_) {
        if (!c->alive())
            continue;
        // describeType leaves cloner_ null for a type that is not copy constructible. The lifeline
        // mapped for such a component stays dead.
        if (!c->cloner_) {
            Log::error("{} on '{}' cannot be copied; the copy goes without it", c->typeName(),
                       original.name_);
            continue;
        }
        std::unique_ptr<Component> cc = c->cloner_(*c);
        cc->object_ = copy;
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        if (!child->alive())
            continue;
        GameObject* cc = cloneTree(*child, ctx);
        cc->parent_ = copy;
        copy->children_.emplace_back(cc);
    }
    return copy;
}

GameObject* GameObject::instantiate(const GameObject& original, Transform* parent) {
    return static_cast<GameObject*>(instantiateTracking(original, parent, &original));
}

GameObject* GameObject::instantiate(const GameObject& original, Vector3 position,
                                    Quaternion rotation, Transform* parent) {
    return static_cast<GameObject*>(
        instantiateTracking(original, parent, &original, Pose{position, rotation}));
}

Object* GameObject::instantiateTracking(const GameObject& original, Transform* parent,
                                        const Object* tracked, std::optional<Pose> pose) {
    if (parent && (parent->owner_->destroying_ || !parent->alive())) {
        Log::error(
            "instantiate '{}': the parent '{}' is destroyed; the copy goes to the scene root",
            original.name_, parent->owner_->name_);
        parent = nullptr;
    }
    std::unique_ptr<GameObject> copy;
    Ref<Object> found;
    {
        // Ends with this block, before activation, so the mapping covers only the copying and not
        // what callbacks do later.
        CloneContext ctx;
        prepareLifelines(original, ctx);
        copy.reset(cloneTree(original, ctx));
        // `tracked` is the original or a part of it, and its mapped lifeline leads to the
        // counterpart in the copy. If that part could not be copied, the target is null and so is
        // the result.
        if (const auto* line = ctx.find(tracked->lifeline().get())) {
            if ((*line)->target)
                found = Ref<Object>((*line)->target);
        }
    }
    GameObject* raw = copy.get();
    Scene* s = parent ? parent->owner_->scene_ : Application::current().scenes().activeScene();
    if (parent) {
        raw->parent_ = parent->owner_;
        parent->owner_->children_.push_back(std::move(copy));
    } else {
        s->adopt(std::move(copy));
    }
    raw->setSceneRecursive(s);
    // Placed before activation so that onCreate sees the final pose.
    if (pose) {
        // The pose is in world space, even under a parent. With a parent and no pose, the copy
        // keeps the original's local pose.
        raw->transform_.setPosition(pose->position);
        raw->transform_.setRotation(pose->rotation);
    } else if (!parent) {
        // A root copy lands where the original is in the world.
        raw->transform_.setLocalPosition(original.transform_.position());
        raw->transform_.setLocalRotation(original.transform_.rotation());
    }
    if (raw->computeActive())
        raw->propagateActive(true);
    // Null when a callback destroyed the copy during activation.
    return found.tryGet();
}

// ---------------------------------------------------------------------------------------------
// Destruction

void GameObject::destroy(GameObject* object) {
    if (!object || object->destroying_ || !object->alive())
        return;
    object->destroyNow();
}

void GameObject::destroyAtEndOfFrame(GameObject* object) {
    if (!object || object->destroying_)
        return;
    Application::current().destroyAtEndOfFrame(object);
}

void GameObject::destroy(GameObject* object, double seconds) {
    if (!object || object->destroying_)
        return;
    Application::current().destroyLater(object, seconds);
}

void GameObject::destroyNow() {
    Ref<GameObject> self(this);
    walk(*this, [](GameObject& o) {
        for (const auto& ref : snapshot(o.components_)) {
            if (Component* c = ref.tryGet())
                c->onBeforeDestroy();
        }
    });
    if (!self || destroying_)
        return;
    bool wasActive = activeInHierarchy_;
    // Walked again because onBeforeDestroy may have moved objects out. Marking the whole subtree
    // before onDisable and onDestroy run means that setActive, placeUnder and destroy return at
    // once for each part, so a callback cannot revive, move or destroy it a second time.
    walk(*this, [](GameObject& o) { o.destroying_ = true; });
    // Every computed state in the subtree is now off.
    if (wasActive)
        propagateActive(false);
    destroyCallbacks();
    // Must precede markDeadRecursive, which clears the scene_ needed to release a root.
    std::unique_ptr<GameObject> owned = takeFromContainer();
    markDeadRecursive();
    if (owned) {
        // Buried rather than freed, so that a method of this object or its components that is
        // still running can return. Without an application, `owned` frees it here.
        if (Application* app = Application::tryCurrent())
            app->bury(std::move(owned));
    }
}

void GameObject::destroyCallbacks() {
    for (const auto& ref : snapshot(components_)) {
        if (Component* c = ref.tryGet()) {
            c->destroying_ = true;
            c->runDisable();
            c->runDestroy();
        }
    }
    for (const auto& c : snapshot(children_)) {
        if (GameObject* child = c.tryGet())
            child->destroyCallbacks();
    }
}

// Runs after destroyCallbacks has finished the whole subtree, so a child's onDestroy can still
// reach its parent, whose own onDestroy came earlier.
void GameObject::markDeadRecursive() {
    markDead();
    transform_.markDead();
    activeInHierarchy_ = false;
    for (auto& c : components_)
        c->markDead();
    for (auto& child : children_)
        child->markDeadRecursive();
    scene_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Finding

void GameObject::forEachSceneObject(const std::function<void(GameObject&)>& fn) {
    SceneManager& sm = Application::current().scenes();
    // The active scene comes first, so find and findWithTag prefer its objects to persistent ones.
    // Objects that are off are visited too; the finders filter them out.
    for (Scene* s : {sm.activeScene(), &sm.persistentScene()}) {
        if (!s)
            continue;
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : s->roots())
            roots.emplace_back(r.get());
        for (const auto& r : roots) {
            if (GameObject* o = r.tryGet())
                walk(*o, fn);
        }
    }
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachSceneObject([&](GameObject& o) {
        // The walk does not stop at a match, so `!found` keeps the first one, parents before
        // children.
        if (!found && o.activeInHierarchy_ && o.tag_ == tag)
            found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachSceneObject([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag)
            out.push_back(&o);
    });
    return out;
}

GameObject* GameObject::find(std::string_view name) {
    GameObject* found = nullptr;
    forEachSceneObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && o.name_ == name)
            found = &o;
    });
    return found;
}

void GameObject::hierarchyPath(std::vector<int>& out) const {
    out.clear();
    for (const GameObject* o = this; o; o = o->parent_)
        out.push_back(o->transform_.siblingIndex());
    // Pushed last so that it leads after the reversal. Sibling index 2 under a root of index 3 in
    // the persistent scene gives {1, 3, 2}. Compared element by element, such paths put parents
    // before their children and persistent objects after the others.
    out.push_back(scene_ && scene_->persistent() ? 1 : 0);
    std::reverse(out.begin(), out.end());
}

}  // namespace engine
