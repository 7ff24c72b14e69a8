#pragma once

#include <string_view>

#include "engine/core/object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. The hierarchy itself
// (parent, children, sibling order) is reached through here as well.
class Transform final : public Object {
public:
    GameObject* gameObject() const { return owner_; }

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    // World pose.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::euler(deg)); }
    // Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void translate(Vector3 delta, Space space = Space::Self);
    void rotate(Vector3 eulerDeg, Space space = Space::Self);

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    // Re-parents; with worldPositionStays the world pose is kept. nullptr makes it a root of
    // its scene.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    // A direct child by exact name, first in order; "a/b" walks deeper.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform& other) = default;

    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
