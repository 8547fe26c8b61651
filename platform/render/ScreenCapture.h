#pragma once

#include <string>
#include <vector>

namespace platform {

// Screenshots of the frame as drawn (scene and GUI), written as PNG after the frame that
// asked. Headless runs draw nothing, so a request there is dropped with a warning.
class ScreenCapture {
public:
    static void CaptureScreenshot(std::string filename);
    // Internal: the back-end takes the requests of the frame.
    static std::vector<std::string> TakeRequests();
};

}  // namespace platform
