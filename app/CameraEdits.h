#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Follow offsets per camera state, set in the editor: entry i belongs to state id i.
class CameraEdits : public platform::Behaviour {
public:
    CameraEdits() = default;

    std::vector<platform::Vector3> _camFollowOffsetForState;
};
