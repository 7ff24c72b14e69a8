/*
 * Adds five pages to the gallery, each built by its own function, and a tab button for each. A
 * page function places its widgets, then connects them through listeners and per-frame readouts
 * that report the widgets' state as text. State that several callbacks share, such as step numbers
 * and counts, is held in shared pointers, since the callbacks outlive the function that made them.
 * Work that needs a finished layout waits for the page's first frame through UiGalleryOnShow.
 * addToolkitPages builds the pages, registers them, and only then shows the current one.
 */
#include "game/boot/ui_gallery_toolkit_pages.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/boot/ui_gallery_on_show.hpp"
#include "game/boot/ui_gallery_pages.hpp"
#include "game/boot/ui_gallery_parts.hpp"
#include "game/boot/ui_gallery_readout.hpp"
#include "game/utilities/components/cfx_animation_component.hpp"
#include "game/utilities/components/cfx_particle_component.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/horizontal_alignment_ui.hpp"
#include "game/utilities/components/joystick.hpp"
#include "game/utilities/components/joystick_area.hpp"
#include "game/utilities/components/message_with_pointer.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"
#include "game/utilities/components/simple_lean_fx.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/utilities/components/table_alignment_ui.hpp"
#include "game/utilities/components/ui_drag_controller.hpp"
#include "game/utilities/components/ui_drag_handler.hpp"
#include "game/utilities/components/ui_dragable_item.hpp"
#include "game/utilities/components/vertical_alignment_ui.hpp"
#include "game/views/tutorial_view.hpp"
#include "game/views/ui_palette.hpp"

namespace game::ui_gallery {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using ui_palette::kAccent;
using ui_palette::kInk;
using ui_palette::kWarm;
using namespace Utilities::Components;

constexpr Color kFrame{0.84f, 0.85f, 0.88f, 1.0f};
constexpr Color kHint{0.35f, 0.36f, 0.42f, 1.0f};
const char* const kIcons[] = {"coin", "heart", "star", "flag", "icon_play", "icon_home"};

Color tint(int i) {
    // Cycles through six shades: i = 0 gives kAccent, i = 5 gives kWarm, and i = 6 starts again.
    return Color::lerp(kAccent, kWarm, static_cast<float>(i % 6) / 5.0f);
}

Image* tile(GameObject* parent, int i, Vector2 size = {80, 80}) {
    Image* cell = panel(parent, "Item", {0, 0}, size, tint(i));
    cell->setRaycastTarget(false);
    // The icon takes 60 percent of the tile, so 48 by 48 on the default 80.
    Image* icon = node("Icon", cell->gameObject(), {0, 0}, size * 0.6f)->addComponent<Image>();
    icon->setSpriteName(kIcons[i % 6]);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    return cell;
}

// Counts by each child's own flag, so the result does not change when the page around the layout
// is hidden.
int activeChildren(const GameObject& g) {
    int n = 0;
    for (const auto& c : g.children())
        n += c->activeSelf() ? 1 : 0;
    return n;
}

// Shows one more (or one fewer) of a layout's children, then slides them into place.
void addRemoveButtons(GameObject* page, MyAlignment* layout, Vector2 centre) {
    // The listeners outlive this call, so they hold refs and do nothing once the layout or its
    // object is gone.
    engine::Ref<GameObject> owner(layout->gameObject());
    engine::Ref<MyAlignment> ref(layout);
    auto change = [owner, ref](bool more) {
        GameObject* g = owner.tryGet();
        MyAlignment* a = ref.tryGet();
        if (!g || !a)
            return;
        const auto& kids = g->children();
        if (more) {
            // Adding wakes the first sleeping child and removing hides the last active one, so the
            // active children stay an unbroken run from the front. With 7 of 12 shown, "+" wakes
            // index 7 and "-" hides index 6.
            for (const auto& c : kids) {
                if (!c->activeSelf()) {
                    c->setActive(true);
                    break;
                }
            }
        } else {
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                if ((*it)->activeSelf()) {
                    (*it)->setActive(false);
                    break;
                }
            }
        }
        // Also runs when there was nothing left to show or hide; the children are then simply
        // aligned again.
        a->AlignByTweener({});
    };
    button(page, "Fewer", "-", {centre.x - 70, centre.y}, {120, 70}, 40)
        ->onClick()
        .addListener([change] { change(false); });
    button(page, "More", "+", {centre.x + 70, centre.y}, {120, 70}, 40)
        ->onClick()
        .addListener([change] { change(true); });
}

void layoutsPage(GameObject* page) {
    label(page, "RowsHeader", "Rows that wrap", {330, 860}, {560, 60}, 40, kInk, true);
    Image* rowFrame = panel(page, "RowFrame", {330, 560}, {560, 460}, kFrame);
    GameObject* row = node("Row", rowFrame->gameObject(), {0, 130}, {0, 0});
    // All twelve tiles are made up front and five start hidden, because the "+" button can only
    // reveal children that already exist.
    for (int i = 0; i < 12; ++i) {
        GameObject* c = tile(row, i)->gameObject();
        c->setActive(i < 7);
    }
    auto* rows = row->addComponent<HorizontalAlignmentUI>();
    // Tiles are 80 wide, so a distance of 100 leaves 20 between neighbours.
    rows->cellDistance = 100;
    rows->maxContainerWidth = 450;
    rows->alignmentType = HorizontalAlignmentUI::Alignment::Left;
    rows->autoWhenStart = true;
    addRemoveButtons(page, rows, {330, 250});
    label(page, "RowStatus", "", {330, 170}, {560, 40}, 26, kHint)
        ->gameObject()
        ->addComponent<UiGalleryReadout>()
        ->read = [rows] {
        const int n = activeChildren(*rows->gameObject());
        // The empty case is answered first, so the row length is quoted only when there are items
        // to fill a row.
        return n == 0 ? std::string("No items: nothing to place")
                      : fmt::format("{} items in rows of {}", n, rows->PerRow());
    };

    label(page, "TableHeader", "Table", {960, 860}, {560, 60}, 40, kInk, true);
    Image* tableFrame = panel(page, "TableFrame", {960, 560}, {560, 460}, kFrame);
    GameObject* table = node("Table", tableFrame->gameObject(), {0, 0}, {0, 0});
    for (int i = 0; i < 9; ++i)
        tile(table, i)->gameObject()->setActive(i < 7);
    auto* grid = table->addComponent<TableAlignmentUI>();
    grid->maxColumn = 3;
    // With tiles of 80 this leaves gaps of 40 between columns and 30 between rows.
    grid->columnDistance = 120;
    grid->rowDistance = 110;
    grid->alignmentType = TableAlignmentUI::Alignment::Center;
    grid->tweenTime = 0.3f;
    addRemoveButtons(page, grid, {960, 250});
    // Tables wait to be asked.
    page->addComponent<UiGalleryOnShow>()->show = [grid] { grid->Align(); };
    label(page, "TableStatus", "", {960, 170}, {560, 40}, 26, kHint)
        ->gameObject()
        ->addComponent<UiGalleryReadout>()
        ->read = [grid] {
        const int n = activeChildren(*grid->gameObject());
        // The last group's index counts from zero, so one is added: 7 items in 3 columns end in
        // group 2, which makes 3 rows. The 3 in the text is written out and must follow maxColumn.
        return n == 0 ? std::string("No items: nothing to place")
                      : fmt::format("{} items in {} rows of 3", n, grid->LastGroupIndex() + 1);
    };

    label(page, "ColumnHeader", "Column", {1590, 860}, {560, 60}, 40, kInk, true);
    Image* columnFrame = panel(page, "ColumnFrame", {1590, 560}, {560, 460}, kFrame);
    GameObject* column = node("Column", columnFrame->gameObject(), {0, 0}, {0, 0});
    for (int i = 0; i < 6; ++i)
        tile(column, i, {70, 70})->gameObject()->setActive(i < 4);
    auto* col = column->addComponent<VerticalAlignmentUI>();
    // Tiles here are 70 high, so steps of 80 leave 10 between them.
    col->rowDistance = -80;
    col->xOffset = 30;
    col->alignmentType = VerticalAlignment::Alignment::Center;
    addRemoveButtons(page, col, {1590, 250});
}

void tutorialPage(GameObject* page) {
    label(page, "TutorialHeader", "Tutorial mask and pointer", {960, 860}, {1000, 60}, 40, kInk,
          true);
    // The mask covers this area only, so the tabs above stay in reach.
    GameObject* area = node("TutorialArea", page, {960, 410}, {1920, 820});
    const char* names[] = {"Shop", "Play", "Gifts"};
    const PointerAlignment sides[] = {PointerAlignment::Top, PointerAlignment::Right,
                                      PointerAlignment::Left};
    const Vector2 places[] = {{-520, 60}, {0, -180}, {520, 60}};
    // Shared between the button listeners, which raise the counts, and the readout, which prints
    // them.
    auto passed = std::make_shared<int>(0);
    auto blocked = std::make_shared<int>(0);
    // Taps that reach the area behind the mask's bands: none should while it is up.
    Image* behind = node("Behind", area, {0, 0}, {1920, 820})->addComponent<Image>();
    behind->setColor(Color::clear());
    // Made before the three buttons, so they lie above it and a tap on one of them is not counted
    // as a tap elsewhere.
    auto* behindButton = behind->gameObject()->addComponent<SimpleTextButton>();
    behindButton->onClick().addListener([blocked] { ++*blocked; });
    std::vector<RectTransform*> targets;
    std::vector<SimpleTextButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = button(area, names[i], names[i], places[i], {280, 110}, 40);
        targets.push_back(&RectTransform::of(*b->gameObject()));
        buttons.push_back(b);
    }
    // Built after the buttons so that the mask lies over them; from then on they are reached
    // through its hole.
    const TutorialView view = TutorialView::build(area);
    // Over the mask, like the restart button below: the page's own controls stay in sight.
    Text* status = label(page, "TutorialStatus", "", {800, 780}, {1200, 40}, 28, Color::white());
    engine::Ref<HoledLayerMask> mask(view.mask);
    engine::Ref<MessageWithPointer> message(view.message);
    auto step = std::make_shared<int>(0);
    // The targets are kept as refs because focus runs long after this function has returned. The
    // arrays of sides and names are copied into the lambdas for the same reason.
    std::vector<engine::Ref<RectTransform>> refs(targets.begin(), targets.end());
    // Brings the mask and the pointer in line with the current step. Steps 0 to 2 name a target; 3
    // means finished. It reads the step and does not change it, so callers set the step first and
    // then call this.
    auto focus = [mask, message, refs, step, sides, names] {
        HoledLayerMask* m = mask.tryGet();
        MessageWithPointer* p = message.tryGet();
        if (!m || !p)
            return;
        if (*step >= 3) {
            // After the last target the mask is locked and the pointer with its message is hidden,
            // as there is nothing left to point at.
            m->Lock(true);
            p->gameObject()->setActive(false);
            return;
        }
        RectTransform* t = refs[*step].tryGet();
        m->FocusToTargetImmediately(t, true);
        // Needed after a restart, because the finished state switched this object off.
        p->gameObject()->setActive(true);
        p->PointToTarget(t, sides[*step], 10, true);
        p->MessageToTarget(t, fmt::format("Tap {}", names[*step]), PointerAlignment::Bot, {360, 90},
                           40, true);
    };
    for (int i = 0; i < 3; ++i) {
        buttons[i]->onClick().addListener([i, step, passed, focus] {
            // Only the button of the current step moves the tutorial on. At step 0 a tap on Shop
            // makes passed 1 and step 1, and the focus moves to Play; a tap on Gifts would change
            // nothing.
            if (*step != i)
                return;
            ++*passed;
            ++*step;
            focus();
        });
    }
    auto* restart = button(page, "Restart", "Start again", {1700, 780}, {300, 70}, 30);
    // Only the step goes back to the start; the two tap counts carry on from where they were.
    restart->onClick().addListener([step, focus] {
        *step = 0;
        focus();
    });
    status->gameObject()->addComponent<UiGalleryReadout>()->read = [step, passed, blocked, names] {
        return *step < 3 ? fmt::format("Step {} of 3: {}. Through the hole: {}, elsewhere: {}",
                                       *step + 1, names[*step], *passed, *blocked)
                         : fmt::format(
                               "Locked: nothing gets through. Through the hole: {}, "
                               "elsewhere: {}",
                               *passed, *blocked);
    };
    // The first focus waits until the page is shown and laid out, since it has to aim at where the
    // buttons really are.
    page->addComponent<UiGalleryOnShow>()->show = focus;
}

void dragPage(GameObject* page) {
    label(page, "DragHeader", "Drag and drop", {480, 860}, {800, 60}, 40, kInk, true);
    Image* shelf = panel(page, "Shelf", {480, 520}, {640, 520}, kFrame);
    Text* status = label(page, "DragStatus", "Pick an item up", {480, 200}, {800, 40}, 28, kHint);
    const char* names[] = {"Coin", "Heart", "Star", "Flag"};
    std::vector<engine::Ref<UIDragableItem>> items;
    for (int i = 0; i < 4; ++i) {
        Image* cell =
            panel(shelf->gameObject(), names[i],
                  {-150.0f + 300.0f * static_cast<float>(i % 2), 110.0f - 220.0f * (i / 2)},
                  {200, 180}, tint(i));
        Image* icon = node("Icon", cell->gameObject(), {0, 20}, {100, 100})->addComponent<Image>();
        icon->setSpriteName(kIcons[i]);
        // The icon ignores the pointer, so a press on it reaches the cell, which holds the
        // draggable item.
        icon->setRaycastTarget(false);
        label(cell->gameObject(), "Name", names[i], {0, -60}, {200, 40}, 28, Color::white(), true);
        auto* item = cell->gameObject()->addComponent<UIDragableItem>();
        // The coin moves itself; the others leave themselves on the shelf and drag a copy.
        item->dragOriginal = i == 0;
        items.emplace_back(item);
    }
    // Last on the page, so a lifted item draws over the shelf.
    GameObject* layer = node("DragLayer", page, {960, 540}, {1920, 1080});
    shelf->gameObject()->addComponent<UIDragController>()->dragContainer = &layer->transform();
    status->gameObject()->addComponent<UiGalleryReadout>()->read =
        [items, last = std::string("Pick an item up")]() mutable {
            for (const auto& r : items) {
                UIDragableItem* item = r.tryGet();
                if (!item)
                    continue;
                // For an item that moves itself the item is what to watch; for the others it is
                // the clone, and the check below covers there being none.
                UIDragableItem* dragged = item->dragOriginal ? item : item->mDragHandler->Clone();
                if (dragged && dragged->dragging) {
                    const auto c = RectTransform::of(*dragged->gameObject()).worldCorners();
                    const Vector2 at = ((c[0] + c[2]) * 0.5f).xy();
                    // Written during the drag, so that the first frame after the release already
                    // has the right item to name. The loop returns at the first dragged item it
                    // meets.
                    last = fmt::format("Put back: {}", item->gameObject()->name());
                    return fmt::format("Dragging {}{} at ({:.0f}, {:.0f})",
                                       item->gameObject()->name(),
                                       item->dragOriginal ? "" : " (a copy)", at.x, at.y);
                }
            }
            return last;
        };

    label(page, "StickHeader", "Floating joystick", {1440, 860}, {800, 60}, 40, kInk, true);
    Image* area = panel(page, "StickArea", {1440, 520}, {800, 520}, kFrame);
    auto* stickArea = area->gameObject()->addComponent<JoystickArea>();
    // Searches upwards from the page, so the page must already be under the canvas when this runs.
    stickArea->canvas = page->getComponentInParent<engine::Canvas>();
    Image* base =
        panel(page, "Stick", {1440, 520}, {180, 180}, Color{0.13f, 0.14f, 0.20f, 0.35f}, "circle");
    // The stick lies over the area; with the pointer ignored on base and knob, touches go through
    // to the area that handles them.
    base->setRaycastTarget(false);
    Image* knob = panel(base->gameObject(), "Knob", {0, 0}, {90, 90}, kAccent, "circle");
    knob->setRaycastTarget(false);
    auto* stick = base->gameObject()->addComponent<Joystick>();
    stick->thumb = &knob->rectTransform();
    stick->radius = 60;
    stickArea->joystick = stick;
    Image* dot = panel(area->gameObject(), "Dot", {0, 0}, {40, 40}, kWarm, "circle");
    dot->setRaycastTarget(false);
    engine::Ref<RectTransform> dotRef(&dot->rectTransform());
    stick->onDragging = [dotRef](engine::Vector3 v) {
        if (RectTransform* d = dotRef.tryGet()) {
            // Each call moves the dot by three units for every unit of the stick's vector, so
            // {0.5, 0} shifts it 1.5 to the right.
            Vector2 p = d->anchoredPosition() + Vector2{v.x, v.y} * 3.0f;
            // The area is 800 by 520 and the dot 40 across, so limits of 400 - 20 and 260 - 20
            // from the centre keep the whole dot inside.
            p.x = std::clamp(p.x, -380.0f, 380.0f);
            p.y = std::clamp(p.y, -240.0f, 240.0f);
            d->setAnchoredPosition(p);
        }
    };
    label(page, "StickStatus", "", {1440, 200}, {800, 40}, 28, kHint)
        ->gameObject()
        ->addComponent<UiGalleryReadout>()
        ->read = [stick, dotRef] {
        const RectTransform* d = dotRef.tryGet();
        const Vector2 at = d ? d->anchoredPosition() : Vector2{};
        return fmt::format("Stick ({:.2f}, {:.2f}), dot at ({:.0f}, {:.0f})", stick->position.x,
                           stick->position.y, at.x, at.y);
    };
}

// A flash that grows and fades on the UI, its length from its animator's state.
constexpr const char* kFlashController = R"({
  "parameters": [{"name": "trigger", "type": "int"}],
  "clips": {
    "Flash": {"length": 0.6, "curves": [
      {"property": "scale.x", "keys": [[0, 0.4], [0.6, 1.6]]},
      {"property": "scale.y", "keys": [[0, 0.4], [0.6, 1.6]]}]}
  },
  "layers": [{"states": [{"name": "Flash", "clip": "Flash"}]}]
})";

void effectsPage(GameObject* page) {
    label(page, "LeanHeader", "Lean effects", {620, 860}, {1000, 60}, 40, kInk, true);
    auto* fx = node("LeanFX", page, {0, 0}, {0, 0})->addComponent<SimpleLeanFX>();
    Text* status = label(page, "EffectsStatus", "", {960, 120}, {1600, 40}, 28, kHint);
    // A log of names in the order the effects end; an effect played twice is listed twice.
    auto finished = std::make_shared<std::vector<std::string>>();
    struct Effect {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything; all
        // they need comes in as arguments.
        void (*play)(SimpleLeanFX&, Image&, std::function<void()>);
    };
    const Effect effects[] = {
        {"Bubble", [](SimpleLeanFX& f, Image& i, auto cb) { f.Bubble(&i.transform(), 0.5f, cb); }},
        {"Highlight", [](SimpleLeanFX& f, Image& i, auto cb) { f.SingleHightLight(&i, 0.6f, cb); }},
        {"Shake",
         [](SimpleLeanFX& f, Image& i, auto cb) { f.Shake(&i.transform(), 0.5f, 24, cb); }},
        {"Fade out", [](SimpleLeanFX& f, Image& i, auto cb) { f.FadeOut(&i, 0.8f, cb); }},
        {"Fade in", [](SimpleLeanFX& f, Image& i, auto cb) { f.FadeIn(&i, 0.8f, cb); }},
    };
    for (int i = 0; i < 5; ++i) {
        const float x = 180.0f + 220.0f * static_cast<float>(i);
        Image* target = panel(page, effects[i].name, {x, 620}, {150, 150}, tint(i));
        target->setRaycastTarget(false);
        // The target of "Fade in" starts at 0.3 opacity, so there is something to fade in from.
        if (i == 4)
            target->setColor({tint(i).r, tint(i).g, tint(i).b, 0.3f});
        Image* icon = node("Icon", target->gameObject(), {0, 0}, {90, 90})->addComponent<Image>();
        icon->setSpriteName(kIcons[i]);
        icon->setRaycastTarget(false);
        engine::Ref<Image> ref(target);
        // The entry is copied because the table is local to this function and the listener is not.
        const Effect e = effects[i];
        button(page, "Play", e.name, {x, 420}, {200, 80}, 30)
            ->onClick()
            .addListener([fx, ref, e, finished] {
                if (Image* t = ref.tryGet())
                    e.play(*fx, *t, [finished, e] { finished->push_back(e.name); });
            });
    }

    label(page, "AnimHeader", "Animated effect", {1560, 860}, {600, 60}, 40, kInk, true);
    Image* flash = panel(page, "Flash", {1560, 620}, {200, 200}, kWarm, "star");
    flash->setRaycastTarget(false);
    auto* animator = flash->gameObject()->addComponent<engine::Animator>();
    // The clip grows the star from 0.4 to 1.6 of its size over 0.6 seconds.
    animator->setController(engine::AnimatorController::parse(kFlashController, "gallery flash"));
    auto* cfx = flash->gameObject()->addComponent<CFX_AnimationComponent>();
    // Idle until played.
    flash->gameObject()->setActive(false);
    auto hidden = std::make_shared<int>(0);
    cfx->onHidden = [hidden] { ++*hidden; };
    engine::Ref<CFX_AnimationComponent> cfxRef(cfx);
    // The listener goes through a ref, which can be followed while the flash object is inactive
    // but still exists.
    button(page, "Burst", "Play", {1560, 420}, {220, 80}, 30)->onClick().addListener([cfxRef] {
        if (CFX_AnimationComponent* c = cfxRef.tryGet())
            c->Play(true);
    });
    status->gameObject()->addComponent<UiGalleryReadout>()->read = [fx, finished, hidden] {
        std::string done;
        for (const std::string& n : *finished)
            done += (done.empty() ? "" : ", ") + n;
        return fmt::format("Running: {}. Finished: {}. Flash hidden {} times", fx->Running(),
                           done.empty() ? std::string("none") : done, *hidden);
    };

    // Sparks drawn with the overlay, in screen pixels: a burst, then a flight into the coin.
    label(page, "SparksHeader", "Particle effect", {620, 330}, {1000, 50}, 34, kInk, true);
    GameObject* sparks = node("Sparks", page, {420, 230}, {10, 10});
    auto* system = sparks->addComponent<engine::ParticleSystem>();
    system->setScreenSpace(true);
    system->setSortingOrder(100);
    // With no play on awake and no looping, nothing is emitted until the Burst button asks for it.
    system->main.playOnAwake = false;
    system->main.looping = false;
    system->main.duration = 0.5f;
    // Sparks live for 4 seconds although emission lasts half a second, which leaves time to press
    // Collect while they are still there.
    system->main.startLifetime = 4.0f;
    system->main.startSpeed = engine::MinMaxCurve::between(300.0f, 600.0f);
    system->main.startSize = 22.0f;
    system->main.startColor = kWarm;
    system->main.simulationSpace = engine::SimulationSpace::World;
    // No steady stream: the sparks come from the burst below alone.
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {engine::ParticleBurst{0.0f, 12.0f, 1, 0.01f, 1.0f}};
    system->shape.type = engine::ParticleShape::Circle;
    system->shape.radius = 10.0f;
    system->limitVelocity.enabled = true;
    // Drag slows the sparks after their fast start, so they spread out and then linger near the
    // source.
    system->limitVelocity.drag = 4.0f;
    auto* sparkFx = sparks->addComponent<CFX_ParticleComponent>();
    sparkFx->mControllableParticle = system;
    Image* coin = node("SparkTarget", page, {820, 230}, {90, 90})->addComponent<Image>();
    coin->setSpriteName("coin");
    coin->setRaycastTarget(false);
    auto arrived = std::make_shared<int>(0);
    // Each call adds one to the collected count, which is not reset by a new burst.
    sparkFx->onFinishedMovementSeparately = [arrived] { ++*arrived; };
    engine::Ref<CFX_ParticleComponent> sparkRef(sparkFx);
    engine::Ref<engine::Transform> coinRef(&coin->transform());
    button(page, "Sparks", "Burst", {180, 230}, {200, 80}, 30)->onClick().addListener([sparkRef] {
        if (CFX_ParticleComponent* f = sparkRef.tryGet())
            f->Play(true, 4.0f);
    });
    button(page, "Collect", "Collect", {1060, 230}, {200, 80}, 30)
        ->onClick()
        .addListener([sparkRef, coinRef] {
            // The flight is a routine run by the effect component itself, moving the sparks to the
            // coin's transform over several frames.
            if (CFX_ParticleComponent* f = sparkRef.tryGet())
                f->startRoutine(f->IE_MoveEmitsSeparately(coinRef.tryGet(), 0.6f));
        });
    label(page, "SparksStatus", "", {1500, 230}, {700, 40}, 28, kHint)
        ->gameObject()
        ->addComponent<UiGalleryReadout>()
        ->read = [system, arrived] {
        return fmt::format("{} sparks, {} collected", system->particleCount(), *arrived);
    };
}

// Walks the camera along the culling page's strip of coins and back.
class GalleryCameraWalk : public engine::Component {
public:
    // Switched by the page's "Stop / go" button; while false the camera stays where it is.
    bool walking = true;
    // World units per second: at 6, the 300-unit strip takes 50 seconds one way.
    float speed = 6.0f;
    // Goes with the number of coins in cullingPage, which stand one unit apart from x = 0 to 299.
    float length = 300.0f;

    void onUpdate() override {
        if (!walking)
            return;
        engine::Transform& t = gameObject()->transform();
        engine::Vector3 p = t.position();
        p.x += mDirection * speed * engine::Time::deltaTime();
        if (p.x > length || p.x < 0.0f)
            mDirection = -mDirection;
        t.setPosition(p);
    }

private:
    float mDirection = 1.0f;
};

void cullingPage(GameObject* page) {
    engine::Scene* scene = page->scene();
    label(page, "CullingHeader", "Occlusion culling", {960, 860}, {1000, 60}, 40, kInk, true);
    // A world behind the page: a camera over a 300-unit strip of coins, one culled group each.
    GameObject* camera = GameObject::create("Gallery Camera", scene);
    // Set back along z, so the coins at z = 0 lie in front of the camera.
    camera->transform().setPosition({0, 0, -10});
    auto* cam = camera->addComponent<engine::Camera>();
    cam->setMain(true);
    // The size is half the visible height, so the view covers y from -5 to 5.
    cam->setOrthographicSize(5);
    cam->setGradient({0.40f, 0.60f, 0.90f, 1}, {0.90f, 0.95f, 1, 1});
    auto* walk = camera->addComponent<GalleryCameraWalk>();
    auto* culler = GameObject::create("Gallery Culler", scene)->addComponent<OcclusionCuller>();
    constexpr int kCoins = 300;
    for (int i = 0; i < kCoins; ++i) {
        GameObject* coin = GameObject::create("Coin", scene);
        // One coin per unit of x on a sine wave between y = -3 and y = 2, inside the camera's
        // height. A full wave takes about 18 coins.
        coin->transform().setPosition(
            {static_cast<float>(i), 2.5f * std::sin(static_cast<float>(i) * 0.35f) - 0.5f, 0});
        coin->transform().setLocalScale({0.8f, 0.8f, 1});
        coin->addComponent<engine::SpriteRenderer>()->setSpriteName("coin");
        auto* group = coin->addComponent<OcclusionCulledRenderer>();
        group->isStatic = false;
        // Called after the sprite renderer has been added, so that it is there to be collected.
        group->CacheRenderers();
    }
    // The page shows the world through where the paper background was.
    auto* show = page->addComponent<UiGalleryOnShow>();
    // Takes the page's direct parent to be the canvas, the object that also holds the background.
    GameObject* canvas = page->transform().parent()->gameObject();
    auto background = [canvas](bool on) {
        for (const auto& c : canvas->children()) {
            if (c->name() == "Background")
                c->setActive(on);
        }
    };
    show->enter = [background] { background(false); };
    // The background is shared with the other pages, so it has to come back on leaving; otherwise
    // the coins would show behind them too.
    show->leave = [background] { background(true); };
    Image* bar = panel(page, "CullingBar", {960, 200}, {1500, 170}, Color{1, 1, 1, 0.85f});
    bar->setRaycastTarget(false);
    label(page, "CullingStatus", "", {760, 200}, {1000, 40}, 28, kInk)
        ->gameObject()
        ->addComponent<UiGalleryReadout>()
        ->read = [culler, camera, kCoins] {
        int on = 0;
        for (const auto& r : culler->culledRenderers) {
            const OcclusionCulledRenderer* g = r.tryGet();
            // A coin counts as on when the first renderer of its group is enabled; a group that is
            // gone or has no renderers counts as off.
            on += g && !g->renderers.empty() && g->renderers[0]->enabled() ? 1 : 0;
        }
        return fmt::format("{} of {} coins on, camera at x {:.0f}, {} tests", on, kCoins,
                           camera->transform().position().x, culler->Tests());
    };
    engine::Ref<GalleryCameraWalk> walkRef(walk);
    button(page, "Walk", "Stop / go", {1500, 200}, {260, 80}, 30)->onClick().addListener([walkRef] {
        if (GalleryCameraWalk* w = walkRef.tryGet())
            w->walking = !w->walking;
    });
}

}  // namespace

void addToolkitPages(GameObject* canvas, UiGalleryPages& pages) {
    struct Page {
        const char* name;
        const char* tab;
        void (*build)(GameObject*);
    };
    const Page list[] = {{"Page Layouts", "Layouts", layoutsPage},
                         {"Page Tutorial", "Tutorial", tutorialPage},
                         {"Page Drag", "Drag", dragPage},
                         {"Page Effects", "Effects", effectsPage},
                         {"Page Culling", "Culling", cullingPage}};
    // Read before the new pages are appended: if three are registered already, first is 3 and the
    // new tabs open 3 to 7.
    const int first = static_cast<int>(pages.pages.size());
    for (const Page& p : list) {
        GameObject* o = page(canvas, p.name);
        p.build(o);
        // Appended in list order, which is what lets the tabs below work out their page as first +
        // i.
        pages.pages.emplace_back(o);
    }
    // Top left, across from the first tabs; after the pages, so they stay on top of them.
    engine::Ref<UiGalleryPages> ref(&pages);
    for (int i = 0; i < 5; ++i) {
        // Four tabs fill the top row at x = 100, 270, 440 and 610, 10 apart; the fifth starts a
        // second row beneath the first.
        const Vector2 at = i < 4 ? Vector2{100.0f + 170.0f * i, 1010} : Vector2{100, 935};
        button(canvas, list[i].tab, list[i].tab, at, {160, 64}, 24)
            ->onClick()
            .addListener([ref, index = first + i] {
                if (UiGalleryPages* p = ref.tryGet())
                    p->Show(index);
            });
    }
    // The new pages are active from being built; showing the current page again hides the others.
    // Leaving this out would draw them on top of each other.
    pages.Show(pages.Current());
}

}  // namespace game::ui_gallery
