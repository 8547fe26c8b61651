#pragma once

#include "foundation/OnDemandTemplatePool.h"
#include "platform/core/Routine.h"

namespace ZarvikEngine {

// An on-demand pool whose instances last one frame: at the end of every frame all of them
// go back to the pool, so a caller that wants one to stay takes it again each frame.
template <typename PoolType, typename TemplateType>
class DebugRenderTemplatePool : public OnDemandTemplatePool<PoolType, TemplateType> {
public:
    static constexpr const char* LOG_TAG = "[DebugRenderTemplatePool] ";

protected:
    // The return routine starts afresh each time the pool is enabled.
    void OnEnable() override {
        OnDemandTemplatePool<PoolType, TemplateType>::OnEnable();
        this->StartCoroutine(ReturnAtEndOfFrame());
    }

private:
    platform::Routine ReturnAtEndOfFrame() {
        while (this->gameObject()->activeInHierarchy() && this->enabled()) {
            co_await platform::WaitForEndOfFrame{};
            this->DestroyAllInstances();
        }
    }
};

}  // namespace ZarvikEngine
