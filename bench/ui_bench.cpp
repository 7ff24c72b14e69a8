// Cost of a menu screen: layout, hit tests and drawing of a canvas with a scrolling grid of
// cells (an image and a number each) and a timer text that changes every frame.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/clock.hpp"

namespace {

using namespace engine;

// Returns the new object so the caller can add components to it or nest further children under it.
GameObject* child(GameObject* parent, const char* name, Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    RectTransform::of(*o).setSizeDelta(size);
    return o;
}

// Builds Canvas > View > Content > Cell > Number, with Timer directly under the canvas and so
// outside the view's mask and the grid. The three pointers are plain handles: Menu deletes
// nothing.
struct Menu {
    explicit Menu(int cells) {
        GameObject* root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
        events = GameObject::create("Events")->addComponent<EventSystem>();
        GameObject* view = child(root, "View", {1200, 800});
        view->addComponent<Image>();
        view->addComponent<RectMask>();
        // The content is five times as tall as the 800 high view. 96 cells of 140 by 140 cover
        // 1,881,600 square units against the view's 960,000, so the larger run has cells outside
        // the mask; 24 cells cover only 470,400.
        GameObject* content = child(view, "Content", {1200, 4000});
        auto* grid = content->addComponent<GridLayoutGroup>();
        grid->cellSize = {140, 140};
        grid->spacing = {12, 12};
        for (int i = 0; i < cells; ++i) {
            GameObject* cell = child(content, "Cell", {140, 140});
            cell->addComponent<Image>()->setSpriteName("panel");
            auto* t = child(cell, "Number", {140, 40})->addComponent<Text>();
            t->setText(std::to_string(i + 1));
            t->setFontSize(28);
        }
        timer = child(root, "Timer", {400, 80})->addComponent<Text>();
        timer->setFontSize(64);
    }
    Canvas* canvas;
    EventSystem* events;
    Text* timer;
};

void BM_UiMenuFrame(benchmark::State& state) {
    // The loop neither advances this clock nor ticks the app. It calls the UI steps itself, which
    // keeps the rest of a frame out of the measurement.
    ManualFrameClock clock;
    Application::Options options;
    options.clock = &clock;
    Application app(std::move(options));
    Menu menu(static_cast<int>(state.range(0)));
    DrawList list;
    list.setPixelSize(1.0f);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Frame 3725 gives 62 % 60 = 2 and 3725 % 60 = 5, so "00:02:05". The text differs from the
        // previous frame's, so its work cannot be skipped as unchanged.
        menu.timer->setText(fmt::format("00:{:02}:{:02}", frame / 60 % 60, frame % 60));
        // x moves between 960 and 1059, so the pointer is at a new place each frame.
        menu.events->pointerMove(1, {960.0f + static_cast<float>(frame % 100), 540.0f});
        UiSystem::runPostLate();
        // The list is reused between frames; without clearing, it would keep the triangles of
        // earlier ones.
        list.clear();
        menu.canvas->draw(list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    // An item is a whole frame, not a cell, so the rates for 24 and 96 cells compare directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiMenuFrame)->Arg(24)->Arg(96);

}  // namespace
