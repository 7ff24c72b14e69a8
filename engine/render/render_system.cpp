/*
 * Turns the existing renderers into device draw calls, one frame at a time. collect() has the
 * renderers in view append geometry to a world list or a screen list; submit() and submitScreen()
 * then pass each list to flushRuns() with their own mapping to target pixels. The world list goes
 * first, so screen-space geometry lands on top. The lists and batch buffers are members refilled
 * for each use, so a list must be submitted before the next collect().
 */
#include "engine/render/render_system.hpp"

#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprites.hpp"

namespace engine {

RenderSystem::RenderSystem(Application& app, GraphicsDevice& device) : app_(app), device_(device) {
    Sprites::installLoader();
    hook_ = FrameHook(app_, AppPhase::Draw, [this] { renderFrame(); });
}

// The installed sink captures this, so it must be gone before the object is. With debugLines_ off
// there is nothing of ours to remove.
RenderSystem::~RenderSystem() {
    if (debugLines_)
        DebugDraw::setSink({});
}

// Switching either way drops the stored lines. Each new line gets an absolute end time, so its
// life does not depend on the frame rate: duration 2 added at time 10 ends at 12.
void RenderSystem::setDebugLines(bool on) {
    debugLines_ = on;
    lines_.clear();
    if (on) {
        DebugDraw::setSink([this](const DebugDraw::Line& l) {
            lines_.push_back({l, Time::time() + l.duration});
        });
    } else {
        DebugDraw::setSink({});
    }
}

void RenderSystem::renderFrame() {
    stats_ = {};
    Camera* cam = Camera::main();
    if (cam) {
        Color top = cam->backgroundColor();
        device_.clear(top, cam->useGradient() ? cam->gradientBottom() : top);
    } else {
        Color dark{0.05f, 0.05f, 0.07f, 1.0f};
        device_.clear(dark, dark);
    }
    collect(cam);
    if (cam) {
        if (debugLines_)
            drawDebugLines(*cam);
        submit(list_, *cam);
    }
    submitScreen(screenList_);
    // submit() has already stored figures for the world list alone; these replace them with totals
    // that include the screen list.
    stats_.drawCalls = device_.drawCalls();
    stats_.triangles = list_.triangleCount() + screenList_.triangleCount();
    FontCache::endFrame();
}

void RenderSystem::collect(const Camera* camera) {
    list_.clear();
    screenList_.clear();
    // Size of one target pixel in logical pixels: a logical height of 720 on a 1440 pixel target
    // gives 0.5.
    screenList_.setPixelSize(static_cast<float>(Screen::height()) / device_.height());
    // Stays zeroed without a camera, which does no harm: the loop then skips each renderer that is
    // not in screen space before the planes are used.
    FrustumPlanes planes{};
    if (camera) {
        // The fallback of 1 keeps the division below defined. With a half height of 5 over 1000
        // pixels, one pixel is 2 * 5 / 1000 = 0.01 world units.
        float pixels = camera->pixelHeight() > 0 ? camera->pixelHeight() : 1.0f;
        // Feathering is sized for the plane ten units in front, where 2D levels sit.
        list_.setPixelSize(2.0f * camera->halfHeightAt(10.0f) / pixels);
        planes = camera->frustumPlanes();
    }
    // A renderer may create or destroy others while drawing; walk a copy.
    std::vector<Renderer*> all = Renderer::all();
    for (Renderer* r : all) {
        if (!r->isActiveAndEnabled() || (!camera && !r->screenSpace())) {
            r->setVisible(false);
            continue;
        }
        bool inView = r->screenSpace() || Frustum::intersects(planes, r->worldBounds());
        r->setVisible(inView);
        if (!inView) {
            ++stats_.culled;
            continue;
        }
        ++stats_.renderers;
        DrawList& target = r->screenSpace() ? screenList_ : list_;
        invokeGuarded(*r, "draw", [&] { r->draw(target); });
    }
}

void RenderSystem::drawDebugLines(const Camera& camera) {
    double now = Time::time();
    // Drops timed lines whose end has passed, with a small tolerance for rounding. Lines of zero
    // duration are spared here whatever their time, so each is drawn once before the second erase
    // removes it.
    std::erase_if(
        lines_, [&](const TimedLine& l) { return l.line.duration > 0.0f && l.until < now - 1e-9; });
    list_.begin(Sprites::plainTexture(), DrawKey{1 << 30, 0, -1e9f});
    Vector2 uv = Sprites::plainUv();
    // The offset is one pixel to each side of the line, so it is two pixels wide. For direction
    // (1, 0) and half 0.01, n is (0, 0.01).
    float half = list_.pixelSize();
    for (const TimedLine& t : lines_) {
        Vector2 a = t.line.from.xy(), b = t.line.to.xy();
        Vector2 d = (b - a).normalized();
        Vector2 n{-d.y * half, d.x * half};
        Color32 c = Color32::from(t.line.color);
        std::uint32_t i0 = list_.vertex(a + n, c, uv), i1 = list_.vertex(b + n, c, uv);
        std::uint32_t i2 = list_.vertex(b - n, c, uv), i3 = list_.vertex(a - n, c, uv);
        list_.quad(i0, i1, i2, i3);
    }
    // Lines for this frame only go once drawn.
    std::erase_if(lines_, [](const TimedLine& l) { return l.line.duration <= 0.0f; });
    (void)camera;
}

// `project` must either append exactly the run's vertices and return true, or append nothing and
// return false; the index offsets depend on it. A batch ends only when the texture changes,
// because runs may not move past each other: textures A, A, B, A make three device calls.
template <class Project>
void RenderSystem::flushRuns(DrawList& list, Project project) {
    const std::vector<std::uint32_t> order = list.sortedRuns();
    const auto& runs = list.runs();
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    batchVertices_.clear();
    batchIndices_.clear();
    const Texture* batchTex = nullptr;
    auto flush = [&] {
        if (!batchIndices_.empty())
            device_.drawGeometry(batchTex, batchVertices_, batchIndices_);
        batchVertices_.clear();
        batchIndices_.clear();
    };
    for (std::uint32_t ri : order) {
        const DrawList::Run& run = runs[ri];
        if (run.indexCount == 0)
            continue;
        if (run.texture != batchTex) {
            flush();
            batchTex = run.texture;
        }
        // Run indices count from the run's own first vertex, so they are shifted by what the batch
        // held before project() appended: with 8 vertices already there, index 2 becomes 10.
        const int base = static_cast<int>(batchVertices_.size());
        if (!project(run, verts.data() + run.firstVertex, run.vertexCount, batchVertices_))
            continue;
        for (std::uint32_t k = 0; k < run.indexCount; ++k)
            batchIndices_.push_back(base + static_cast<int>(idx[run.firstIndex + k]));
    }
    flush();
}

void RenderSystem::submit(DrawList& list, const Camera& camera) {
    // World to target pixels (origin top-left). Orthographic views are affine; perspective
    // ones scale by each run's depth.
    const float tw = static_cast<float>(device_.width()), th = static_cast<float>(device_.height());
    const Vector2 vpPos = camera.viewportPosition(), vpSize = camera.viewportSize();
    // The viewport's y counts from the bottom and the target's from the top. A viewport at y 0
    // with height 0.5 on a 1000 pixel target starts at (1 - 0 - 0.5) * 1000 = 500, the lower half.
    const float ox = vpPos.x * tw, oy = (1.0f - vpPos.y - vpSize.y) * th;
    const float pw = vpSize.x * tw, ph = vpSize.y * th;
    const Transform& ct = camera.transform();
    const Vector3 camPos = ct.position();
    // The camera's axes in the world: a point's view coordinates are its offsets along them.
    const Quaternion rot = ct.rotation();
    const Vector3 rx = rot * Vector3::right(), ry = rot * Vector3::up(),
                  rz = rot * Vector3::forward();
    const float aspect = camera.aspect();
    flushRuns(list, [&](const DrawList::Run& run, const DrawVertex* in, std::uint32_t n,
                        std::vector<DrawVertex>& out) {
        // Measured straight through the camera's own x and y to the run's z plane, so all vertices
        // of a run share one scale.
        float depth = Vector3::dot(Vector3{camPos.x, camPos.y, run.key.z} - camPos, rz);
        float hh = camera.halfHeightAt(depth);
        // A plane with no positive half height cannot be projected; dropping the run also avoids
        // dividing by zero below.
        if (hh <= 1e-9f)
            return false;
        // Pixels per world unit. With hh 5 and ph 1000, sy is 100, so a point 2 units above the
        // view's centre lands 200 pixels above the viewport's middle.
        float sx = pw / (2.0f * hh * aspect), sy = ph / (2.0f * hh);
        // Vertices carry only x and y; their z comes from the run's key.
        float wz = run.key.z - camPos.z;
        for (std::uint32_t k = 0; k < n; ++k) {
            DrawVertex v = in[k];
            float wx = v.x - camPos.x, wy = v.y - camPos.y;
            float lx = rx.x * wx + rx.y * wy + rx.z * wz;
            float ly = ry.x * wx + ry.y * wy + ry.z * wz;
            v.x = ox + pw * 0.5f + lx * sx;
            v.y = oy + ph * 0.5f - ly * sy;
            out.push_back(v);
        }
        return true;
    });
    stats_.drawCalls = device_.drawCalls();
    stats_.triangles = list.triangleCount();
}

void RenderSystem::submitScreen(DrawList& list) {
    const float sx = static_cast<float>(device_.width()) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(device_.height()) / static_cast<float>(Screen::height());
    const float h = static_cast<float>(device_.height());
    // Scales logical pixels to target pixels and flips y, as the target's origin is at the top.
    // With logical height 720 and target height 1440, y 100 becomes 1440 - 200 = 1240.
    flushRuns(list, [&](const DrawList::Run&, const DrawVertex* in, std::uint32_t n,
                        std::vector<DrawVertex>& out) {
        for (std::uint32_t k = 0; k < n; ++k) {
            DrawVertex v = in[k];
            v.x *= sx;
            v.y = h - v.y * sy;
            out.push_back(v);
        }
        return true;
    });
}

}  // namespace engine
