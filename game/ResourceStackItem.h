#pragma once

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

class ReactShock;

// One visible resource item, carried in the player's stack or held by a tent. Its stack
// height is the mesh's height times 0.82, so stacked items overlap a little.
class ResourceStackItem : public platform::Behaviour {
public:
    // Designer-set.
    GlobalDefines::EResourceType _itemVisualType = GlobalDefines::EResourceType::NUM_RESOURCES;
    platform::Ref<ReactShock> _consumeReact;

    bool TWEENING = false;

    GlobalDefines::EResourceType _pVisualType() const { return _itemVisualType; }
    void _pVisualType(GlobalDefines::EResourceType value) { _itemVisualType = value; }
    bool _pHasBeenStacked() const { return _hasBeenStacked; }

    // 1 before the first frame or without a mesh renderer.
    float GetStackHeight() const;
    float GetWidth() const;
    float GetHeight() const;
    void OnStacked();
    void OnConsumed();
    void Initialise();

protected:
    void Start() override { Initialise(); }
    void OnTriggerEnter(platform::Collider* other) override;

private:
    bool _hasBeenStacked = false;
    bool _isInitialised = false;
    platform::Ref<platform::MeshRenderer> _activeMeshRend;
};
