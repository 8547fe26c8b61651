#pragma once

namespace platform {

// What a drawing back-end keeps for an asset (buffers, textures). Assets own theirs, so
// it goes with them; headless runs never make one.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace platform
