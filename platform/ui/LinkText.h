#pragma once

#include <string>

#include "platform/math/Vector2.h"

namespace platform {

class Camera;

// A text component whose text holds links, as the text package marks them: it tells which
// link lies under a screen point and what that link's id is. Implemented by the text
// component on the object.
class ILinkText {
public:
    virtual ~ILinkText() = default;
    // The index of the link under the screen point (pixels from the bottom left), seen
    // through the camera (none for a screen-space overlay), or -1.
    virtual int FindIntersectingLink(Vector2 screenPosition, Camera* camera) const = 0;
    // The id text of the link at the index.
    virtual std::string GetLinkId(int linkIndex) const = 0;
};

}  // namespace platform
