#pragma once

#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

// One pooled HUD slot: a resource's icon and the count held.
class ResourceSlot : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourceSlot] ";

    // Designer-set.
    platform::Ref<platform::Image> _img;
    platform::Ref<platform::Text> _amountText;

    // The slot's world position, which on the HUD's screen canvas is a screen point.
    platform::Vector3 _pPosition() const;
    platform::RectTransform* _pRect() const { return _rect.get(); }

    // The icon only when the image is set.
    void Setup(platform::Sprite* icon, int amount);
    void Refresh(int amount);

    void OnInstantiated(TemplatePool* pool) override;
    void OnAllocatedFromPool() override {}
    void OnReturnToPool() override {}

private:
    platform::Ref<platform::RectTransform> _rect;
};
