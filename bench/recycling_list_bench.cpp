// A 10,000-entry recycling list scrolled every frame: what a frame costs (the scroll view, the
// refill of the items that wrap around, layout and drawing), and how many item objects are
// alive, which must stay within the window plus the buffer however far the list has gone.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/clock.hpp"
#include "game/utilities/components/optimized_scroll_item.hpp"
#include "game/utilities/components/optimized_vertical_scroll_view.hpp"

namespace {

using namespace engine;
using Utilities::Components::OptimizedScrollItem;
using Utilities::Components::OptimizedVerticalScrollView;

// An entry that writes its number, as a real list's items fill themselves.
class NumberedItem : public OptimizedScrollItem {
public:
    NumberedItem() = default;
    NumberedItem(const NumberedItem&) = default;
    Ref<Text> label;
    void UpdateContent(int pIndex) override {
        OptimizedScrollItem::UpdateContent(pIndex);
        if (Text* t = label.tryGet())
            t->setText(fmt::format("Entry {}", pIndex + 1));
    }
};

GameObject* child(GameObject* parent, const char* name, Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    RectTransform::of(*o).setSizeDelta(size);
    return o;
}

struct List {
    explicit List(int entries) {
        GameObject* root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
        GameObject* frame = child(root, "View", {600, 800});
        frame->addComponent<Image>();
        frame->addComponent<RectMask>();
        GameObject* content = child(frame, "Content", {0, 0});
        scroll = frame->addComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->setContent(&RectTransform::of(*content));
        GameObject* templ = child(frame, "Entry", {560, 60});
        templ->addComponent<Image>()->setSpriteName("panel");
        auto* item = templ->addComponent<NumberedItem>();
        item->label = child(templ, "Label", {520, 50})->addComponent<Text>();
        view = frame->addComponent<OptimizedVerticalScrollView>();
        view->scrollView = scroll;
        view->container = &RectTransform::of(*content);
        view->mask = &RectTransform::of(*frame);
        view->spacing = 4;
        view->Init(item, entries, true);
    }
    Canvas* canvas;
    ScrollRect* scroll;
    OptimizedVerticalScrollView* view;
};

void BM_RecyclingListScrolledEveryFrame(benchmark::State& state) {
    ManualFrameClock clock;
    Application::Options options;
    options.clock = &clock;
    Application app(std::move(options));
    List list(static_cast<int>(state.range(0)));
    DrawList draw;
    draw.setPixelSize(1.0f);
    RectTransform* content = list.scroll->content();
    for (auto _ : state) {
        // Down the whole list at 37 units a frame, then from the top again.
        Vector2 p = content->anchoredPosition();
        p.y += 37.0f;
        content->setAnchoredPosition(p);
        if (list.scroll->verticalNormalizedPosition() <= 0.0f)
            list.scroll->setVerticalNormalizedPosition(1.0f);
        clock.advance(1.0 / 60.0);
        app.tick();
        draw.clear();
        list.canvas->draw(draw);
        benchmark::DoNotOptimize(draw.triangleCount());
    }
    // The template and the pool: nothing else was ever made.
    const auto alive = GameObject::findObjectsOfType<OptimizedScrollItem>(true).size();
    const int bound = list.view->TotalVisible() + list.view->BufferCells() + 1;
    state.counters["items_alive"] = static_cast<double>(alive);
    state.counters["bound"] = bound;
    if (static_cast<int>(alive) > bound)
        state.SkipWithError("more item objects than the window and the buffer need");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecyclingListScrolledEveryFrame)->Arg(10000);

}  // namespace
