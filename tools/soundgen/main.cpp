// Writes the game's sound effects (WAV) and music (Ogg Vorbis) into a folder, from the
// recipes in this tool alone. Run once after changing a recipe; the files are kept with the
// content.
//   vemlak_soundgen DIR

#include <cstdio>
#include <filesystem>
#include <string>

#include "Sounds.h"
#include "Writers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: vemlak_soundgen DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    for (const auto& recipe : soundgen::EffectRecipes()) {
        if (!soundgen::WriteWav(dir / (recipe.file + ".wav"), recipe.make(), error)) {
            std::fprintf(stderr, "vemlak_soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (!soundgen::WriteOgg(dir / "MusicLoop.ogg", soundgen::MakeMusicLoop(), 0.3f, error)) {
        std::fprintf(stderr, "vemlak_soundgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("vemlak_soundgen: wrote the sounds into %s\n", dir.string().c_str());
    return 0;
}
