#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The three measures a device is scored by.
struct DeviceFacts {
    int processorCount = 0;
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;

    friend bool operator==(const DeviceFacts&, const DeviceFacts&) = default;
};

// Facts about the device, read on the main thread. The three measures are what the machine reports
// unless overridden, in code (tests) or by $VEMLAK_DEVICE_FACTS ("processors,systemMB,graphicsMB",
// e.g. "4,2000,512"), so that a run decides the same on every machine. Graphics memory is
// the driver's dedicated video memory when the drawing back-end can read it (the
// GL_NVX_gpu_memory_info extension); otherwise, headless and under software rendering,
// it is kFallbackGraphicsMemoryMB.
class SystemInfo {
public:
    static constexpr int kFallbackGraphicsMemoryMB = 1024;
    static constexpr const char* DEVICE_FACTS_ENV = "VEMLAK_DEVICE_FACTS";

    static int processorCount();
    static int systemMemorySize();    // MB
    static int graphicsMemorySize();  // MB
    // The kernel's name and release, e.g. "Linux 6.1.0-18-amd64".
    static std::string operatingSystem();

    // What the machine reports, whatever overrides it.
    static DeviceFacts Measured();
    // The facts in force: the code's override, else the environment's, else the measured.
    static DeviceFacts Current();
    // Replaces the measures until cleared with none.
    static void Override(std::optional<DeviceFacts> facts);
    // Three whole numbers, 0 or more, separated by commas; false leaves `out` alone.
    static bool TryParse(std::string_view text, DeviceFacts& out);

    // Internal: the drawing back-end reports the driver's figure once its context is up.
    static void ReportGraphicsMemory(int megabytes);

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
