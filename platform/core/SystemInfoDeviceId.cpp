/*
 * Derives the device identifier from the first machine id file that yields any text, and keeps the
 * result in a State of its own. Replacing the file list drops the kept result, so the next request
 * reads the files again.
 */
#include "platform/core/SystemInfo.h"

#include <fstream>
#include <optional>
#include <utility>

#include "platform/io/Sha256.h"

namespace platform {
namespace {

struct State {
    std::vector<std::filesystem::path> files = SystemInfo::DefaultMachineIdFiles();
    // Unset means not looked for yet; an empty string means that no file gave an id, and that
    // answer is kept as well.
    std::optional<std::string> identifier;
};

State& S() {
    static State state;
    return state;
}

// The first line without the white space around it; empty when the file cannot be read.
std::string ReadMachineId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    const auto first = line.find_first_not_of(" \t\r\n");
    // A blank first line counts as no id, so the caller goes on to the next file.
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::filesystem::path> SystemInfo::DefaultMachineIdFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

void SystemInfo::SetMachineIdFiles(std::vector<std::filesystem::path> files) {
    S().files = std::move(files);
    S().identifier.reset();
}

std::string SystemInfo::deviceUniqueIdentifier() {
    State& state = S();
    if (!state.identifier) {
        std::string machineId;
        for (const auto& file : state.files) {
            machineId = ReadMachineId(file);
            if (!machineId.empty()) break;
        }
        // Without an id nothing is hashed; otherwise the machines that lack one would share the
        // digest of ":vemlak".
        state.identifier = machineId.empty()
                               ? std::string()
                               : Sha256::HexDigest(machineId + ":" + std::string(APP_SCOPE));
    }
    return *state.identifier;
}

}  // namespace platform
