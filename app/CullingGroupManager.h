#pragma once

#include <memory>
#include <vector>

#include "app/InitialisationObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"

// A start-up job that hands the static members of the loaded scenes (objects that never
// move) to a culling group of the main camera: each member is switched off at the job and
// told when its sphere, fixed at the job, comes into view or leaves it. Dynamic members
// register in a set of their own, which is not culled. Members are components; one
// destroyed after the job is skipped.
class CullingGroupManager : public InitialisationObject {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CullingGroupManager] ";

    class IStaticMember {
    public:
        virtual ~IStaticMember() = default;
        virtual platform::Vector3 _pCullingPosition() const = 0;
        virtual float _pCullingRadius() const = 0;
        virtual void OnVisible() = 0;
        virtual void OnInvisible() = 0;
    };

    class IDynamicMember {
    public:
        virtual ~IDynamicMember() = default;
        virtual platform::Bounds _pBounds() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void _pIsVisible(bool value) = 0;
        virtual bool _pWasVisible() const = 0;
        virtual void _pWasVisible(bool value) = 0;
        virtual void RegisterCullingMember() = 0;
        virtual void UnRegisterCullingMember() = 0;
        virtual void OnVisible() = 0;
        virtual void OnInvisible() = 0;
    };

    CullingGroupManager() = default;
    ~CullingGroupManager() override;

    // Members are components; anything else is refused. Adding one twice keeps one entry.
    static void RegisterDynamicCullingMember(IDynamicMember* member);
    static void UnRegisterDynamicCullingMember(IDynamicMember* member);

    // The members of the last job, in scene order, and the registered dynamic members;
    // destroyed ones read as none.
    static const std::vector<platform::Ref<platform::Component>>& _staticMembers();
    static const std::vector<platform::Ref<platform::Component>>& _dynamicMembers();

    platform::CullingGroup* _pGroup() const { return _group.get(); }

protected:
    void OnCreated() override;
    void OnRemoved() override;
    void startInitialising() override;

private:
    void OnStateChanged(platform::CullingGroupEvent event);

    std::unique_ptr<platform::CullingGroup> _group;
    // The main camera at creation; the job takes the one of its own time.
    platform::Ref<platform::Camera> _camera;
};
