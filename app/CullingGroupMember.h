#pragma once

#include <vector>

#include "app/CullingGroupManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

// The stock static culling member: switches the renderers of its object and its active
// descendants (taken on creation) on and off. Its sphere is around its object's position.
class CullingGroupMember : public platform::Behaviour, public CullingGroupManager::IStaticMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CullingGroupMember] ";

    CullingGroupMember() = default;

    float _cullingRadius = 10.0f;

    platform::Vector3 _pCullingPosition() const override;
    float _pCullingRadius() const override { return _cullingRadius; }
    void OnVisible() override;
    void OnInvisible() override;

    const std::vector<platform::Ref<platform::Renderer>>& _pRenderers() const { return _renderers; }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::Renderer>> _renderers;
};
