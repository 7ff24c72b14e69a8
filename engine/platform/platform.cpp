/*
 * Starts SDL in one of three modes, builds the graphics device to match, and turns SDL's event
 * queue into calls on listeners and on the application. A one-time probe picks the video driver
 * and leaves video running until the constructor has its own hold on it; SDL counts starts per
 * subsystem, so one hold can replace another without stopping the driver. pumpEvents gives an
 * event to the listeners first and then acts on quit, pause, focus and full-screen ones, and
 * postAppEvent feeds the same queue. Teardown goes from the screen handler to the device, the
 * window and last SDL.
 */
#include "engine/platform/platform.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/application.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/graphics_device.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/util/log.hpp"

namespace engine {

namespace {

// SDL also offers drivers that draw nowhere (offscreen, dummy); they are no display. Drivers
// whose server is not named in the environment are skipped so they cannot print noise.
bool worthTrying(std::string_view driver) {
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
        return false;
    if (driver == "x11")
        return std::getenv("DISPLAY") != nullptr;
    if (driver == "wayland")
        return std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Drivers that depend on no variable checked here are tried by starting them.
    return true;
}

// True while the probe below holds video open for the first window: bringing a display's
// driver up again costs as much as a bare program's whole start.
bool gProbeHoldsVideo = false;

// Tries the driver SDL would use now. On success video stays started and gProbeHoldsVideo records
// the debt, which the constructor settles; on failure nothing is left running.
bool videoWorks() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // A driver can start and still report no display. It is shut down again in that case, so the
    // next candidate starts from a clean state.
    if (SDL_GetNumVideoDisplays() > 0) {
        gProbeHoldsVideo = true;
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// The video driver to open a window with; empty when there is no display. A driver named in
// SDL_VIDEODRIVER is taken as asked.
const std::string& windowDriver() {
    // The static makes the probe run once per process: later calls return the first answer even if
    // a display has come or gone since. The constructor therefore counts the displays again before
    // it opens a window.
    static const std::string chosen = []() -> std::string {
        // A variable that is set but empty counts as not set, and the search below runs.
        if (const char* forced = std::getenv("SDL_VIDEODRIVER"); forced && *forced)
            return videoWorks() ? std::string(forced) : std::string();
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            std::string name = SDL_GetVideoDriver(i);
            if (!worthTrying(name))
                continue;
            // SDL reads this hint when video starts, so it has to be set before videoWorks().
            SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
            if (videoWorks())
                return name;
        }
        // Drops the name of the last driver that failed, which would otherwise steer any later
        // start of video.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        return {};
    }();
    return chosen;
}

}  // namespace

bool Platform::displayAvailable() {
    return !windowDriver().empty();
}

Platform::Platform(Options options) : options_(std::move(options)) {
    // Events exist in every mode, so listeners and pushed events work headless too.
    initFlags_ = SDL_INIT_EVENTS;
    // Only a window needs video and game controllers; the other two modes start events alone and
    // so run on a machine without a display.
    if (options_.video == Video::Window) {
        if (!displayAvailable())
            throw NoDisplayError("no display");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, windowDriver().c_str());
        initFlags_ |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    }
    if (SDL_InitSubSystem(initFlags_) != 0) {
        // The error text is copied at once, because later SDL calls can overwrite it.
        std::string why = SDL_GetError();
        if (options_.video == Video::Window)
            throw NoDisplayError("no display: " + why);
        throw std::runtime_error("cannot start SDL: " + why);
    }
    // The window's own hold replaces the probe's.
    if (gProbeHoldsVideo && (initFlags_ & SDL_INIT_VIDEO) != 0) {
        // The order matters: with the start above, the video count went from 1 to 2, and this quit
        // brings it back to 1. Quitting first would take it to 0 and unload the driver.
        gProbeHoldsVideo = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Screen::setSize(options_.logicalWidth, options_.logicalHeight);
    switch (options_.video) {
        case Video::Window: {
            if (SDL_GetNumVideoDisplays() <= 0) {
                // A constructor that throws gets no destructor call, so what SDL_InitSubSystem
                // started must be given back by hand here, and again where the window fails to
                // open.
                SDL_QuitSubSystem(initFlags_);
                throw NoDisplayError("no display");
            }
            SDL_DisplayMode mode{};
            // This size stands if the desktop mode cannot be read; refreshRate_ then stays 0,
            // meaning unknown.
            int w = 1280, h = 720;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
                refreshRate_ = mode.refresh_rate;
                // Two thirds of the desktop, in the game's shape.
                w = std::max(640, mode.w * 2 / 3);
                h = w * options_.logicalHeight / options_.logicalWidth;
                // The width is tried first, and the height takes over when the result is too tall.
                // A 1080x1920 game on a 1920x1080 desktop gets w = 1280 and h = 2275, above the
                // limit of 720, so h becomes 720 and w becomes 405.
                if (h > mode.h * 2 / 3) {
                    h = std::max(360, mode.h * 2 / 3);
                    w = h * options_.logicalWidth / options_.logicalHeight;
                }
            }
            float ddpi = 0;
            if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0)
                Screen::setDpi(ddpi);
            // SDL looks at this hint as it creates a texture, so it is set before the device
            // exists.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                std::string why = SDL_GetError();
                SDL_QuitSubSystem(initFlags_);
                throw std::runtime_error("cannot open the window: " + why);
            }
            SDL_SetWindowMinimumSize(window_, 320, 180);
            graphics_ = SdlGraphicsDevice::createForWindow(window_, options_.logicalWidth,
                                                           options_.logicalHeight);
            Log::info("window {}x{} (logical {}x{}), display at {} Hz", w, h, options_.logicalWidth,
                      options_.logicalHeight, refreshRate_);
            break;
        }
        case Video::Offscreen:
            graphics_ = SdlGraphicsDevice::createOffscreen(options_.logicalWidth,
                                                           options_.logicalHeight, true);
            break;
        case Video::None:
            graphics_ =
                std::make_unique<NullGraphicsDevice>(options_.logicalWidth, options_.logicalHeight);
            break;
    }
    // The handler captures this, so it must not outlive the object; the destructor clears it
    // before anything else.
    Screen::setFullScreenHandler([this](bool on) { setFullScreen(on); });
}

Platform::~Platform() {
    Screen::setFullScreenHandler({});
    // The device draws through a renderer tied to the window, so it goes while the window still
    // exists.
    graphics_.reset();
#if defined(__SANITIZE_ADDRESS__)
    // SDL unloads the system's window libraries as it quits, after which a leak report can no
    // longer say which library a leak is in; checking now lets the suppressions name them.
    if (window_)
        __lsan_do_leak_check();
#endif
    if (window_)
        SDL_DestroyWindow(window_);
    // Gives back exactly the flags this object started; subsystems held by other code stay up.
    SDL_QuitSubSystem(initFlags_);
    // The last one out also frees SDL's own helpers (its message bus link among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

// Ids count up from 1 and are not reused, so 0 can stand for no listener. The shared pointer lets
// pumpEvents keep a callable alive while it runs, even if that callable removes itself.
int Platform::addEventListener(Listener listener) {
    int id = nextListener_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

// An id that is not in the list changes nothing.
void Platform::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Subscriber& s) { return s.id == id; });
}

// Only the vertical axis turns over: at a logical height of 1080, y = 0 at the top becomes 1080
// and y = 1080 becomes 0.
Vector2 Platform::mouseToScreen(float logicalX, float logicalY) const {
    return {logicalX, static_cast<float>(options_.logicalHeight) - logicalY};
}

Vector2 Platform::touchToScreen(float nx, float ny) const {
    float lx = nx * static_cast<float>(options_.logicalWidth);
    float ly = ny * static_cast<float>(options_.logicalHeight);
    // With a window the touch may fall on a letterbox bar, so SDL maps it through the renderer's
    // logical size. A 1280x800 window showing 1920x1080 has bars of 40 at top and bottom: ny =
    // 0.05 is window y 40, the picture's top edge, so ly is 0. A touch on a bar gives a point
    // outside the logical area.
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // The cast holds because window_ is set only in window mode, where graphics_ comes from
        // SdlGraphicsDevice::createForWindow.
        auto* device = static_cast<SdlGraphicsDevice*>(graphics_.get());
        SDL_RenderWindowToLogical(device->sdlRenderer(), nx * static_cast<float>(ww),
                                  ny * static_cast<float>(wh), &lx, &ly);
    }
    return mouseToScreen(lx, ly);
}

// The state is stored and reported to Screen even without a window, so game code reads back what
// it asked for in every mode.
void Platform::setFullScreen(bool on) {
    fullScreen_ = on;
    Screen::noteFullScreen(on);
    if (window_)
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Platform::postAppEvent(AppEvent event) {
    SDL_Event e{};
    switch (event) {
        case AppEvent::FocusLost:
        case AppEvent::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.event = event == AppEvent::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                                                          : SDL_WINDOWEVENT_FOCUS_GAINED;
            // Without a window the event carries id 0, which SDL gives to no window.
            e.window.windowID = window_ ? SDL_GetWindowID(window_) : 0;
            break;
        case AppEvent::Background:
            e.type = SDL_APP_WILLENTERBACKGROUND;
            break;
        case AppEvent::Foreground:
            e.type = SDL_APP_DIDENTERFOREGROUND;
            break;
    }
    e.common.timestamp = SDL_GetTicks();
    // Zero means an event filter dropped the event, which is not an error; only a negative result
    // is logged.
    if (SDL_PushEvent(&e) < 0)
        Log::error("cannot queue an app event: {}", SDL_GetError());
}

void Platform::pumpEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A listener may add or remove listeners; call the ones present now.
        std::vector<std::shared_ptr<Listener>> now;
        now.reserve(listeners_.size());
        for (const Subscriber& s : listeners_)
            now.push_back(s.fn);
        // The copies keep each callable alive through the loop. A listener removed by an earlier
        // one still gets this event, and one added now starts with the next.
        for (const auto& fn : now)
            (*fn)(e);
        switch (e.type) {
            case SDL_QUIT:
                app.requestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                app.notifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                app.notifyPause(false);
                break;
            case SDL_KEYDOWN:
                // Key repeat is ignored, or holding F11 would flip the mode over and over.
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                    setFullScreen(!fullScreen_);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        app.notifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        app.notifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag is what pairs the calls: a second minimise event does not pause
                        // again.
                        if (!minimised_)
                            app.notifyPause(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // SDL also sends these events when a window is maximised or returns from
                        // that without having been minimised, so the application resumes only if
                        // minimising had paused it.
                        if (minimised_)
                            app.notifyPause(false);
                        minimised_ = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
