/*
 * Places a UI canvas and turns the object tree below it into triangles. On a root canvas draw()
 * calls collect(), which first fits the root rectangle to the screen or camera and then walks the
 * tree, listing graphics back to front with their alpha and clip rectangle. Each listed graphic
 * fills the shared mesh_, and emit() moves it to output coordinates, tints it, and clips or splits
 * it where needed. Placement must come before the walk, because clip rectangles are taken from
 * world corners. Enabled canvases also sit in a process-wide list, from which
 * rootCanvasesTopFirst() builds its order.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

// Holds plain pointers and owns nothing; onDisable and the destructor take a canvas out. Being a
// local static, the list is built on first use, whatever the order of static initialisation.
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Sutherland-Hodgman against one edge of an axis-aligned box.
template <class Inside, class Cut>
void clipEdge(std::vector<DrawVertex>& poly, std::vector<DrawVertex>& tmp, Inside inside, Cut cut) {
    // After the swap below, tmp holds the previous polygon, so it is emptied first and its storage
    // is reused.
    tmp.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const DrawVertex& a = poly[i];
        // The modulo joins the last vertex back to the first, closing the polygon.
        const DrawVertex& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia)
            tmp.push_back(a);
        // A crossing adds the cut point after `a`, which keeps the winding. A triangle with one
        // corner outside becomes a quad: two kept corners and two cuts.
        if (ia != ib)
            tmp.push_back(cut(a, b));
    }
    poly.swap(tmp);
}

// Blends position, colour and texture coordinates alike. The channel difference is taken in float
// so it may be negative: from 200 to 100 at t = 0.25 gives 175.
DrawVertex mix(const DrawVertex& a, const DrawVertex& b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {a.x + (b.x - a.x) * t,
            a.y + (b.y - a.y) * t,
            {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b),
             ch(a.color.a, b.color.a)},
            a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

void clipToRect(std::vector<DrawVertex>& poly, const Rect& r) {
    std::vector<DrawVertex> tmp;
    // A cut is asked for just when the two ends lie on different sides of the edge, so their
    // coordinates differ and the divisor is not zero. From x = 0 to x = 10 with the edge at 4, t
    // is 0.4.
    auto cutX = [](float edge) {
        return [edge](const DrawVertex& a, const DrawVertex& b) {
            return mix(a, b, (edge - a.x) / (b.x - a.x));
        };
    };
    auto cutY = [](float edge) {
        return [edge](const DrawVertex& a, const DrawVertex& b) {
            return mix(a, b, (edge - a.y) / (b.y - a.y));
        };
    };
    const float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    clipEdge(
        poly, tmp, [x0](const DrawVertex& v) { return v.x >= x0; }, cutX(x0));
    if (poly.empty())
        return;
    clipEdge(
        poly, tmp, [x1](const DrawVertex& v) { return v.x <= x1; }, cutX(x1));
    if (poly.empty())
        return;
    clipEdge(
        poly, tmp, [y0](const DrawVertex& v) { return v.y >= y0; }, cutY(y0));
    if (poly.empty())
        return;
    clipEdge(
        poly, tmp, [y1](const DrawVertex& v) { return v.y <= y1; }, cutY(y1));
}

// The software rasteriser (headless pictures) misreads textures on very large textured
// triangles that sample a small area, such as a stretched slice; pieces this big or smaller
// draw right everywhere.
constexpr float kMaxTexturedSpan = 384.0f;

// Halves the longest edge until a piece spans at most kMaxTexturedSpan in x and in y: an edge of
// 1000 becomes 500, then 250. Both halves keep the winding. `triangles` grows by the number of
// pieces really drawn.
void subdivide(DrawList& list, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
               int depth, std::size_t& triangles) {
    auto span = [](const DrawVertex& p, const DrawVertex& q) {
        return std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y));
    };
    float ab = span(a, b), bc = span(b, c), ca = span(c, a);
    float longest = std::max({ab, bc, ca});
    // The depth limit caps one triangle at 1024 pieces. A caller that passes a depth of 10 or more
    // gets the triangle drawn whole.
    if (longest > kMaxTexturedSpan && depth < 10) {
        if (longest == ab) {
            DrawVertex m = mix(a, b, 0.5f);
            subdivide(list, a, m, c, depth + 1, triangles);
            subdivide(list, m, b, c, depth + 1, triangles);
        } else if (longest == bc) {
            DrawVertex m = mix(b, c, 0.5f);
            subdivide(list, a, b, m, depth + 1, triangles);
            subdivide(list, a, m, c, depth + 1, triangles);
        } else {
            DrawVertex m = mix(c, a, 0.5f);
            subdivide(list, a, b, m, depth + 1, triangles);
            subdivide(list, m, b, c, depth + 1, triangles);
        }
        return;
    }
    std::uint32_t i0 = list.vertex({a.x, a.y}, a.color, {a.u, a.v});
    std::uint32_t i1 = list.vertex({b.x, b.y}, b.color, {b.u, b.v});
    std::uint32_t i2 = list.vertex({c.x, c.y}, c.color, {c.u, c.v});
    list.triangle(i0, i1, i2);
    ++triangles;
}

}  // namespace

Canvas::Canvas() {
    screenSpace_ = true;
}

// Copies the settings but not the drawing buffers or the triangle count. The copy joins the live
// list through its own onEnable.
Canvas::Canvas(const Canvas& o)
    : Renderer(o),
      renderMode_(o.renderMode_),
      scaleMode_(o.scaleMode_),
      referenceResolution_(o.referenceResolution_),
      match_(o.match_),
      constantScale_(o.constantScale_),
      planeDistance_(o.planeDistance_),
      worldCamera_(o.worldCamera_) {}

Canvas::~Canvas() {
    // Does nothing if onDisable already removed the canvas; otherwise it keeps a dangling pointer
    // out of the list.
    std::erase(liveCanvases(), this);
}

// The enum names stand for 0, 1, 2 by position, so they must follow the order of the enums. Values
// set through these fields bypass setRenderMode, which is why refreshPlacement works out
// screenSpace_ again.
void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.enumField("renderMode", &Canvas::renderMode_,
                {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"})
        .enumField("scaleMode", &Canvas::scaleMode_, {"ConstantPixelSize", "ScaleWithScreenSize"})
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::match_, "0 keeps the width, 1 the height")
        .field("scaleFactor", &Canvas::constantScale_, "for ConstantPixelSize")
        .field("planeDistance", &Canvas::planeDistance_, "screen camera: distance in front")
        .field("worldCamera", &Canvas::worldCamera_);
}

void Canvas::onCreate() {
    RectTransform::of(*gameObject());
}

// The search keeps a canvas from being listed twice if it is enabled again without a disable
// between.
void Canvas::onEnable() {
    if (std::find(liveCanvases().begin(), liveCanvases().end(), this) == liveCanvases().end())
        liveCanvases().push_back(this);
    UiSystem::ensureInstalled();
}

void Canvas::onDisable() {
    std::erase(liveCanvases(), this);
}

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    screenSpace_ = m != RenderMode::WorldSpace;
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

// Looked up again on each call, so a change of main camera is picked up. The result can still be
// null and callers check for it.
Camera* Canvas::worldCamera() const {
    if (Camera* c = worldCamera_.tryGet())
        return c;
    return Camera::main();
}

// Screen pixels per canvas unit. With a reference of 1920x1080 on a 3840x1080 screen, a match of 0
// gives 2, 1 gives 1 and 0.5 gives about 1.41.
float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace)
        return 1.0f;
    if (scaleMode_ == ScaleMode::ConstantPixelSize)
        return constantScale_ > 0 ? constantScale_ : 1.0f;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || w <= 0 || h <= 0)
        return 1.0f;
    // Blending in log space keeps 2x wider and 2x taller symmetric.
    float m = std::clamp(match_, 0.0f, 1.0f);
    float lw = std::log2(w / referenceResolution_.x), lh = std::log2(h / referenceResolution_.y);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    const RectTransform* r = gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
    return r ? r->size() : Vector2{};
}

// A disabled canvas further up does not count, so a canvas below it can still be a root.
bool Canvas::isRootCanvas() const {
    const GameObject* o = gameObject();
    for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled())
            return false;
    }
    return true;
}

// Goes on to the top of the tree instead of stopping at the first match, so the outermost enabled
// canvas wins. Unlike isRootCanvas, it needs a game object.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled())
            root = c;
    }
    return root;
}

// Fits a root canvas to its screen or camera; a nested canvas just has its screenSpace_ flag
// updated. A world-space canvas keeps its authored rectangle and has its tree refreshed.
void Canvas::refreshPlacement() {
    screenSpace_ = renderMode_ != RenderMode::WorldSpace;
    if (!gameObject() || !isRootCanvas())
        return;
    RectTransform& rt = RectTransform::of(*gameObject());
    if (renderMode_ == RenderMode::WorldSpace) {
        rt.refreshTree();
        return;
    }
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = scaleFactor();
    Transform& t = transform();
    // The root's own rectangle is the screen's, whatever was authored.
    if (rt.anchorMin() != Vector2{0.5f, 0.5f} || rt.anchorMax() != Vector2{0.5f, 0.5f})
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt.pivot() != Vector2{0.5f, 0.5f})
        rt.setPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1600x900 screen at scale 2 gives 800x450, which the scale set
    // below brings back to the full screen.
    if (rt.sizeDelta() != Vector2{w / s, h / s})
        rt.setSizeDelta({w / s, h / s});
    // Without a camera, ScreenSpaceCamera is placed like an overlay; toOutput and eventCamera fall
    // back the same way.
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (cam) {
        const Transform& ct = cam->transform();
        float hh = cam->halfHeightAt(planeDistance_);
        // World units per canvas unit: the visible height at the plane divided by the canvas
        // height. With a half height of 5, 900 pixels and scale 2, that is 10 / 450, about 0.022.
        float unit = h > 0 ? 2.0f * hh / (h / s) : 1.0f;
        Vector3 centre = ct.position() + ct.forward() * planeDistance_;
        Transform* parent = t.parent();
        // The anchored position is relative to the parent, so the world centre is converted first.
        Vector3 local = parent ? parent->inverseTransformPoint(centre) : centre;
        if (!(rt.anchoredPosition3D() == local))
            rt.setAnchoredPosition3D(local);
        t.setRotation(ct.rotation());
        t.setLocalScale({unit, unit, unit});
    } else {
        // With a centred pivot, half the screen size puts the lower left corner at the origin, so
        // world coordinates equal pixels.
        if (!(rt.anchoredPosition3D() == Vector3{w * 0.5f, h * 0.5f, 0.0f}))
            rt.setAnchoredPosition3D({w * 0.5f, h * 0.5f, 0.0f});
        t.setLocalRotation(Quaternion{});
        t.setLocalScale({s, s, 1.0f});
    }
    // Comes last, once the root has its final size, position and scale.
    rt.refreshTree();
}

Camera* Canvas::eventCamera() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera())
        return nullptr;
    return worldCamera();
}

// Without an event camera, the pixel itself is the world point, at z = 0. With one, the point is
// sought on the plane at the canvas's own z.
std::optional<Vector3> Canvas::screenToWorld(Vector2 screen) const {
    Camera* cam = eventCamera();
    if (!cam)
        return Vector3{screen.x, screen.y, 0.0f};
    return cam->screenToWorldOnPlane(screen, transform().position().z);
}

// Output is screen pixels for the two screen modes and world units for WorldSpace. Overlay
// positions are pixels already, thanks to refreshPlacement.
Vector2 Canvas::toOutput(Vector3 world) const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = worldCamera())
            return cam->worldToScreenPoint(world).xy();
    }
    return world.xy();
}

// An upright box around the corners, so a rotated object gets a larger one: a 100x100 square
// turned by 45 degrees gives about 141x141.
Rect Canvas::outputRectOf(const GameObject& object) const {
    const RectTransform* r = object.getComponent<RectTransform>();
    if (!r)
        return {};
    auto corners = r->worldCorners();
    Vector2 lo = toOutput(corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        Vector2 p = toOutput(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

// Lists a parent before its children and siblings in order, so later items belong on top. Alpha
// and clip are passed by value, so what an object changes reaches its own subtree and not its
// siblings. An inactive object ends its whole branch.
void Canvas::walk(const GameObject& object, float alpha, bool clipped, Rect clip,
                  std::vector<Item>& out) const {
    if (!object.activeInHierarchy())
        return;
    bool restart = false;
    float groupAlpha = 1.0f;
    // Enabled groups on one object multiply, and one that ignores parents drops the inherited
    // alpha but not its neighbours'. With 0.5 inherited and groups of 0.8 and 0.5 the result is
    // 0.2, or 0.4 when parents are ignored.
    for (CanvasGroup* g : object.getComponents<CanvasGroup>()) {
        if (!g->enabled())
            continue;
        groupAlpha *= g->alpha();
        restart = restart || g->ignoreParentGroups();
    }
    alpha = (restart ? 1.0f : alpha) * groupAlpha;

    Mask* mask = object.getComponent<Mask>();
    if (mask && !mask->enabled())
        mask = nullptr;
    RectMask* rectMask = object.getComponent<RectMask>();
    bool clipsChildren = mask || (rectMask && rectMask->enabled());

    // Added before the clip is narrowed, so a mask's own graphic is cut by its ancestors' clips
    // alone. A mask that hides its graphic still clips its children.
    Graphic* g = object.getComponent<Graphic>();
    if (g && g->enabled() && !(mask && !mask->showMaskGraphic()))
        out.push_back({g, alpha, clipped, clip});

    if (clipsChildren) {
        Rect own = outputRectOf(object);
        // `clip` means nothing until `clipped` is set, so the first clipping object uses its own
        // box and deeper ones intersect with it.
        clip = clipped ? Rect::intersection(clip, own) : own;
        clipped = true;
    }
    for (const auto& child : object.children()) {
        // An enabled nested canvas of the same mode is drawn as part of this one; one of another
        // mode is left out with its whole subtree.
        if (child->getComponent<Canvas>() && child->getComponent<Canvas>()->enabled() &&
            child->getComponent<Canvas>()->renderMode() != renderMode_)
            continue;
        walk(*child, alpha, clipped, clip, out);
    }
}

void Canvas::collect(std::vector<Item>& out) {
    out.clear();
    if (!gameObject())
        return;
    refreshPlacement();
    walk(*gameObject(), 1.0f, false, {}, out);
}

std::vector<Canvas*> Canvas::rootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    for (Canvas* c : liveCanvases()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            roots.push_back(c);
    }
    // The tuple compares mode first, then layer, then order, so an overlay of order 0 still ranks
    // above a camera canvas of order 10.
    auto rank = [](const Canvas* c) {
        // Overlays draw after everything else; world canvases sit in the level below both.
        int mode = c->renderMode_ == RenderMode::ScreenSpaceOverlay  ? 2
                   : c->renderMode_ == RenderMode::ScreenSpaceCamera ? 1
                                                                     : 0;
        return std::make_tuple(mode, c->sortingLayer(), c->sortingOrder());
    };
    // Stable, so canvases of equal rank stay in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const Canvas* a, const Canvas* b) { return rank(a) > rank(b); });
    return roots;
}

Bounds Canvas::worldBounds() const {
    const RectTransform* r = gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
    if (!r)
        return Bounds(transform().position(), {});
    auto c = r->worldCorners();
    Vector3 lo = c[0], hi = c[0];
    for (const Vector3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

// A nested canvas draws nothing itself and reports zero triangles, since the root's walk takes in
// its graphics.
void Canvas::draw(DrawList& list) {
    lastTriangles_ = 0;
    if (!isRootCanvas())
        return;
    collect(items_);
    // Output units (screen pixels or world units) per world unit.
    float outputPerWorld = 1.0f;
    if (renderMode_ == RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = worldCamera()) {
            float hh = cam->halfHeightAt(planeDistance_);
            // Pixels per world unit at the canvas plane: 900 pixels over a visible height of 10
            // give 90.
            outputPerWorld = hh > 0 ? static_cast<float>(Screen::height()) / (2.0f * hh) : 1.0f;
        }
    }
    // The lower bound keeps a zero pixel size from dividing by zero.
    const float devicePerOutput = 1.0f / std::max(list.pixelSize(), 1e-6f);
    const DrawKey base = drawKey();
    float index = 0.0f;
    for (const Item& item : items_) {
        Graphic& g = *item.graphic;
        // Together the three factors tell the graphic how many device pixels one of its local
        // units covers. The absolute value keeps a mirrored object's scale positive.
        float unitScale = std::fabs(g.transform().lossyScale().y);
        UiDrawContext ctx{unitScale * outputPerWorld * devicePerOutput};
        mesh_.clear();
        g.populate(mesh_, ctx);
        // Runs draw far to near; each graphic steps nearer so siblings keep their order.
        DrawKey key = base;
        // In world space the tiny step keeps graphics close to the canvas's real depth: a hundred
        // of them move it by 0.01. Screen canvases use whole steps from 0.
        key.z = renderMode_ == RenderMode::WorldSpace ? base.z - index * 1e-4f : -index;
        index += 1.0f;
        emit(list, item, key, mesh_);
    }
}

void Canvas::emit(DrawList& list, const Item& item, DrawKey key, const UiMesh& mesh) {
    const Graphic& g = *item.graphic;
    const Transform& t = g.transform();
    // The images of the origin and the two unit axes describe the transform for flat points, so
    // vertices below need two multiply-adds instead of a full transform.
    const Vector3 o = t.transformPoint({0, 0, 0});
    const Vector3 ax = t.transformPoint({1, 0, 0}) - o;
    const Vector3 ay = t.transformPoint({0, 1, 0}) - o;
    Color tint = g.shownColor();
    const Material* mat = g.material().get();
    if (mat) {
        Color mc = mat->color();
        tint = {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a};
        // A grey look greys the tint as well as the picture, or a blue button stays blue.
        if (mat->look() == Material::Look::Greyscale) {
            // The weights add up to 1, so white stays white, while pure blue becomes a grey of
            // 0.114.
            float lum = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
            tint = {lum, lum, lum, tint.a};
        }
    }
    tint.a *= item.alpha;
    if (tint.a <= 0.0f)
        return;
    for (const UiMesh::Batch& b : mesh.batches) {
        if (b.indices.empty())
            continue;
        const Texture* tex = mat ? mat->drawTexture(b.texture) : b.texture;
        scratch_.clear();
        bool allInside = true;
        // Starting limits far beyond real coordinates, so the first vertex replaces them.
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const UiMesh::Vertex& v : b.vertices) {
            Vector2 p = toOutput(o + ax * v.position.x + ay * v.position.y);
            Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
            scratch_.push_back({p.x, p.y, Color32::from(c), v.uv.x, v.uv.y});
            // The clip rectangle is convex: when the vertices of a batch all lie inside, so do its
            // triangles, and clipping can be skipped.
            if (item.clipped && !item.clip.contains({p.x, p.y}))
                allInside = false;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        list.begin(tex, key);
        const bool large = tex && std::max(hi.x - lo.x, hi.y - lo.y) > kMaxTexturedSpan;
        // The cheap path shares vertices between triangles. Batch indices count from 0 and are
        // shifted by the first id, so the ids must be consecutive: with first = 40, index 2 means
        // vertex 42.
        if (allInside && !large) {
            std::uint32_t first = 0;
            for (std::size_t k = 0; k < scratch_.size(); ++k) {
                const DrawVertex& d = scratch_[k];
                std::uint32_t id = list.vertex({d.x, d.y}, d.color, {d.u, d.v});
                if (k == 0)
                    first = id;
            }
            // The bound drops one or two leftover indices that do not make a triangle.
            for (std::size_t k = 0; k + 2 < b.indices.size(); k += 3)
                list.triangle(first + b.indices[k], first + b.indices[k + 1],
                              first + b.indices[k + 2]);
            lastTriangles_ += b.indices.size() / 3;
            continue;
        }
        std::vector<DrawVertex> poly;
        for (std::size_t k = 0; k + 2 < b.indices.size(); k += 3) {
            poly = {scratch_[b.indices[k]], scratch_[b.indices[k + 1]], scratch_[b.indices[k + 2]]};
            // A large textured batch may come here without a clip, just to be split.
            if (item.clipped)
                clipToRect(poly, item.clip);
            // Fewer than three vertices means that the triangle was clipped away.
            if (poly.size() < 3)
                continue;
            // Clipping a triangle to a box leaves a convex polygon, so a fan from its first vertex
            // covers it: five vertices give three triangles. Untextured pieces start past the
            // depth limit and are not split.
            for (std::size_t v = 1; v + 1 < poly.size(); ++v)
                subdivide(list, poly[0], poly[v], poly[v + 1], tex ? 0 : 100, lastTriangles_);
        }
    }
}

}  // namespace engine
