#include "Sounds.h"

namespace soundgen {

// Eight bars of a light loop in C: I vi IV V, twice, with bass, soft chords, a bell melody
// and a little percussion.
Buffer MakeMusicLoop() {
    constexpr float kBeat = 60.0f / 112.0f;
    constexpr int kBars = 8;
    Buffer b(kRate, kBeat * 4 * kBars);
    const int roots[] = {48, 45, 41, 43};  // C A F G
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // One melody note per half beat (0 rests), two bars at a time.
    const int melody[2][16] = {
        {76, 0, 79, 76, 74, 0, 72, 0, 72, 0, 74, 76, 79, 0, 76, 0},
        {77, 0, 76, 74, 72, 0, 74, 0, 74, 76, 74, 72, 71, 0, 74, 0},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = bar % 4;
        const float barStart = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + beat * kBeat;
            b.Tone(at, kBeat * 0.9f, NoteHz(roots[chord]), NoteHz(roots[chord]), 0.32f,
                   Wave::Triangle, {0.005f, 0.22f});
            // Kick on 1 and 3, hat on every half beat.
            if (beat % 2 == 0) b.Tone(at, 0.16f, 150.0f, 50.0f, 0.35f, Wave::Sine, {0.002f, 0.05f});
            for (int half = 0; half < 2; ++half)
                b.Noise(at + half * kBeat * 0.5f, 0.05f, 0.05f, 9000.0f, 7000.0f, {0.001f, 0.012f},
                        static_cast<std::uint32_t>(bar * 8 + beat * 2 + half), 5000.0f);
        }
        for (int note : chords[chord])
            b.Tone(barStart, 4 * kBeat * 0.98f, NoteHz(note), NoteHz(note), 0.07f, Wave::Saw,
                   {0.25f, 0.9f, 1.6f}, 4.0f, 0.05f);
        const int* line = melody[(bar / 2) % 2];
        for (int step = 0; step < 8; ++step) {
            const int note = line[(bar % 2) * 8 + step];
            if (!note) continue;
            const float at = barStart + step * kBeat * 0.5f;
            b.Tone(at, kBeat * 0.9f, NoteHz(note), NoteHz(note), 0.22f, Wave::Sine, {0.004f, 0.18f},
                   5.0f, 0.08f);
            b.Tone(at, kBeat * 0.5f, NoteHz(note + 12), NoteHz(note + 12), 0.05f, Wave::Triangle,
                   {0.004f, 0.06f});
        }
    }
    b.Finish(0.6f, 0.002f);
    return b;
}

}  // namespace soundgen
