/*
 * Describes the team asset and its nested composition entries to the platform by field name and
 * member pointer, so that it can reach their members by name.
 */
#include "capture/FakePlayerData.h"

#include "platform/core/TypeRegistry.h"

namespace PVP {

const platform::FieldRecord<FakePlayerData::GroupComposition>&
FakePlayerData::GroupComposition::RecordFields() {
    // Built once, on the first call, so it does not rely on the start-up order of other static
    // objects.
    static const auto fields = platform::FieldRecord<GroupComposition>()
                                   .Field("_type", &GroupComposition::_type)
                                   .Field("_amount", &GroupComposition::_amount);
    return fields;
}

}  // namespace PVP

VEMLAK_REGISTER_TYPE(PVP::FakePlayerData, "FakePlayerData", "PVP.FakePlayerData") {
    using T = PVP::FakePlayerData;
    type.Base<platform::DataAsset>()
        .Field("playerColor", &T::playerColor)
        .Field("_FollowerGroupComposition", &T::_FollowerGroupComposition)
        .Field("playerName", &T::playerName);
}
