/*
 * Keeps one process-wide record of the surface size, density and full-screen flag, which the
 * static getters read and the setters overwrite.
 */
#include "engine/core/screen.hpp"

#include <algorithm>

namespace engine {
namespace {

struct State {
    int width = Screen::kLogicalWidth;
    int height = Screen::kLogicalHeight;
    float dpi = 0.0f;
    bool fullScreen = false;
    std::function<void(bool)> handler;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() {
    return state().width;
}

int Screen::height() {
    return state().height;
}

float Screen::dpi() {
    return state().dpi;
}

bool Screen::fullScreen() {
    return state().fullScreen;
}

// The flag is stored before the handler runs, so a handler that reads fullScreen() sees the new
// value.
void Screen::setFullScreen(bool on) {
    state().fullScreen = on;
    if (state().handler)
        state().handler(on);
}

void Screen::setSize(int width, int height) {
    // Both sides stay at 1 or more, so aspect() cannot divide by zero: setSize(800, 0) gives 800 x
    // 1.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

void Screen::setDpi(float dpi) {
    state().dpi = dpi;
}

void Screen::setFullScreenHandler(std::function<void(bool)> handler) {
    state().handler = std::move(handler);
}

void Screen::noteFullScreen(bool on) {
    state().fullScreen = on;
}

}  // namespace engine
