/*
 * Works out the sizes a child offers a layout and runs the layout pass over object trees. A
 * rebuild walks the tree children first to calculate groups and run fitters, then walks it again
 * parents first to place the children. The size queries read what groups stored in the first walk,
 * so a group's answer is current only once it has been measured.
 */
#include "engine/ui/layout_rebuilder.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// A disabled group counts as absent; with several on one object, the first enabled one is used.
LayoutGroup* groupOf(const GameObject& o) {
    for (LayoutGroup* g : o.getComponents<LayoutGroup>()) {
        if (g->enabled())
            return g;
    }
    return nullptr;
}

LayoutElement* elementOf(const GameObject& o) {
    auto* e = o.getComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

}  // namespace

float LayoutRebuilder::minSize(const GameObject& child, int axis) {
    if (LayoutElement* e = elementOf(child)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // A negative value means unset and falls through to the group.
        if (v >= 0)
            return v;
    }
    if (LayoutGroup* g = groupOf(child))
        return g->minSize(axis);
    return 0.0f;
}

float LayoutRebuilder::preferredSize(const GameObject& child, int axis) {
    float result = -1.0f;
    if (LayoutElement* e = elementOf(child))
        result = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (result < 0) {
        if (LayoutGroup* g = groupOf(child)) {
            result = g->preferredSize(axis);
        } else if (auto* gr = child.getComponent<Graphic>(); gr && gr->enabled()) {
            result = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
        } else {
            result = 0.0f;
        }
    }
    // The minimum wins over a smaller preference: preferred 50 with minimum 80 gives 80.
    return std::max(result, minSize(child, axis));
}

float LayoutRebuilder::flexibleSize(const GameObject& child, int axis) {
    if (LayoutElement* e = elementOf(child)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0)
            return v;
    }
    if (LayoutGroup* g = groupOf(child))
        return g->flexibleSize(axis);
    return 0.0f;
}

void LayoutRebuilder::measure(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& child : object.children())
        measure(*child);
    if (LayoutGroup* g = groupOf(object))
        g->calculateLayout();
    // Fitters run after the group's calculation, so the group's sizes are fresh when fit() is
    // called.
    for (ContentSizeFitter* f : object.getComponents<ContentSizeFitter>()) {
        if (f->enabled())
            f->fit();
    }
}

void LayoutRebuilder::arrange(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    // The group places its children before they arrange their own, so each level works from
    // settled rectangles.
    if (LayoutGroup* g = groupOf(object))
        g->setLayout();
    for (const auto& child : object.children())
        arrange(*child);
}

void LayoutRebuilder::forceRebuild(RectTransform& root) {
    GameObject* o = root.gameObject();
    if (!o)
        return;
    measure(*o);
    arrange(*o);
}

void LayoutRebuilder::rebuildAll() {
    for (Canvas* c : Canvas::rootCanvasesTopFirst()) {
        c->refreshPlacement();
        forceRebuild(RectTransform::of(*c->gameObject()));
    }
}

}  // namespace engine
