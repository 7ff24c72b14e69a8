/*
 * Synthesises sounds by summing oscillator and noise layers into one mono buffer and converting
 * the sum to 16-bit samples. A recipe is checked first, so the rendering can divide by durations
 * and arpeggio steps without tests of its own; then each layer with a gain is added at its offset,
 * and the whole is scaled down if it peaks too high. Songs take the same path, since note text
 * becomes an ordinary recipe with one layer per note. A book shared by the whole process maps
 * names to recipes and starts with the built-in ones.
 */
#include "engine/audio/sound_generator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_error.hpp"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The transparent std::less<> lets a string_view be looked up without building a string. A later
// built-in recipe with the same name replaces the earlier one.
struct Book {
    std::map<std::string, SoundRecipe, std::less<>> recipes;
    Book() {
        for (SoundRecipe& r : builtInSoundRecipes())
            recipes.insert_or_assign(r.name, std::move(r));
    }
};

// Built on first use, so it does not depend on the order in which static objects elsewhere are set
// up.
Book& book() {
    static Book b;
    return b;
}

// The layer index is mixed in too, so two noise layers of one recipe get different noise. The
// result is never 0, which Noise relies on.
std::uint32_t seedOf(std::string_view name, std::size_t layer) {
    // FNV-1a: the same recipe always makes the same noise.
    std::uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    h = (h ^ static_cast<std::uint32_t>(layer)) * 16777619u;
    return h ? h : 1u;
}

// Xorshift generator. A state of 0 would stay 0 for good, so the seed must be non-zero.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1..1: the largest, 4294967295, divided by 2147483647.5 is 2,
        // less 1 is 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

void check(bool ok, const SoundRecipe& recipe, std::size_t layer, std::string_view what) {
    if (!ok)
        throw AudioError(fmt::format("sound recipe '{}': layer {}: {}", recipe.name, layer, what));
}

// Stops at the first bad value and reports its layer, counted from 0.
void validate(const SoundRecipe& recipe) {
    if (recipe.layers.empty())
        throw AudioError(fmt::format("sound recipe '{}': no layers", recipe.name));
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const SoundLayer& l = recipe.layers[i];
        auto finite = [](double v) { return std::isfinite(v); };
        check(finite(l.start) && l.start >= 0.0, recipe, i, "start must be 0 or more");
        check(finite(l.duration) && l.duration > 0.0 && l.duration <= 600.0, recipe, i,
              "duration must be above 0 and at most 600 seconds");
        // The pitch sweep is a ratio between both ends, so a pitched layer cannot start or end at
        // 0 Hz.
        bool pitched = l.wave != Waveform::Noise;
        check(finite(l.startHz) && finite(l.endHz) &&
                  (pitched ? l.startHz > 0.0 && l.endHz > 0.0 : l.startHz >= 0.0 && l.endHz >= 0.0),
              recipe, i, "frequencies must be above 0 (noise: 0 or more)");
        check(finite(l.attack) && finite(l.decay) && finite(l.release) && l.attack >= 0.0 &&
                  l.decay >= 0.0 && l.release >= 0.0,
              recipe, i, "envelope times must be 0 or more");
        check(finite(l.sustain) && l.sustain >= 0.0 && l.sustain <= 1.0, recipe, i,
              "sustain must be within 0..1");
        check(finite(l.duty) && l.duty > 0.0 && l.duty < 1.0, recipe, i,
              "duty must be between 0 and 1");
        check(l.arpeggio.empty() || (finite(l.arpeggioStep) && l.arpeggioStep > 0.0), recipe, i,
              "an arpeggio needs a step above 0");
        check(finite(l.gain) && finite(l.lowPassHz) && finite(l.highPassHz) &&
                  finite(l.vibratoHz) && finite(l.vibratoSemitones) && l.lowPassHz >= 0.0 &&
                  l.highPassHz >= 0.0,
              recipe, i, "gain, filter and vibrato values must be finite (filters 0 or more)");
    }
}

// Attack, decay to the sustain level, hold, and a release that ends with the layer. Times that
// do not fit are shortened in proportion.
double envelope(const SoundLayer& l, double t) {
    double a = l.attack, d = l.decay, r = l.release;
    double sum = a + d + r;
    if (sum > l.duration) {
        // With attack 0.1, decay 0.1 and release 0.2 in a layer of 0.2 s, k is 0.5: the times
        // become 0.05, 0.05 and 0.1, and the release starts at 0.1 s.
        double k = l.duration / sum;
        a *= k;
        d *= k;
        r *= k;
    }
    double releaseAt = l.duration - r;
    double level;
    // Zero times are no danger to the divisions: t is 0 or more, so t < a fails when a is 0, and
    // the decay branch is passed over when d is 0.
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0 - (1.0 - l.sustain) * (t - a) / d;
    else
        level = l.sustain;
    if (t >= releaseAt) {
        // The release normally falls from the sustain level. The other case covers rounding that
        // puts a + d just past releaseAt.
        double held = a + d <= releaseAt ? l.sustain : level;
        level = r > 0.0 ? held * std::max(0.0, 1.0 - (t - releaseAt) / r) : 0.0;
    }
    return level;
}

// phase is counted in cycles, 0..1, and the result lies within -1..1. With a duty of 0.25 the
// square is high for the first quarter of each cycle. Noise is made in renderLayer, so it gives 0
// here.
double oscillator(Waveform wave, double phase, double duty) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < duty ? 1.0 : -1.0;
        case Waveform::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

// Adds one layer on top of what `out` already holds. The filters run before the envelope, so the
// release also fades out whatever the filters still ring with.
void renderLayer(const SoundRecipe& recipe, std::size_t index, std::vector<double>& out) {
    const SoundLayer& l = recipe.layers[index];
    const double rate = SoundGenerator::kSampleRate;
    auto first = static_cast<std::size_t>(std::llround(l.start * rate));
    auto count = static_cast<std::size_t>(std::llround(l.duration * rate));
    Noise noise(seedOf(recipe.name, index));
    double phase = 0.0, held = noise.next();
    double low = 0.0, highIn = 0.0, highOut = 0.0;
    // One-pole coefficients; at 1000 Hz lowK is about 0.133 and highK about 0.875. A larger lowK
    // follows the input faster, and a highK nearer 1 lets more low sound through.
    const double lowK = l.lowPassHz > 0.0 ? 1.0 - std::exp(-kTwoPi * l.lowPassHz / rate) : 1.0;
    const double highK = l.highPassHz > 0.0 ? 1.0 / (1.0 + kTwoPi * l.highPassHz / rate) : 1.0;
    const double ratio = l.startHz > 0.0 ? l.endHz / l.startHz : 1.0;
    // Start and duration are rounded apart from the total length, so a layer can come out a sample
    // longer than the buffer; the second test cuts it there.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double u = t / l.duration;
        // Equal times give equal pitch ratios: from 880 to 220 Hz, halfway through, the pitch is
        // 880 * 0.25^0.5 = 440 Hz.
        double hz = l.startHz > 0.0 ? l.startHz * std::pow(ratio, u) : 0.0;
        double semis = 0.0;
        if (!l.arpeggio.empty()) {
            // With offsets {0, 4, 7} and a step of 0.06 s, t = 0.15 gives step 2 and so +7
            // semitones; step 3 starts over at 0.
            auto step = static_cast<std::size_t>(t / l.arpeggioStep);
            semis += l.arpeggio[step % l.arpeggio.size()];
        }
        if (l.vibratoHz > 0.0)
            semis += l.vibratoSemitones * std::sin(kTwoPi * l.vibratoHz * t);
        if (semis != 0.0)
            hz *= std::exp2(semis / 12.0);
        double v;
        if (l.wave == Waveform::Noise) {
            if (hz <= 0.0) {
                v = noise.next();
            } else {
                // At 4410 Hz the phase grows by 0.1 a sample, so each random value is held for
                // about ten samples.
                phase += hz / rate;
                if (phase >= 1.0) {
                    phase -= std::floor(phase);
                    held = noise.next();
                }
                v = held;
            }
        } else {
            v = oscillator(l.wave, phase, l.duty);
            // Phase is summed sample by sample rather than worked out from t, so a changing pitch
            // bends the wave without jumps.
            phase += hz / rate;
            phase -= std::floor(phase);
        }
        if (l.lowPassHz > 0.0) {
            low += lowK * (v - low);
            v = low;
        }
        if (l.highPassHz > 0.0) {
            highOut = highK * (highOut + v - highIn);
            highIn = v;
            v = highOut;
        }
        out[first + i] += v * envelope(l, t) * l.gain;
    }
}

}  // namespace

// Silent layers count too, which is how song() fixes its length. No layers give 0.
double SoundGenerator::length(const SoundRecipe& recipe) {
    double end = 0.0;
    for (const SoundLayer& l : recipe.layers)
        end = std::max(end, l.start + l.duration);
    return end;
}

PcmData SoundGenerator::render(const SoundRecipe& recipe) {
    validate(recipe);
    auto frames = static_cast<std::size_t>(std::llround(length(recipe) * kSampleRate));
    // At least one sample, so a sound shorter than half a sample still yields a clip with data.
    std::vector<double> mix(std::max<std::size_t>(frames, 1), 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        if (recipe.layers[i].gain != 0.0)
            renderLayer(recipe, i, mix);
    }
    // A peak of 1.4 gives a scale of 0.7. Quieter sounds are left as they are, so gains keep their
    // meaning between recipes.
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // Loud stacks are scaled down rather than clipped.
    double scale = peak > 0.98 ? 0.98 / peak : 1.0;
    PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = kSampleRate;
    pcm.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale * 32767.0));
    return pcm;
}

std::unique_ptr<AudioClip> SoundGenerator::generate(const SoundRecipe& recipe) {
    return std::make_unique<AudioClip>(recipe.name, render(recipe));
}

// Takes a letter in either case, an optional '#' or 'b', and one octave digit. "A4" is 12 * 5 + 9
// = 69, and "Cb4" steps below its octave to 59.
int SoundGenerator::noteNumber(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2)
        return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return -1;
    int n = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    // The length test comes first because name[i] may lie past the end, as in "C#". It also turns
    // down octaves of two digits.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return -1;
    int octave = name[i] - '0';
    return 12 * (octave + 1) + n;
}

SoundRecipe SoundGenerator::song(std::string name, double beatsPerMinute, int stepsPerBeat,
                                 const std::vector<SongTrack>& tracks) {
    if (!(beatsPerMinute > 0.0) || stepsPerBeat < 1)
        throw AudioError(fmt::format("song '{}': tempo and steps per beat must be above 0", name));
    // At 120 beats a minute and 4 steps a beat, a step lasts 0.125 s. "C4 . - E4" then gives C4
    // 0.25 s from 0, E4 0.125 s from 0.375, and a length of 0.5 s.
    const double step = 60.0 / beatsPerMinute / stepsPerBeat;
    SoundRecipe recipe;
    recipe.name = name;
    std::size_t longest = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        std::vector<std::string_view> tokens;
        std::string_view text = tracks[t].notes;
        while (!text.empty()) {
            // Bar lines count as spaces, so they can mark measures without taking up a step.
            std::size_t skip = text.find_first_not_of(" \t\n|");
            if (skip == std::string_view::npos)
                break;
            text.remove_prefix(skip);
            std::size_t end = text.find_first_of(" \t\n|");
            tokens.push_back(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        }
        longest = std::max(longest, tokens.size());
        // The note that "." lengthens. It points into recipe.layers, which may move when it grows,
        // so it is cleared before each push and set again after it. A "." with no open note just
        // adds a step of silence.
        SoundLayer* open = nullptr;
        for (std::size_t s = 0; s < tokens.size(); ++s) {
            std::string_view tok = tokens[s];
            if (tok == ".") {
                if (open)
                    open->duration += step;
                continue;
            }
            open = nullptr;
            if (tok == "-")
                continue;
            int note = noteNumber(tok);
            if (note < 0)
                throw AudioError(
                    fmt::format("song '{}': track {}: step {}: '{}' is not a note, "
                                "'.' or '-'",
                                name, t, s, tok));
            SoundLayer l = tracks[t].instrument;
            l.start = static_cast<double>(s) * step;
            l.duration = step;
            // White noise keeps its 0 Hz, so its notes only set the rhythm. Other instruments get
            // one steady pitch in place of their sweep: note 69 is 440 Hz, note 60 about 261.6 Hz.
            if (l.wave != Waveform::Noise || l.startHz > 0.0) {
                l.startHz = l.endHz = 440.0 * std::exp2((note - 69) / 12.0);
            }
            recipe.layers.push_back(l);
            open = &recipe.layers.back();
        }
    }
    // Nothing may ring past the loop point; a silent layer pins the length to the steps.
    SoundLayer pin;
    pin.start = 0.0;
    // At least one step, so a song without tokens still has a duration that validate() accepts.
    pin.duration = std::max<double>(1.0, static_cast<double>(longest)) * step;
    pin.gain = 0.0;
    recipe.layers.push_back(pin);
    return recipe;
}

// The pointer stays good as the book grows, since map entries do not move; add() under the same
// name changes the recipe it points to.
const SoundRecipe* SoundGenerator::find(std::string_view name) {
    auto& r = book().recipes;
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundGenerator::names() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : book().recipes)
        out.push_back(name);
    return out;
}

void SoundGenerator::add(SoundRecipe recipe) {
    // Copied first, because moving the recipe takes its name along.
    std::string name = recipe.name;
    book().recipes.insert_or_assign(std::move(name), std::move(recipe));
}

void SoundGenerator::preloadAll() {
    for (const auto& [name, recipe] : book().recipes)
        Resources::load<AudioClip>(name);
}

}  // namespace engine
