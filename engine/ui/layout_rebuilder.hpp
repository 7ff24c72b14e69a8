#pragma once

namespace engine {

class GameObject;
class RectTransform;

// The layout pass: every frame after the late updates, each canvas tree is measured bottom up
// (layout groups, content size fitters) and arranged top down, so children added, removed,
// switched, reordered or resized are in place before drawing.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void rebuildAll();
    // Lays out one subtree now.
    static void forceRebuild(RectTransform& root);

    // What a child offers a layout along an axis (0 horizontal, 1 vertical): its layout
    // element's values when set, else its own layout group's or graphic's.
    static float minSize(const GameObject& child, int axis);
    static float preferredSize(const GameObject& child, int axis);
    static float flexibleSize(const GameObject& child, int axis);

private:
    static void measure(GameObject& object);
    static void arrange(GameObject& object);
};

}  // namespace engine
