/*
 * Builds the ad screens once in onCreate and from then on copies AdOverlay's fields into them.
 * Build makes the canvas, the banner layer, the cover and its close button; Refresh, run by a
 * frame hook, switches the cover, sets its texts and lays out the strips. Strip objects come from
 * a pool that StripAt grows on demand and Refresh hides when spare. The close button goes the
 * other way and calls the overlay's PressClose, so the view itself never ends an ad.
 */
#include "game/services/ad_overlay_view.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using ui_palette::kInk;
namespace vn = view_nodes;

constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
constexpr Color kCard{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kMuted{0.42f, 0.44f, 0.50f, 1.0f};
constexpr Color kRewarded{0.96f, 0.62f, 0.20f, 1.0f};
constexpr Color kInterstitial{0.26f, 0.55f, 0.93f, 1.0f};
constexpr Color kStrip{0.93f, 0.94f, 0.96f, 1.0f};

}  // namespace

void AdOverlayView::onCreate() {
    // Has to be set before Build, which copies this ref into the close button's listener.
    overlay_ = gameObject()->getComponent<AdOverlay>();
    Build();
    // Gives the cover its proper state now instead of leaving it as built until the hook first
    // runs.
    Refresh();
    // After every late update, so the frame's countdown is the one drawn.
    engine::Ref<AdOverlayView> self(this);
    hook_ = engine::FrameHook(engine::Application::current(), engine::AppPhase::PostLate, [self] {
        if (AdOverlayView* v = self.tryGet())
            v->Refresh();
    });
}

void AdOverlayView::Build() {
    GameObject* canvas = vn::OverlayCanvas(gameObject(), "AdCanvas", kSortingOrder);
    canvas_ = canvas;
    // Banners first: a full-screen ad covers them as it covers the game.
    banners_ = vn::Stretch("AdBanners", canvas);

    GameObject* cover = vn::Stretch("AdCover", canvas);
    cover_ = cover;
    // A plain opaque colour that is a raycast target: every touch lands here, not underneath.
    cover->addComponent<Image>()->setColor(kBackdrop);

    GameObject* card = vn::Panel(cover, "AdCard", {0, 20}, {1100, 660}, kCard)->gameObject();
    vn::Label(card, "AdHeading", "Advertisement", {-250, 280}, {520, 50}, 30, kMuted, true,
              Text::Anchor::MiddleLeft);

    Image* picture = vn::Panel(card, "AdPicture", {0, 50}, {980, 360}, kInterstitial);
    // Decoration takes no raycasts, so touches on it fall to the backdrop.
    picture->setRaycastTarget(false);
    picture_ = picture;
    GameObject* pic = picture->gameObject();
    // White shapes at partial alpha let the picture's colour through, so one set suits both the
    // rewarded and the interstitial tint.
    const struct {
        const char* sprite;
        Vector2 at;
        float size;
        float alpha;
    } shapes[] = {
        {"circle", {-360, 90}, 150, 0.25f},
        {"star", {360, -80}, 170, 0.35f},
        {"coin", {-300, -100}, 90, 0.55f},
        {"heart", {320, 110}, 80, 0.45f},
    };
    for (const auto& s : shapes) {
        Image* shape =
            vn::Panel(pic, "AdShape", s.at, {s.size, s.size}, {1, 1, 1, s.alpha}, s.sprite);
        shape->setPreserveAspect(true);
        shape->setRaycastTarget(false);
    }
    kind_ = vn::Label(pic, "AdKind", "", {0, 20}, {800, 90}, 64, Color::white(), true);
    vn::Label(pic, "AdSample", "A sample ad for testing", {0, -60}, {800, 50}, 30,
              {1, 1, 1, 0.85f});

    countdown_ = vn::Label(card, "AdCountdown", "", {0, -225}, {900, 70}, 44, kInk, true);

    // Top-right corner of the screen, where players look for it.
    GameObject* close = vn::Node("AdClose", cover, {1, 1}, {-90, -90}, {110, 110});
    Image* ring = close->addComponent<Image>();
    ring->setSpriteName("circle");
    ring->setColor({0.22f, 0.23f, 0.28f, 1.0f});
    Image* cross = vn::Panel(close, "AdCloseIcon", {0, 0}, {56, 56}, Color::white(), "icon_close");
    // Leaves the ring as the button's touch target.
    cross->setRaycastTarget(false);
    auto* button = close->addComponent<engine::Button>();
    engine::Ref<AdOverlay> overlay = overlay_;
    button->onClick().addListener([overlay] {
        if (AdOverlay* o = overlay.tryGet())
            o->PressClose();
    });
    close_ = button;
}

// Grows the pool until index exists: asking for index 2 with one strip made builds two more.
// Strips are not removed, so later frames reuse them. The returned reference points into strips_
// and holds until a later call grows the vector, so take a fresh one for each banner, as Refresh
// does.
const AdOverlayView::StripParts& AdOverlayView::StripAt(std::size_t index) {
    while (strips_.size() <= index) {
        StripParts parts;
        // The anchor and size here are starting values; Refresh overwrites them whenever the strip
        // is used.
        GameObject* strip =
            vn::Node("AdBannerStrip", banners_.get(), {0.5f, 0}, {0, 0}, {320, 50}, {0.5f, 0});
        strip->addComponent<Image>()->setColor(kStrip);
        // Badge and caption are sized by Refresh, in proportion to the strip.
        GameObject* badge = vn::Node("AdBadge", strip, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f});
        Image* badgeBg = badge->addComponent<Image>();
        badgeBg->setColor(kRewarded);
        badgeBg->setRaycastTarget(false);
        parts.strip = strip;
        parts.badge = badge;
        parts.badgeText =
            vn::Label(badge, "AdBadgeText", "Ad", {0, 0}, {0, 0}, 10, Color::white(), true);
        parts.caption = vn::Label(strip, "AdBannerText", "Advertisement", {0, 0}, {0, 0}, 10, kInk);
        strips_.push_back(std::move(parts));
    }
    return strips_[index];
}

void AdOverlayView::Refresh() {
    AdOverlay* o = overlay_.tryGet();
    GameObject* cover = cover_.tryGet();
    // The cover stands for the whole built canvas: once it is known to be alive, the refs to the
    // other parts are used below without a test.
    if (!o || !cover)
        return;

    cover->setActive(o->coverVisible);
    // Texts and colours may go stale while the cover is hidden; they are set again on the first
    // refresh that shows it.
    if (o->coverVisible) {
        kind_->setText(o->coverIsRewarded ? "Rewarded video" : "Interstitial");
        picture_->setColor(o->coverIsRewarded ? kRewarded : kInterstitial);
        std::string line;
        // With 5 seconds left a rewarded ad reads "Reward in 5" and an interstitial "Closes in 5";
        // at zero the line turns into a closing message.
        if (o->countdownSeconds > 0) {
            line = fmt::format("{} in {}", o->coverIsRewarded ? "Reward" : "Closes",
                               o->countdownSeconds);
        } else {
            line = o->coverIsRewarded ? "Reward earned" : "Thanks for watching";
        }
        countdown_->setText(std::move(line));
        close_->gameObject()->setActive(o->closeButtonVisible);
    }

    // Strips come in pixels; the canvas counts in its own units.
    const auto* canvas = canvas_->getComponent<engine::Canvas>();
    // The floor keeps the divisions below finite if the canvas reports a scale of zero. At scale 2
    // a strip of 640 by 100 pixels becomes 320 by 50 units.
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    // Height used up so far at each edge. Two bottom banners 50 units high land at 0 and 50; top
    // ones stack downwards, hence the minus sign below.
    float bottomY = 0, topY = 0;
    for (std::size_t i = 0; i < o->banners.size(); ++i) {
        const AdOverlay::Strip& b = o->banners[i];
        const StripParts& parts = StripAt(i);
        GameObject* strip = parts.strip.get();
        strip->setActive(true);
        const Vector2 size{b.width / scale, b.height / scale};
        // One value serves as anchor and pivot, so a strip is pinned by its outer edge and grows
        // into the screen.
        const float edge = b.bottom ? 0.0f : 1.0f;
        RectTransform& r = RectTransform::of(*strip);
        r.setAnchors({0.5f, edge}, {0.5f, edge});
        r.setPivot({0.5f, edge});
        r.setSizeDelta(size);
        // Stacked from the edge, so two banners never hide each other.
        r.setAnchoredPosition({0, b.bottom ? bottomY : -topY});
        (b.bottom ? bottomY : topY) += size.y;

        // The contents scale with the strip's height. At 320 by 50 the badge is 40 by 28, set 8
        // from the left with text size 17, and the caption gives up 2.2 heights, 110 units, which
        // leaves it 210 wide.
        const float h = size.y;
        RectTransform& br = RectTransform::of(*parts.badge.get());
        br.setSizeDelta({h * 0.8f, h * 0.56f});
        br.setAnchoredPosition({h * 0.16f, 0});
        RectTransform::of(*parts.badgeText->gameObject()).setSizeDelta({h * 0.8f, h * 0.56f});
        parts.badgeText->setFontSize(h * 0.34f);
        RectTransform::of(*parts.caption->gameObject()).setSizeDelta({size.x - h * 2.2f, h});
        parts.caption->setFontSize(h * 0.4f);
    }
    // When the overlay has fewer banners than before, the extra strips are hidden and kept for
    // reuse.
    for (std::size_t i = o->banners.size(); i < strips_.size(); ++i) {
        if (GameObject* s = strips_[i].strip.tryGet())
            s->setActive(false);
    }
}

engine::Button* AdOverlayView::closeButton() const {
    return close_.tryGet();
}

Text* AdOverlayView::countdownText() const {
    return countdown_.tryGet();
}

Text* AdOverlayView::kindText() const {
    return kind_.tryGet();
}

// Spare strips hidden by Refresh are filtered out by activeSelf, so the result matches the banners
// as of the last refresh.
std::vector<GameObject*> AdOverlayView::bannerStrips() const {
    std::vector<GameObject*> out;
    for (const StripParts& s : strips_) {
        if (GameObject* g = s.strip.tryGet(); g && g->activeSelf())
            out.push_back(g);
    }
    return out;
}

}  // namespace game
