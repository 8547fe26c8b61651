// The scene, template and data-asset loader. The input is up to three files joined by
// lines "----": the first is both scene S and resource R0, the others resources R1 and R2,
// so files can name each other ({"template": "R1"}). Each is loaded, every template
// loaded is instantiated, what was built is written back out, and a few frames run, so
// the components made from the files see their fields in their hooks.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"

namespace {

constexpr std::string_view kSeparator = "\n----\n";
constexpr int kFiles = 3;

void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

struct Setup {
    fuzz::ScratchFolder folder{"content"};
    std::filesystem::path content = folder.path() / "content";

    Setup() {
        fuzz::QuietLog();
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "resources");
        Write(content / "scenes" / "build.json", R"({"scenes": ["S"]})");
    }

    void WriteInput(std::string_view input) {
        std::vector<std::string_view> parts;
        while (static_cast<int>(parts.size()) + 1 < kFiles) {
            const std::size_t at = input.find(kSeparator);
            if (at == std::string_view::npos) break;
            parts.push_back(input.substr(0, at));
            input.remove_prefix(at + kSeparator.size());
        }
        parts.push_back(input);
        Write(content / "scenes" / "S.json", parts[0]);
        for (int i = 0; i < kFiles; ++i) {
            const auto path = content / "resources" / ("R" + std::to_string(i) + ".json");
            if (i < static_cast<int>(parts.size()))
                Write(path, parts[static_cast<std::size_t>(i)]);
            else
                std::filesystem::remove(path);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    setup.WriteInput(fuzz::Text(data, size));
    fuzz::FreshEngine fresh(setup.folder.path(), true);

    if (platform::SceneManager::LoadScene("S")) {
        const auto roots = platform::SceneManager::GetActiveScene().GetRootGameObjects();
        (void)platform::SceneFile::Write(roots);
    }
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "R" + std::to_string(i);
        platform::Ref<platform::Object> loaded = platform::Resources::Load(name);
        if (auto* templ = dynamic_cast<platform::GameObject*>(loaded.get())) {
            platform::GameObject* copy = platform::Instantiate(templ);
            (void)platform::SceneFile::Write({copy});
        }
    }
    for (int frame = 0; frame < 3; ++frame) fresh.engine().Frame();
    return 0;
}
