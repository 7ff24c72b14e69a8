/*
 * Connects the mixer to the sound device through SDL_mixer. connect() does the opening, either on
 * the caller's thread or on opener_, and callback() then renders voices on the device thread.
 * live_ tells frame() to stop stepping the voices itself, while failed_ turns the kind to Silent.
 * gOpening lets settle() wait for a background opening without knowing the backend.
 */
#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <future>
#include <mutex>

#include "engine/util/log.hpp"

namespace engine {
namespace {

std::mutex gOpeningMutex;
std::shared_future<void> gOpening;

}  // namespace

SdlAudioBackend::SdlAudioBackend() : AudioBackend(kOutputRate) {}

bool SdlAudioBackend::connect(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts for the device, and the mixer always writes
    // float stereo at kOutputRate.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        // Undoes the successful init above: the destructor cleans up only when live_ is set, so a
        // failed connect() must leave nothing open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info("sound device open ({}, {} Hz)", driver ? driver : "?", kOutputRate);
    Mix_HookMusic(&SdlAudioBackend::callback, this);
    live_.store(true);
    return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (!backend->connect(error))
        return nullptr;
    return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::openInBackground() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    auto done = std::make_shared<std::promise<void>>();
    {
        std::lock_guard lock(gOpeningMutex);
        // Published before the thread starts, so a settle() right after openInBackground() cannot
        // miss the opening.
        gOpening = done->get_future().share();
    }
    backend->opener_ = std::thread([self = backend.get(), done] {
        std::string error;
        if (!self->connect(error)) {
            self->failed_.store(true);
            Log::warning("no sound device ({}); playing silently", error);
        }
        // SDL keeps its error text per thread; this thread is not one of SDL's own.
        SDL_TLSCleanup();
        done->set_value();
    });
    return backend;
}

void SdlAudioBackend::settle() {
    std::shared_future<void> opening;
    {
        std::lock_guard lock(gOpeningMutex);
        // Copied under the lock but waited on outside it, so a slow device does not hold the
        // mutex.
        opening = gOpening;
    }
    if (opening.valid())
        opening.wait();
}

SdlAudioBackend::~SdlAudioBackend() {
    // The opener uses this object through a raw pointer, and live_ is final only once it has
    // ended.
    if (opener_.joinable())
        opener_.join();
    if (!live_.load())
        return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, unsigned char* stream, int bytes) {
    // SDL_mixer has cleared the buffer to silence before calling the hook.
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes make 1024 frames.
    auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    backend->mixer().render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
