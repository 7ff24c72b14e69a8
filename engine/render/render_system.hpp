#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/frame_hook.hpp"
#include "engine/math/color.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/util/debug_draw.hpp"

namespace engine {

class Application;
class Camera;

// Draws each frame at AppPhase::Draw: the main camera's background, then every renderer that
// is on, enabled and inside the camera's view, sorted by sorting layer, order in layer and z
// (far to near), batched by texture. Debug lines (DebugDraw) show on top while debugLines is
// on. Presenting is left to the caller, so a screenshot can be read before it.
class RenderSystem {
public:
    struct Stats {
        int renderers = 0;  // drawn this frame
        int culled = 0;     // skipped as outside the view
        int drawCalls = 0;  // device calls
        std::size_t triangles = 0;
    };

    RenderSystem(Application& app, GraphicsDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // One frame with the main camera (or a plain dark screen without one).
    void renderFrame();
    // Projects and submits a list collected for `camera` (benchmarks drive this directly).
    void submit(DrawList& list, const Camera& camera);
    // Submits a list whose positions are logical screen pixels (origin bottom-left).
    void submitScreen(DrawList& list);

    bool debugLines() const { return debugLines_; }
    void setDebugLines(bool on);
    void toggleDebugLines() { setDebugLines(!debugLines_); }

    const Stats& stats() const { return stats_; }
    GraphicsDevice& device() { return device_; }

private:
    void collect(const Camera* camera);
    // Sorted runs to the device, each vertex through `project`, batched by texture.
    template <class Project>
    void flushRuns(DrawList& list, Project project);
    void drawDebugLines(const Camera& camera);

    Application& app_;
    GraphicsDevice& device_;
    FrameHook hook_;
    DrawList list_;
    DrawList screenList_;
    std::vector<DrawVertex> batchVertices_;
    std::vector<int> batchIndices_;
    struct TimedLine {
        DebugDraw::Line line;
        double until;
    };
    std::vector<TimedLine> lines_;
    bool debugLines_ = false;
    Stats stats_;
};

}  // namespace engine
