#include "Sounds.h"

namespace soundgen {
namespace {

Buffer Pickup() {
    Buffer b(kRate, 0.16f);
    b.Tone(0.0f, 0.16f, 880.0f, 1480.0f, 0.8f, Wave::Sine, {0.004f, 0.05f});
    b.Tone(0.0f, 0.16f, 1760.0f, 2960.0f, 0.2f, Wave::Triangle, {0.004f, 0.03f});
    b.Finish(0.7f);
    return b;
}

Buffer CoinGain() {
    Buffer b(kRate, 0.4f);
    b.Tone(0.0f, 0.08f, NoteHz(83), NoteHz(83), 0.6f, Wave::Soft, {0.002f, 0.04f});
    b.Tone(0.07f, 0.33f, NoteHz(88), NoteHz(88), 0.7f, Wave::Soft, {0.002f, 0.09f});
    b.Tone(0.07f, 0.33f, NoteHz(100), NoteHz(100), 0.15f, Wave::Sine, {0.002f, 0.05f});
    b.Finish(0.65f);
    return b;
}

Buffer CoinSpend() {
    Buffer b(kRate, 0.22f);
    b.Tone(0.0f, 0.06f, NoteHz(88), NoteHz(88), 0.5f, Wave::Soft, {0.002f, 0.025f});
    b.Tone(0.05f, 0.17f, NoteHz(83), NoteHz(83), 0.6f, Wave::Soft, {0.002f, 0.05f});
    b.Finish(0.55f);
    return b;
}

Buffer Resource() {
    Buffer b(kRate, 0.18f);
    b.Tone(0.0f, 0.18f, 300.0f, 170.0f, 0.8f, Wave::Sine, {0.002f, 0.05f});
    b.Noise(0.0f, 0.05f, 0.5f, 3000.0f, 900.0f, {0.001f, 0.012f}, 11, 200.0f);
    b.Finish(0.7f);
    return b;
}

Buffer TileUnlock() {
    Buffer b(kRate, 0.95f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.085f * i;
        const float decay = i == 3 ? 0.3f : 0.12f;
        b.Tone(at, 0.95f - at, NoteHz(notes[i]), NoteHz(notes[i]), 0.5f, Wave::Triangle,
               {0.004f, decay});
        b.Tone(at, 0.95f - at, NoteHz(notes[i] + 12), NoteHz(notes[i] + 12), 0.12f, Wave::Sine,
               {0.004f, decay * 0.7f}, 6.0f, 0.1f);
    }
    b.Noise(0.25f, 0.6f, 0.05f, 7000.0f, 5000.0f, {0.1f, 0.2f}, 23, 3000.0f);
    b.Finish(0.7f);
    return b;
}

Buffer Whoosh() {
    Buffer b(kRate, 0.4f);
    b.Noise(0.0f, 0.4f, 0.9f, 400.0f, 3500.0f, {0.16f, 0.08f}, 31, 150.0f);
    b.Finish(0.6f);
    return b;
}

Buffer Grab() {
    Buffer b(kRate, 0.12f);
    b.Tone(0.0f, 0.12f, 640.0f, 420.0f, 0.7f, Wave::Triangle, {0.002f, 0.035f});
    b.Noise(0.0f, 0.02f, 0.3f, 5000.0f, 2000.0f, {0.0005f, 0.006f}, 41, 500.0f);
    b.Finish(0.6f);
    return b;
}

Buffer BigSplash() {
    Buffer b(kRate, 1.0f);
    b.Noise(0.0f, 1.0f, 0.9f, 2400.0f, 350.0f, {0.01f, 0.22f}, 51, 80.0f);
    NoiseSource pick(52);
    for (int i = 0; i < 9; ++i) {
        const float at = 0.08f + 0.07f * i + 0.02f * pick.Next();
        const float hz = 520.0f + 260.0f * pick.Next();
        b.Tone(at, 0.06f, hz, hz * 1.6f, 0.18f, Wave::Sine, {0.003f, 0.02f});
    }
    b.Finish(0.7f);
    return b;
}

Buffer HeavyPlace() {
    Buffer b(kRate, 0.32f);
    b.Tone(0.0f, 0.32f, 120.0f, 55.0f, 0.9f, Wave::Sine, {0.002f, 0.08f});
    b.Noise(0.0f, 0.09f, 0.45f, 900.0f, 300.0f, {0.001f, 0.025f}, 61, 60.0f);
    b.Finish(0.75f);
    return b;
}

Buffer Cheer() {
    Buffer b(kRate, 1.5f);
    NoiseSource pick(71);
    for (int v = 0; v < 12; ++v) {
        const float hz = 260.0f + 140.0f * pick.Next();
        const float at = 0.04f * v * (0.5f + 0.5f * (pick.Next() + 1.0f) * 0.5f);
        b.Tone(at, 1.5f - at, hz, hz * 1.12f, 0.12f, Wave::Saw, {0.25f, 0.35f, 0.35f},
               5.0f + pick.Next(), 0.45f);
    }
    b.Noise(0.0f, 1.5f, 0.25f, 2500.0f, 1500.0f, {0.3f, 0.3f, 0.4f}, 72, 300.0f);
    b.Finish(0.6f);
    return b;
}

Buffer EvilLaugh() {
    Buffer b(kRate, 1.2f);
    for (int i = 0; i < 5; ++i) {
        const float at = 0.2f * i;
        const float hz = 190.0f - 14.0f * i;
        b.Tone(at, 0.17f, hz * 1.08f, hz, 0.6f, Wave::Saw, {0.015f, 0.05f, 0.03f}, 7.0f, 0.3f);
        b.Tone(at, 0.17f, hz * 3.0f, hz * 2.8f, 0.15f, Wave::Sine, {0.015f, 0.04f, 0.03f});
        b.Noise(at, 0.05f, 0.12f, 2500.0f, 1200.0f, {0.005f, 0.02f}, 81 + i, 400.0f);
    }
    b.Finish(0.65f);
    return b;
}

Buffer Footstep(std::uint32_t seed, float cutoff, float thumpHz) {
    Buffer b(kRate, 0.1f);
    b.Noise(0.0f, 0.1f, 0.8f, cutoff, cutoff * 0.5f, {0.002f, 0.02f}, seed, 150.0f);
    b.Tone(0.0f, 0.08f, thumpHz, thumpHz * 0.7f, 0.4f, Wave::Sine, {0.002f, 0.02f});
    b.Finish(0.5f);
    return b;
}

Buffer EagleScreech() {
    Buffer b(kRate, 0.6f);
    b.Fm(0.0f, 0.6f, 2300.0f, 1500.0f, 1.5f, 2.5f, 0.7f, {0.02f, 0.18f, 0.12f}, 11.0f, 0.6f);
    b.Noise(0.0f, 0.3f, 0.1f, 6000.0f, 3000.0f, {0.01f, 0.08f}, 91, 1500.0f);
    b.Finish(0.55f);
    return b;
}

Buffer Hit(std::uint32_t seed, float fromHz, float toHz, float cutoff) {
    Buffer b(kRate, 0.18f);
    b.Noise(0.0f, 0.08f, 0.7f, cutoff, cutoff * 0.4f, {0.001f, 0.018f}, seed, 100.0f);
    b.Tone(0.0f, 0.18f, fromHz, toHz, 0.6f, Wave::Soft, {0.002f, 0.04f});
    b.Finish(0.7f);
    return b;
}

}  // namespace

std::vector<SoundRecipe> EffectRecipes() {
    return {
        {"Pickup", Pickup},
        {"CoinGain", CoinGain},
        {"CoinSpend", CoinSpend},
        {"Resource", Resource},
        {"TileUnlock", TileUnlock},
        {"Whoosh", Whoosh},
        {"Grab", Grab},
        {"BigSplash", BigSplash},
        {"HeavyPlace", HeavyPlace},
        {"Cheer", Cheer},
        {"EvilLaugh", EvilLaugh},
        {"Footstep", [] { return Footstep(101, 1400.0f, 95.0f); }},
        {"FootstepGrassLeft", [] { return Footstep(102, 3200.0f, 80.0f); }},
        {"FootstepGrassRight", [] { return Footstep(103, 2800.0f, 85.0f); }},
        {"EagleScreech", EagleScreech},
        {"HitHigh", [] { return Hit(111, 720.0f, 320.0f, 4000.0f); }},
        {"HitLow", [] { return Hit(112, 220.0f, 90.0f, 1200.0f); }},
    };
}

}  // namespace soundgen
