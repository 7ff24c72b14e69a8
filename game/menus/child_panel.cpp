/*
 * Ties a panel's opening and closing to the activation of its object. Activation makes the canvas
 * group usable again, reports to the hub and fades in; Close blocks input, fades out and ends in
 * Finish, which deactivates the object. The hub is looked up at each step and may be absent, in
 * which case the panel still opens and closes by itself.
 */
#include "game/menus/child_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "game/menus/main_panel.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

engine::CanvasGroup* ChildPanel::canvasGroup() {
    if (!canvasGroup_) {
        engine::CanvasGroup* g = gameObject()->getComponent<engine::CanvasGroup>();
        if (!g)
            g = gameObject()->addComponent<engine::CanvasGroup>();
        canvasGroup_ = g;
    }
    return canvasGroup_.tryGet();
}

void ChildPanel::onEnable() {
    closing_ = false;
    engine::CanvasGroup* g = canvasGroup();
    // A closing fade still running here would end in Finish and switch the reopened panel off.
    fade_.kill();
    g->setInteractable(true);
    g->setBlocksRaycasts(true);
    MainPanel* hub = MainPanel::Instance().tryGet();
    if (hub)
        hub->PanelOpened();
    if (followsProtocol && hub)
        hub->ShowChildPanel();
    OnOpened();
    if (fades) {
        g->setAlpha(0.0f);
        fade_ = tween::fade(*g, 1.0f, kFadeSeconds).setEase(engine::Ease::Linear);
        if (hub)
            hub->FadeOut();
    } else {
        g->setAlpha(1.0f);
    }
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        if (engine::GameObject* first = firstSelected.tryGet())
            events->setSelectedGameObject(first);
    }
}

void ChildPanel::onDisable() {
    fade_.kill();
    if (MainPanel* hub = MainPanel::Instance().tryGet())
        hub->PanelClosed();
}

void ChildPanel::Close() {
    if (closing_ || !gameObject()->activeInHierarchy())
        return;
    closing_ = true;
    engine::CanvasGroup* g = canvasGroup();
    g->setInteractable(false);
    if (!fades) {
        Finish();
        return;
    }
    fade_.kill();
    // Closing always fades from full alpha: 0.1 s into the 0.35 s opening fade, alpha is about
    // 0.29 and jumps to 1 first.
    g->setAlpha(1.0f);
    engine::Ref<ChildPanel> self(this);
    fade_ = tween::fade(*g, 0.0f, kFadeSeconds).setEase(engine::Ease::Linear).onComplete([self] {
        if (ChildPanel* p = self.tryGet())
            p->Finish();
    });
    if (MainPanel* hub = MainPanel::Instance().tryGet())
        hub->FadeIn();
}

void ChildPanel::Finish() {
    gameObject()->setActive(false);
    MainPanel* hub = MainPanel::Instance().tryGet();
    if (!hub)
        return;
    // Mirrors the ShowChildPanel call in onEnable, so both depend on the same flag.
    if (followsProtocol)
        hub->HideChildPanel();
    hub->FocusMain();
}

}  // namespace game
