/*
 * Turns anchors, pivot, anchored position and size delta into a local position on the object's
 * Transform, and computes the rectangle on demand from the parent's size. Setters of those values
 * first take in any move made directly on the Transform, then change their field and refresh the
 * subtree, because children are placed from this rectangle. Reads of local or world position
 * refresh beforehand too. The last written position, kept between calls, is what tells an outside
 * move from the component's own write.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_, "normalised point of the parent rectangle")
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_, "0,0 bottom-left .. 1,1 top-right")
        .field("anchoredPosition", &RectTransform::anchoredPosition_,
               "pivot position from the anchor point")
        .field("sizeDelta", &RectTransform::sizeDelta_, "size beyond the anchors' span");
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>())
        return *r;
    return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* o = gameObject();
    if (!o || !o->parent())
        return nullptr;
    return o->parent()->getComponent<RectTransform>();
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->size() : Vector2{};
}

// With a parent 200 wide, anchors 0 to 1 and sizeDelta -20, the width is 180; a pivot of 0.5 then
// puts x at -90. The size is never stored, so it follows the parent at once.
Rect RectTransform::rect() const {
    Vector2 span = Vector2::scale(parentSize(), anchorMax_ - anchorMin_);
    Vector2 s = span + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p)
        return {};
    Rect pr = p->rect();
    // The pivot picks the point between the two anchors: anchors 0.25 and 0.75 with pivot 0.5 give
    // 0.5 of the parent, measured from its bottom-left corner.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return pr.min() + Vector2::scale(pr.size(), a);
}

// Adds to the anchored position whatever x and y the Transform has gained since the last write:
// written 10, now 15, adds 5. Before the first write there is nothing to compare with, so the
// Transform's earlier x and y are not adopted.
void RectTransform::adoptExternalMove() const {
    if (!hasWritten_ || !gameObject())
        return;
    Vector3 cur = transform().localPosition();
    if (cur.x != written_.x || cur.y != written_.y) {
        anchoredPosition_ += Vector2{cur.x - written_.x, cur.y - written_.y};
        written_ = cur;
    }
}

void RectTransform::refresh() const {
    if (!gameObject())
        return;
    // This has to come before the write below, which would otherwise overwrite an outside move.
    adoptExternalMove();
    Transform& t = transform();
    Vector3 cur = t.localPosition();
    Vector2 xy = anchorReference() + anchoredPosition_;
    Vector3 want{xy.x, xy.y, cur.z};
    if (!(want == cur))
        t.setLocalPosition(want);
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::refreshTree() {
    refresh();
    GameObject* o = gameObject();
    if (!o)
        return;
    // The walk goes on only through children that have a RectTransform; whatever lies below
    // another kind of child is not reached.
    for (const auto& child : o->children()) {
        if (auto* r = child->getComponent<RectTransform>())
            r->refreshTree();
    }
}

void RectTransform::setAnchorMin(Vector2 a) {
    adoptExternalMove();
    anchorMin_ = a;
    refreshTree();
}

void RectTransform::setAnchorMax(Vector2 a) {
    adoptExternalMove();
    anchorMax_ = a;
    refreshTree();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    adoptExternalMove();
    anchorMin_ = min;
    anchorMax_ = max;
    refreshTree();
}

void RectTransform::setPivot(Vector2 p) {
    adoptExternalMove();
    pivot_ = p;
    refreshTree();
}

Vector2 RectTransform::anchoredPosition() const {
    adoptExternalMove();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    // Without this, refreshTree would find the pending outside move later and add it on top of the
    // new position.
    adoptExternalMove();
    anchoredPosition_ = p;
    refreshTree();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, gameObject() ? transform().localPosition().z : 0.0f};
}

void RectTransform::setAnchoredPosition3D(Vector3 p) {
    if (gameObject()) {
        Vector3 cur = transform().localPosition();
        transform().setLocalPosition({cur.x, cur.y, p.z});
        if (hasWritten_)
            written_.z = p.z;
    }
    setAnchoredPosition(p.xy());
}

void RectTransform::setSizeDelta(Vector2 s) {
    adoptExternalMove();
    sizeDelta_ = s;
    refreshTree();
}

void RectTransform::setSize(Vector2 size) {
    Vector2 d = sizeDelta_;
    // Where the anchors meet their span is zero, so sizeDelta is the size itself.
    if (anchorMin_.x == anchorMax_.x)
        d.x = size.x;
    if (anchorMin_.y == anchorMax_.y)
        d.y = size.y;
    setSizeDelta(d);
}

void RectTransform::setSizeWithCurrentAnchors(Vector2 size) {
    Vector2 span = Vector2::scale(parentSize(), anchorMax_ - anchorMin_);
    // A span of 100 and a wanted size of 150 give a sizeDelta of 50; a wanted 80 gives -20.
    setSizeDelta(size - span);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::setOffsets(Vector2 min, Vector2 max) {
    adoptExternalMove();
    sizeDelta_ = max - min;
    // Inverse of offsetMin and offsetMax: offsets 10 and -10 with pivot 0.5 give sizeDelta -20 and
    // anchored position 0.
    anchoredPosition_ = min + Vector2::scale(sizeDelta_, pivot_);
    refreshTree();
}

Vector3 RectTransform::localPosition() const {
    refresh();
    return transform().localPosition();
}

void RectTransform::setLocalPosition(Vector3 p) {
    // Records a baseline first, so the refreshTree below sees p as an outside move and adopts it;
    // with no baseline it would overwrite p.
    refresh();
    transform().setLocalPosition(p);
    refreshTree();
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::setLocalScale(Vector3 s) {
    transform().setLocalScale(s);
}

Quaternion RectTransform::localRotation() const {
    return transform().localRotation();
}

void RectTransform::setLocalRotation(Quaternion q) {
    transform().setLocalRotation(q);
}

// The recursion ends at the first parent without a RectTransform.
void RectTransform::refreshChain() const {
    if (const RectTransform* p = parentRect())
        p->refreshChain();
    refresh();
}

Vector3 RectTransform::position() const {
    refreshChain();
    return transform().position();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    refreshChain();
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0}), t.transformPoint({r.xMin(), r.yMax(), 0}),
            t.transformPoint({r.xMax(), r.yMax(), 0}), t.transformPoint({r.xMax(), r.yMin(), 0})};
}

Vector2 RectTransform::worldToLocal(Vector3 world) const {
    refreshChain();
    return transform().inverseTransformPoint(world).xy();
}

}  // namespace engine
