#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/app_event.hpp"
#include "engine/math/vector2.hpp"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Application;
class GraphicsDevice;

// A window was asked for but the system has no display.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The operating system side: SDL start-up, the window (or none), the graphics device behind
// it and the event pump. Chosen once at start-up:
//   window     - a resizable, high-DPI aware window showing the logical resolution letterboxed,
//                drawn by SDL's accelerated renderer when there is one;
//   offscreen  - no window; SDL's software renderer draws into memory the frames that are read
//                (screenshots), so frames nobody looks at cost no rasterising;
//   none       - no window and no pictures: headless runs that only need the game to run.
// Game code sees the same Screen, Camera and renderers in every case.
//
// Other systems see every SDL event through addEventListener (the input system attaches here);
// listeners run in the order added, inside pumpEvents.
class Platform {
public:
    enum class Video { Window, Offscreen, None };
    struct Options {
        Video video = Video::Window;
        std::string title = "Inkstride";
        int logicalWidth = 1920;
        int logicalHeight = 1080;
    };

    // Throws NoDisplayError for a window without a display, std::runtime_error for other
    // failures of SDL.
    explicit Platform(Options options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Whether a window could be opened (a display exists). Leaves SDL's video off again.
    static bool displayAvailable();

    Video video() const { return options_.video; }
    GraphicsDevice& graphics() { return *graphics_; }

    using Listener = std::function<void(const SDL_Event&)>;
    int addEventListener(Listener listener);
    void removeEventListener(int id);

    // Hands queued events to the listeners and acts on the ones that concern the app: quit
    // requests end the run, F11 toggles full screen, minimising or going to the background
    // pauses (Application::notifyPause), losing the window's focus calls notifyFocus.
    void pumpEvents(Application& app);
    // Queues the system event that stands for `event` (input scripts send them), so the next
    // pumpEvents hands it to listeners and the app exactly like one the system sent.
    void postAppEvent(AppEvent event);

    // Pointer positions to screen points (logical pixels, origin bottom-left, as Camera takes
    // them). Mouse events already come in logical pixels from the top-left; touch events come
    // normalised over the whole window, letterbox bars included.
    Vector2 mouseToScreen(float logicalX, float logicalY) const;
    Vector2 touchToScreen(float normalisedX, float normalisedY) const;

    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // The display's refresh rate in frames per second, 0 when unknown.
    int refreshRate() const { return refreshRate_; }

private:
    struct Subscriber {
        int id;
        std::shared_ptr<Listener> fn;
    };

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GraphicsDevice> graphics_;
    std::vector<Subscriber> listeners_;
    int nextListener_ = 1;
    bool fullScreen_ = false;
    bool minimised_ = false;
    int refreshRate_ = 0;
    unsigned initFlags_ = 0;
};

}  // namespace engine
