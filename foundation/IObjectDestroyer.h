#pragma once

namespace ZarvikEngine {

// Takes back an object it handed out.
template <typename T>
class IObjectDestroyer {
public:
    virtual ~IObjectDestroyer() = default;
    virtual void DestroyObject(T* obj) = 0;
};

}  // namespace ZarvikEngine
