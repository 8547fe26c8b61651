#pragma once

#include <string>

namespace platform {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class NPOTSupport { None = 0, Restricted = 1, Full = 2 };

// What the drawing back-end found when its context came up.
struct GraphicsDeviceFacts {
    std::string name;     // GL_RENDERER
    std::string vendor;   // GL_VENDOR
    std::string version;  // "OpenGL 3.3 (" GL_VERSION ")"
    std::string type;     // "OpenGLCore"
    int maxTextureSize = 0;
    int renderTargetCount = 0;
};

// The device and graphics facts that the developer pages show, beside SystemInfo's three
// measures. Headless runs have no graphics device: its name is "Null Device", its type
// "Null" and its sizes 0. The desktop has no sensors, location service or vibration.
class DeviceDescription {
public:
    static std::string deviceModel();  // the machine's product name, else "PC"
    static std::string deviceName();   // the host name
    static DeviceType deviceType() { return DeviceType::Desktop; }
    static int maxTextureSize();
    static NPOTSupport npotSupport();
    static std::string processorType();  // the CPU's model name
    static int supportedRenderTargetCount();
    static bool supports3DTextures();
    static bool supportsAccelerometer() { return false; }
    static bool supportsComputeShaders() { return false; }
    static bool supportsGyroscope() { return false; }
    static bool supportsImageEffects();
    static bool supportsLocationService() { return false; }
    static bool supportsRenderTextures();
    static bool supportsRenderToCubemap() { return false; }
    static bool supportsShadows() { return false; }
    static bool supportsSparseTextures() { return false; }
    static bool supportsVibration() { return false; }
    static int graphicsDeviceID() { return 0; }
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceType();
    static std::string graphicsDeviceVendor();
    static int graphicsDeviceVendorID() { return 0; }
    static std::string graphicsDeviceVersion();
    static bool graphicsMultiThreaded() { return false; }
    static int graphicsShaderLevel();

    // Internal: the drawing back-end reports its device once the context is up.
    static void ReportGraphicsDevice(GraphicsDeviceFacts facts);
};

const char* ToString(DeviceType type);
const char* ToString(NPOTSupport support);

}  // namespace platform
