#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/audio/audio_fixture.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/services/temp_dir.hpp"

namespace Utilities::testing {

// The silent output on a hand-driven clock, with a content folder of WAV clips whose lengths
// the test chooses, for the audio managers and their collections.
class GameAudioFixture : public engine::test::AudioFixture {
protected:
    static constexpr double kStep = 1.0 / 64.0;  // exact in binary

    GameAudioFixture() : AudioFixture(&game::test::resetProcessState) {
        std::filesystem::create_directories(dir.path() / "audio");
        engine::Resources::setRoot(dir.path());
    }

    // NAME.wav of that many seconds under the content folder.
    void Wav(const std::string& name, double seconds) const {
        engine::test::WavBytes w;
        w.rate = 1000;
        w.data.assign(static_cast<std::size_t>(std::lround(seconds * 1000)) * 2, 0x20);
        const auto bytes = w.bytes();
        services::test::TempDir::write(dir.path() / (name + ".wav"),
                                       std::string(bytes.begin(), bytes.end()));
    }
    void Collection(const std::string& asset, const std::string& json) const {
        services::test::TempDir::write(dir.path() / "audio" / (asset + ".json"), json);
    }
    const engine::AudioClip* Clip(const std::string& name) const {
        return engine::Resources::load<engine::AudioClip>(name);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            frame(kStep);
    }
    void Seconds(double s) { Step(static_cast<int>(std::lround(s / kStep))); }

    // Sources of the list sounding that clip (each counts once however many copies it plays).
    static int Sounding(const std::vector<engine::Ref<engine::AudioSource>>& sources,
                        const engine::AudioClip* clip) {
        int n = 0;
        for (const auto& r : sources) {
            const engine::AudioSource* s = r.tryGet();
            if (s && s->isPlaying() && s->clip() == clip)
                n += s->oneShotsPlaying() > 0 ? s->oneShotsPlaying() : 1;
        }
        return n;
    }

    services::test::TempDir dir;
};

}  // namespace Utilities::testing
