#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a synthesised sound: an oscillator with a pitch sweep, an optional arpeggio and
// vibrato, an attack-decay-sustain-release envelope that ends with the layer, and optional one-pole
// filters (filtered noise makes wind, splashes and explosions).
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    double start = 0.0;     // seconds into the sound
    double duration = 0.2;  // seconds, release included
    // Exponential sweep from startHz to endHz over the layer. For noise, a frequency above 0
    // holds each random value for one period (coarser, pitched noise); 0 is white noise.
    double startHz = 440.0;
    double endHz = 440.0;
    std::vector<int> arpeggio;  // semitone offsets, one per arpeggioStep, repeated
    double arpeggioStep = 0.06;
    double duty = 0.5;  // square wave high fraction
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;  // level held between decay and release, 0..1
    double release = 0.08;
    double lowPassHz = 0.0;   // 0 = off
    double highPassHz = 0.0;  // 0 = off
    double gain = 0.5;
};

struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;
};

// One line of a generated song. `notes` holds one token per step, separated by spaces: a note
// ("C4", "F#3", "Bb5") starts a note, "." holds the previous one a step longer, "-" is a rest.
struct SongTrack {
    SoundLayer instrument;  // wave, envelope, filters and gain; pitch and timing come from notes
    std::string notes;
};

// Makes sound effects and music from recipes when first loaded, so the game needs no recorded
// assets. Output is deterministic (noise is seeded from the recipe name). Built-in recipes cover
// the game's needs under names such as "sfx_jump", "sfx_coin" and "music_level"; content loads
// them with Resources::load<AudioClip>(name).
class SoundGenerator {
public:
    static constexpr int kSampleRate = 44100;

    // Throws AudioError naming the recipe and layer for a value it cannot use.
    static PcmData render(const SoundRecipe& recipe);
    static std::unique_ptr<AudioClip> generate(const SoundRecipe& recipe);
    static double length(const SoundRecipe& recipe);

    // A recipe whose layers are the notes of `tracks`, `stepsPerBeat` steps to a beat. Its
    // length is a whole number of steps (the longest track), so it loops without a gap. Throws
    // AudioError naming the song, track and step of a bad token.
    static SoundRecipe song(std::string name, double beatsPerMinute, int stepsPerBeat,
                            const std::vector<SongTrack>& tracks);

    // The recipe book: the built-in recipes plus any added.
    static const SoundRecipe* find(std::string_view name);
    static std::vector<std::string> names();
    // Adds or replaces a recipe by name (a clip already loaded under that name stays as it is).
    static void add(SoundRecipe recipe);

    // Synthesises every recipe into the Resources cache now rather than on first use.
    static void preloadAll();

    // MIDI note number of a name like "A4" (69) or "C#3"; -1 if it is not a note.
    static int noteNumber(std::string_view name);
};

// The recipes that ship with the game.
std::vector<SoundRecipe> builtInSoundRecipes();

}  // namespace engine
