#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Facts about the device the app runs on.
class SystemInfo {
public:
    // The app's name in the device identifier: another app on the same machine gets another
    // identifier.
    static constexpr const char* APP_SCOPE = "vemlak";

    // A stable identifier of this device for this app: the SHA-256 of the machine id, ":"
    // and APP_SCOPE, as 64 lower-case hex digits, so the raw machine id never leaves the
    // device. Empty when the machine has no readable id. Read once and kept.
    static std::string deviceUniqueIdentifier();

    // Where the machine id is read, first file first (tests point it at their own files).
    // Forgets the kept identifier.
    static void SetMachineIdFiles(std::vector<std::filesystem::path> files);
    // /etc/machine-id, then /var/lib/dbus/machine-id.
    static std::vector<std::filesystem::path> DefaultMachineIdFiles();
};

}  // namespace platform
