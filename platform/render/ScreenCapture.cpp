/*
 * Queues screenshot file names in one process-wide list until TakeRequests hands them over in
 * request order and leaves the list empty.
 */
#include "platform/render/ScreenCapture.h"

#include <utility>

namespace platform {
namespace {

std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string filename) {
    Requests().push_back(std::move(filename));
}

std::vector<std::string> ScreenCapture::TakeRequests() {
    return std::exchange(Requests(), {});
}

}  // namespace platform
