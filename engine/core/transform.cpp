/*
 * Converts between local and world poses and edits the object hierarchy. Only the local pose is
 * stored; world values are worked out on each call by recursing through parent(), so moving a
 * parent needs no update of its children. The links themselves belong to GameObject and Scene,
 * whose lists own the objects, and the hierarchy methods here work on those lists.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

// Division that treats a zero scale axis as "no information" instead of producing inf/nan;
// flat (z = 0) objects are common in 2D scenes.
float safeDiv(float v, float s) {
    return s == 0.0f ? 0.0f : v / s;
}

}  // namespace

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
}

void Transform::setLocalRotation(Quaternion q) {
    // Kept at unit length, because repeated rotations would otherwise pile up rounding errors.
    localRotation_ = q.normalized();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to undo it.
    localRotation_ = p ? (p->rotation().inverse() * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::translate(Vector3 delta, Space space) {
    // Only rotation is applied, so the distance stays in world units: under an unrotated parent of
    // scale 2, moving 4 along x changes the local x by 2.
    if (space == Space::Self)
        delta = rotation() * delta;
    setPosition(position() + delta);
}

void Transform::rotate(Vector3 eulerDeg, Space space) {
    Quaternion r = Quaternion::euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotate, then shift. Scaling after the rotation would stretch along the parent's
    // axes instead of the object's.
    Vector3 p = localRotation_ * Vector3::scale(localScale_, local) + localPosition_;
    const Transform* parentT = parent();
    return parentT ? parentT->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* parentT = parent();
    Vector3 p = parentT ? parentT->inverseTransformPoint(world) : world;
    // Undoes transformPoint() in reverse order, outermost parent first. Without rotation, at
    // position (1,0,0) and scale (2,1,0), the point (5,3,7) becomes (4,3,7) and then (2,3,0): the
    // flat axis gives 0.
    Vector3 v = localRotation_.inverse() * (p - localPosition_);
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Transform* Transform::root() const {
    const GameObject* o = owner_;
    while (o->parent_)
        o = o->parent_;
    return const_cast<Transform*>(&o->transform_);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    owner_->placeUnder(newParent, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

// Takes the first match at each level and does not backtrack: if two children are named "a" and
// only the second has a "b", "a/b" gives nullptr. An empty path gives nullptr as well.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : at->owner_->children_) {
            if (c->name() == part) {
                next = &c->transform_;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
        if (slash == std::string_view::npos)
            break;
        // For "a/b" this leaves "b", which has no slash and ends the walk. For "a/" it leaves
        // nothing, so "a" itself is returned.
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (GameObject* p = owner_->parent_) {
        auto& list = p->children_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == owner_)
                return static_cast<int>(i);
        }
        return -1;
    }
    // A root takes its place from the scene's list; without a scene it counts as 0.
    return owner_->scene_ ? owner_->scene_->indexOf(owner_) : 0;
}

void Transform::setSiblingIndex(int index) {
    auto move = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& p) { return p.get() == owner_; });
        if (it == list.end())
            return;
        // Ownership is held here while the slot is erased, or the object would be destroyed.
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        int n = static_cast<int>(list.size());
        // The index counts positions after removal: in A B C, moving A to 2 leaves B C and gives B
        // C A. Larger values clamp to the end, which setAsLastSibling() relies on.
        index = std::clamp(index, 0, n);
        list.insert(list.begin() + index, std::move(self));
    };
    if (owner_->parent_) {
        move(owner_->parent_->children_);
    } else if (owner_->scene_) {
        move(owner_->scene_->roots_);
    }
}

void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}

bool Transform::isChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor)
            return true;
    }
    return false;
}

}  // namespace engine
