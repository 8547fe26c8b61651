#pragma once

#include "platform/core/Assets.h"

namespace ZarvikEngine {

// A data asset that wraps one serialized value. A concrete asset registers the value as
// its field: type.Field("_data", MyAsset::DataMember()).
template <typename T>
class SerializableWrapper : public platform::DataAsset {
public:
    const T& _pData() const { return _data; }

    using DataMemberPtr = T SerializableWrapper::*;
    static constexpr DataMemberPtr DataMember() { return &SerializableWrapper::_data; }

protected:
    SerializableWrapper() = default;

    T _data{};
};

}  // namespace ZarvikEngine
