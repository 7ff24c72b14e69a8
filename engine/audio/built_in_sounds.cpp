/*
 * Builds the recipes for the game's synthesised sound effects and its two music loops. Small
 * helpers each take a SoundLayer by value, set a few fields and return it, so a sound reads as
 * nested calls from tone() or noise() outwards, and recipe() joins the finished layers under a
 * name. Times are in seconds and pitches in Hz. Nothing is rendered here: the result is plain
 * data, and its names are what content asks for when it loads a clip.
 */
#include <utility>

#include "engine/audio/sound_generator.hpp"

namespace engine {
namespace {

// Every layer starts here, directly or through noise() and instrument(). Fields not set here or by
// an outer helper keep SoundLayer's defaults. Equal fromHz and toHz give a steady pitch, different
// ones a glide.
SoundLayer tone(Waveform wave, double duration, double fromHz, double toHz, double gain) {
    SoundLayer l;
    l.wave = wave;
    l.duration = duration;
    l.startHz = fromHz;
    l.endHz = toHz;
    l.gain = gain;
    return l;
}

SoundLayer envelope(SoundLayer l, double attack, double decay, double sustain, double release) {
    l.attack = attack;
    l.decay = decay;
    l.sustain = sustain;
    l.release = release;
    return l;
}

// Shifts a layer within its recipe. Layers not passed through at() keep the default start, which
// is how most effects here sound their layers together.
SoundLayer at(SoundLayer l, double start) {
    l.start = start;
    return l;
}

// Writes both cut-offs, so leaving out highPassHz sets it to 0 even if the layer had one. With
// 1400 and 200, as in sfx_step, the band between 200 and 1400 Hz is what remains.
SoundLayer filtered(SoundLayer l, double lowPassHz, double highPassHz = 0.0) {
    l.lowPassHz = lowPassHz;
    l.highPassHz = highPassHz;
    return l;
}

SoundLayer arpeggio(SoundLayer l, std::vector<int> semitones, double step) {
    l.arpeggio = std::move(semitones);
    l.arpeggioStep = step;
    return l;
}

// holdHz travels in the two pitch fields, set equal so that it does not change over the layer.
SoundLayer noise(double duration, double gain, double holdHz = 0.0) {
    return tone(Waveform::Noise, duration, holdHz, holdHz, gain);
}

SoundRecipe recipe(std::string name, std::vector<SoundLayer> layers) {
    return SoundRecipe{std::move(name), std::move(layers)};
}

// A layer for song() to use as a voice. For tonal waves the 440 Hz is not what is heard, since the
// song builder sets the pitch of each note.
SoundLayer instrument(Waveform wave, double attack, double decay, double sustain, double release,
                      double gain) {
    return envelope(tone(wave, 0.1, 440.0, 440.0, gain), attack, decay, sustain, release);
}

}  // namespace

std::vector<SoundRecipe> builtInSoundRecipes() {
    using W = Waveform;
    std::vector<SoundRecipe> out;

    // Movement.
    out.push_back(recipe(
        "sfx_jump", {envelope(tone(W::Square, 0.18, 260, 620, 0.35), 0.004, 0.04, 0.6, 0.08)}));
    out.push_back(
        recipe("sfx_land", {envelope(filtered(noise(0.12, 0.6), 900), 0.002, 0.03, 0.3, 0.07),
                            envelope(tone(W::Sine, 0.1, 140, 60, 0.5), 0.002, 0.03, 0.4, 0.05)}));
    out.push_back(recipe(
        "sfx_step", {envelope(filtered(noise(0.05, 0.45), 1400, 200), 0.001, 0.02, 0.2, 0.02)}));
    // No helper covers vibrato, so a lambda called on the spot sets those fields. The glide from
    // 180 to 720 Hz climbs two octaves, and 18 Hz over 0.35 s gives about six wobbles.
    out.push_back(recipe("sfx_spring", [] {
        SoundLayer l = envelope(tone(W::Triangle, 0.35, 180, 720, 0.45), 0.003, 0.05, 0.7, 0.15);
        l.vibratoHz = 18.0;
        l.vibratoSemitones = 1.5;
        return std::vector<SoundLayer>{l};
    }()));
    out.push_back(recipe("sfx_whoosh",
                         {envelope(filtered(noise(0.35, 0.55), 2500, 400), 0.12, 0.1, 0.6, 0.15)}));
    out.push_back(recipe("sfx_splash",
                         {envelope(filtered(noise(0.5, 0.6), 3000, 300), 0.005, 0.12, 0.35, 0.3),
                          envelope(tone(W::Sine, 0.15, 500, 200, 0.2), 0.002, 0.05, 0.3, 0.08)}));

    // Pickups and rewards.
    out.push_back(recipe(
        "sfx_coin",
        {envelope(tone(W::Square, 0.07, 988, 988, 0.3), 0.002, 0.02, 0.8, 0.02),
         at(envelope(tone(W::Square, 0.22, 1319, 1319, 0.3), 0.002, 0.05, 0.6, 0.15), 0.07)}));
    // Semitone offsets 0, 4, 7, 12 spell a major chord up to the octave, 660 to 1320 Hz. Four
    // steps of 0.06 s fill the 0.24 s duration exactly; a fifth note would need a longer layer.
    out.push_back(recipe("sfx_pickup", {envelope(arpeggio(tone(W::Triangle, 0.24, 660, 660, 0.45),
                                                          {0, 4, 7, 12}, 0.06),
                                                 0.003, 0.03, 0.8, 0.06)}));
    out.push_back(recipe("sfx_star", {envelope(arpeggio(tone(W::Sine, 0.45, 880, 880, 0.4),
                                                        {0, 7, 12, 16, 19, 24}, 0.05),
                                               0.003, 0.05, 0.7, 0.2)}));
    // C5, E5 and G5 start 0.1 s apart, but the first two have a duration of 0.12 s, so neighbours
    // overlap by 0.02 s instead of leaving a gap.
    out.push_back(
        recipe("sfx_checkpoint",
               {envelope(tone(W::Triangle, 0.12, 523, 523, 0.4), 0.003, 0.03, 0.8, 0.04),
                at(envelope(tone(W::Triangle, 0.12, 659, 659, 0.4), 0.003, 0.03, 0.8, 0.04), 0.1),
                at(envelope(tone(W::Triangle, 0.3, 784, 784, 0.4), 0.003, 0.05, 0.7, 0.2), 0.2)}));
    // Ice forming: a glassy falling shimmer over a crackle.
    out.push_back(recipe(
        "sfx_freeze",
        {envelope(arpeggio(tone(W::Sine, 0.6, 2093, 2093, 0.22), {0, -5, -9, -12, -17}, 0.07),
                  0.002, 0.04, 0.6, 0.25),
         envelope(filtered(noise(0.35, 0.35, 3000), 7000, 2500), 0.001, 0.05, 0.4, 0.2)}));
    // A flag snapping up its pole: a rising swish and a cloth flap.
    out.push_back(recipe(
        "sfx_flag",
        {envelope(filtered(noise(0.22, 0.5), 3000, 400), 0.02, 0.05, 0.5, 0.1),
         at(envelope(tone(W::Square, 0.06, 180, 120, 0.25), 0.001, 0.02, 0.3, 0.03), 0.18)}));
    out.push_back(recipe("sfx_win", [] {
        std::vector<SoundLayer> v;
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        // Starts fall at 0, 0.13, 0.26 and 0.39 s. The first three notes have a duration of 0.14 s
        // and so slightly overlap the next; the last is held for 0.6 s with a longer release.
        for (int i = 0; i < 4; ++i)
            v.push_back(at(envelope(tone(W::Square, i == 3 ? 0.6 : 0.14, notes[i], notes[i], 0.25),
                                    0.003, 0.04, 0.7, i == 3 ? 0.35 : 0.05),
                           0.13 * i));
        // C4 enters at 0.39 s, together with the final C6 (0.13 * 3), and has the same 0.6 s
        // duration. If the note spacing changes, this start must follow.
        v.push_back(
            at(envelope(tone(W::Triangle, 0.6, 261.63, 261.63, 0.3), 0.01, 0.1, 0.6, 0.3), 0.39));
        return v;
    }()));
    // Both layers fall one octave in the same 0.9 s, 392 to 196 and 196 to 98 Hz, so they stay an
    // octave apart all the way down.
    out.push_back(
        recipe("sfx_lose", {envelope(tone(W::Saw, 0.9, 392, 196, 0.3), 0.01, 0.1, 0.7, 0.4),
                            envelope(tone(W::Square, 0.9, 196, 98, 0.15), 0.01, 0.1, 0.7, 0.4)}));

    // Harm.
    out.push_back(
        recipe("sfx_hurt", {envelope(tone(W::Square, 0.22, 420, 140, 0.35), 0.002, 0.04, 0.6, 0.1),
                            envelope(filtered(noise(0.1, 0.3), 2000), 0.001, 0.03, 0.3, 0.05)}));
    out.push_back(recipe("sfx_death", [] {
        SoundLayer l = envelope(tone(W::Saw, 0.8, 600, 70, 0.35), 0.005, 0.1, 0.8, 0.3);
        l.vibratoHz = 9.0;
        l.vibratoSemitones = 0.8;
        return std::vector<SoundLayer>{
            l, envelope(filtered(noise(0.4, 0.3), 1200), 0.002, 0.1, 0.3, 0.2)};
    }()));
    out.push_back(recipe("sfx_explosion",
                         {envelope(filtered(noise(0.9, 0.9, 3000), 1800), 0.002, 0.2, 0.4, 0.6),
                          envelope(tone(W::Sine, 0.5, 90, 35, 0.6), 0.002, 0.1, 0.5, 0.3)}));
    // A figure bursting into drops: a quick falling blip over a wet splat.
    out.push_back(recipe(
        "sfx_pop", {envelope(tone(W::Sine, 0.09, 900, 220, 0.55), 0.001, 0.02, 0.5, 0.04),
                    envelope(filtered(noise(0.25, 0.45), 2500, 250), 0.002, 0.06, 0.3, 0.15)}));
    out.push_back(recipe(
        "sfx_break", {envelope(filtered(noise(0.25, 0.7, 5000), 4000, 500), 0.001, 0.05, 0.3, 0.15),
                      envelope(tone(W::Square, 0.08, 300, 120, 0.2), 0.001, 0.02, 0.4, 0.04)}));
    // Traps.
    out.push_back(recipe(
        "sfx_arrow", {envelope(filtered(noise(0.18, 0.5), 6000, 1500), 0.002, 0.04, 0.3, 0.1),
                      envelope(tone(W::Triangle, 0.12, 900, 500, 0.25), 0.001, 0.03, 0.4, 0.06)}));
    out.push_back(recipe("sfx_drop",
                         {envelope(tone(W::Sine, 0.35, 140, 50, 0.55), 0.002, 0.08, 0.5, 0.2),
                          envelope(filtered(noise(0.4, 0.5, 2000), 1200), 0.002, 0.1, 0.4, 0.25)}));
    out.push_back(
        recipe("sfx_smash",
               {envelope(tone(W::Square, 0.12, 220, 60, 0.4), 0.001, 0.03, 0.5, 0.06),
                envelope(filtered(noise(0.3, 0.7, 4000), 3000, 200), 0.001, 0.05, 0.3, 0.2)}));
    out.push_back(
        recipe("sfx_fire", {envelope(filtered(noise(1.0, 0.55), 1400, 120), 0.08, 0.2, 0.7, 0.3),
                            envelope(tone(W::Saw, 0.8, 70, 90, 0.12), 0.1, 0.2, 0.6, 0.3)}));
    // A low rumble that loops cleanly (no attack or release), for rolling logs.
    out.push_back(recipe("sfx_log_roll",
                         {envelope(filtered(noise(1.0, 0.4, 300), 350, 40), 0.0, 0.0, 1.0, 0.0)}));
    out.push_back(
        recipe("sfx_laser", {envelope(tone(W::Saw, 0.2, 1500, 300, 0.3), 0.002, 0.03, 0.7, 0.08)}));

    // Interface and mechanisms.
    out.push_back(recipe("sfx_click", {envelope(tone(W::Square, 0.035, 1800, 1200, 0.25), 0.001,
                                                0.01, 0.5, 0.015)}));
    // Two blips a fifth apart, 700 and 1050 Hz. The second starts at 0.06 s, just after the
    // first's 0.05 s duration, so they are heard as two separate clicks.
    out.push_back(recipe(
        "sfx_switch",
        {envelope(tone(W::Square, 0.05, 700, 700, 0.3), 0.001, 0.01, 0.6, 0.02),
         at(envelope(tone(W::Square, 0.06, 1050, 1050, 0.3), 0.001, 0.01, 0.6, 0.03), 0.06)}));
    out.push_back(
        recipe("sfx_door", {envelope(tone(W::Saw, 0.5, 90, 70, 0.25), 0.05, 0.1, 0.7, 0.2),
                            envelope(filtered(noise(0.5, 0.25), 600), 0.05, 0.1, 0.6, 0.2)}));
    // A steady scrape that loops cleanly (no attack or release), for blocks being pushed.
    out.push_back(recipe("sfx_push_loop",
                         {envelope(filtered(noise(1.0, 0.45, 900), 700, 80), 0.0, 0.0, 1.0, 0.0)}));
    out.push_back(recipe("sfx_wheel_tick", {envelope(tone(W::Triangle, 0.03, 2200, 1600, 0.3),
                                                     0.001, 0.01, 0.4, 0.015)}));

    // Music: two short loops.
    SoundLayer lead = instrument(W::Square, 0.005, 0.06, 0.5, 0.05, 0.16);
    lead.duty = 0.25;
    SoundLayer bass = instrument(W::Triangle, 0.004, 0.05, 0.8, 0.04, 0.32);
    SoundLayer hat = filtered(instrument(W::Noise, 0.001, 0.02, 0.1, 0.02, 0.12), 0.0, 6000);
    // instrument() left 440 in the pitch fields, which for noise carry the hold rate. Zero matches
    // the default of noise(), and the song builder will not overwrite it.
    hat.startHz = hat.endHz = 0.0;
    SoundLayer kick = envelope(tone(W::Sine, 0.1, 110, 45, 0.5), 0.001, 0.04, 0.3, 0.05);

    // Kicks are separate layers with a falling pitch; the song builder sets fixed pitches only
    // for tonal instruments, so percussion goes in as plain layers.
    auto addKicks = [&](SoundRecipe r, double step, int steps, int every) {
        for (int s = 0; s < steps; s += every)
            r.layers.insert(r.layers.begin(), at(kick, s * step));
        return r;
    };

    // The tempo appears twice: 60.0 / 132 / 4 must agree with the 132 and 4 given to song(), or
    // the kicks drift off the tune. A step is about 0.114 s, and 64 steps (four bars of 16) with a
    // kick every 4 make 16 kicks about 0.45 s apart. Each track needs its 64 cells to stay level
    // with the others. The C4 in the hat track marks a hit, not a pitch.
    out.push_back(addKicks(
        SoundGenerator::song(
            "music_level", 132, 4,
            {{lead,
              "E5 . G5 . A5 . . - G5 . E5 . D5 . C5 . | E5 . G5 . A5 . C6 . B5 . A5 . G5 . . . "
              "| A5 . . - G5 . E5 . G5 . . - E5 . D5 . | C5 . D5 . E5 . G5 . E5 . . . - - - -"},
             {bass,
              "A2 . A3 - A2 . A3 - F2 . F3 - F2 . F3 - | C3 . C4 - C3 . C4 - G2 . G3 - G2 . G3 "
              "- | A2 . A3 - A2 . A3 - F2 . F3 - F2 . F3 - | C3 . C4 - G2 . G3 - A2 . A3 - A2 "
              ". . -"},
             {hat,
              "- - C4 - - - C4 - - - C4 - - - C4 C4 | - - C4 - - - C4 - - - C4 - - - C4 C4 | "
              "- - C4 - - - C4 - - - C4 - - - C4 C4 | - - C4 - - - C4 - - - C4 - C4 C4 C4 C4"}}),
        60.0 / 132 / 4, 64, 4));
    // Reuses the lead and bass with softer envelopes; envelope() works on copies, so the lead
    // keeps its 0.25 duty and both keep their gain. Both tracks have four bars of 8 cells and must
    // stay equal in length.
    out.push_back(SoundGenerator::song(
        "music_menu", 96, 2,
        {{envelope(lead, 0.02, 0.1, 0.6, 0.1),
          "C5 . E5 . G5 . E5 . | A4 . C5 . E5 . C5 . | F4 . A4 . C5 . A4 . | G4 . B4 . D5 . B4 ."},
         {envelope(bass, 0.01, 0.1, 0.7, 0.08),
          "C3 . . . G2 . . . | A2 . . . E2 . . . | F2 . . . C3 . . . | G2 . . . D3 . . ."}}));
    return out;
}

}  // namespace engine
