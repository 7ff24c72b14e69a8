#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/util/log.hpp"

namespace engine {

SdlAudioBackend::SdlAudioBackend() : AudioBackend(kOutputRate) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, and the mixer always writes
    // float stereo at kOutputRate.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::info("sound device open ({}, {} Hz)", driver ? driver : "?", kOutputRate);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    Mix_HookMusic(&SdlAudioBackend::callback, backend.get());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, unsigned char* stream, int bytes) {
    // SDL_mixer has cleared the buffer to silence before calling the hook.
    auto* backend = static_cast<SdlAudioBackend*>(self);
    auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    backend->mixer().render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
