/*
 * Answers questions about the machine from system files and the host name, and about graphics from
 * one stored report. Until ReportGraphicsDevice has been called, the graphics getters give their
 * no-device values. Reported holds that state, and the getters test it through HasDevice before
 * reading it.
 */
#include "platform/core/DeviceDescription.h"

#include <unistd.h>

#include <fstream>
#include <optional>

namespace platform {
namespace {

std::optional<GraphicsDeviceFacts>& Reported() {
    static std::optional<GraphicsDeviceFacts> facts;
    return facts;
}

// A file that cannot be opened or is empty yields an empty string, which callers must handle.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool HasDevice() {
    return Reported().has_value();
}

}  // namespace

std::string DeviceDescription::deviceModel() {
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    return product.empty() ? std::string("PC") : product;
}

std::string DeviceDescription::deviceName() {
    char host[256] = {};
    // The array starts zeroed and its last byte is held back, so the name stays terminated even if
    // it is cut short.
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "localhost";
    return host;
}

int DeviceDescription::maxTextureSize() {
    return HasDevice() ? Reported()->maxTextureSize : 0;
}

NPOTSupport DeviceDescription::npotSupport() {
    return HasDevice() ? NPOTSupport::Full : NPOTSupport::None;
}

std::string DeviceDescription::processorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        // For "model name : Example CPU" this skips the blank after the colon and returns "Example
        // CPU". The first such line decides, even when its value is empty.
        auto start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return "Unknown";
}

int DeviceDescription::supportedRenderTargetCount() {
    return HasDevice() ? Reported()->renderTargetCount : 0;
}

bool DeviceDescription::supports3DTextures() {
    return HasDevice();
}

bool DeviceDescription::supportsImageEffects() {
    return HasDevice();
}

bool DeviceDescription::supportsRenderTextures() {
    return HasDevice();
}

std::string DeviceDescription::graphicsDeviceName() {
    return HasDevice() ? Reported()->name : "Null Device";
}

std::string DeviceDescription::graphicsDeviceType() {
    return HasDevice() ? Reported()->type : "Null";
}

std::string DeviceDescription::graphicsDeviceVendor() {
    return HasDevice() ? Reported()->vendor : std::string();
}

std::string DeviceDescription::graphicsDeviceVersion() {
    return HasDevice() ? Reported()->version : "NULL 1.0 [1.0]";
}

int DeviceDescription::graphicsShaderLevel() {
    return HasDevice() ? 33 : 0;
}

// Replaces the whole report, so values from an earlier one do not linger.
void DeviceDescription::ReportGraphicsDevice(GraphicsDeviceFacts facts) {
    Reported() = std::move(facts);
}

const char* ToString(DeviceType type) {
    switch (type) {
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
        // Covers Unknown as well as numbers outside the enum, so the result is never null.
        default:
            return "Unknown";
    }
}

const char* ToString(NPOTSupport support) {
    switch (support) {
        case NPOTSupport::Restricted:
            return "Restricted";
        case NPOTSupport::Full:
            return "Full";
        default:
            return "None";
    }
}

}  // namespace platform
