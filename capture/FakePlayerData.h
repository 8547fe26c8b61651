#pragma once

#include <string>
#include <vector>

#include "game/GlobalDefines.h"
#include "platform/core/Assets.h"
#include "platform/core/FieldRecord.h"
#include "platform/math/Color.h"

namespace PVP {

// One computer team: its colour, its members entry by entry, and its leader's name.
class FakePlayerData : public platform::DataAsset {
public:
    struct GroupComposition {
        // Not read: every member is a foot soldier in team colour.
        GlobalDefines::EInfantryType _type = GlobalDefines::EInfantryType::FOOT_SOLDIER;
        int _amount = 1;
        static const platform::FieldRecord<GroupComposition>& RecordFields();
    };

    platform::Color playerColor = platform::Color::white();
    std::vector<GroupComposition> _FollowerGroupComposition;
    std::string playerName;
};

}  // namespace PVP
