/*
 * Keeps every live renderer in one list in creation order. Construction appends, destruction
 * removes, and slot_ remembers each renderer's index so that removal needs no search.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

std::vector<Renderer*>& registry() {
    // Built on first use, so it exists before the first renderer enlists.
    static std::vector<Renderer*> list;
    return list;
}

}  // namespace

Renderer::Renderer() {
    enlist();
}

// A copy enlists under its own slot and starts out not visible.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      screenSpace_(other.screenSpace_) {
    enlist();
}

void Renderer::enlist() {
    slot_ = registry().size();
    registry().push_back(this);
}

Renderer::~Renderer() {
    // Keep creation order: closing the gap is cheap next to the churn of a frame.
    auto& r = registry();
    // slot_ must match the list index, so later entries are renumbered: removing slot 1 of 4 turns
    // slots 2 and 3 into 1 and 2.
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(slot_));
    for (std::size_t i = slot_; i < r.size(); ++i)
        r[i]->slot_ = i;
}

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.field("sortingLayer", &Renderer::sortingLayer_, "draws after lower layers")
        .field("sortingOrder", &Renderer::sortingOrder_, "order inside the sorting layer")
        .field("screenSpace", &Renderer::screenSpace_, "geometry in screen pixels, over the world");
}

Bounds Renderer::worldBounds() const {
    return Bounds(transform().position(), Vector3::zero());
}

DrawKey Renderer::drawKey() const {
    return DrawKey{sortingLayer_, sortingOrder_, transform().position().z};
}

const std::vector<Renderer*>& Renderer::all() {
    // This is the live list; copy it before a loop that may create or destroy renderers.
    return registry();
}

}  // namespace engine
