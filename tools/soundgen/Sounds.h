#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

constexpr int kRate = 22050;

struct SoundRecipe {
    std::string file;  // without extension, under the Sounds folder
    std::function<Buffer()> make;
};

// The game's effects, written as WAV.
std::vector<SoundRecipe> EffectRecipes();
// The music loop, written as Ogg Vorbis.
Buffer MakeMusicLoop();

}  // namespace soundgen
