#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

// A tuft of grass that grows in out of its alpha cutoff, wiggles now and then, and can be
// pulled out. Its collider comes on half way through growing.
class GrassTuft : public platform::Behaviour {
public:
    static constexpr float GROW_RATE = 1.382f;
    static constexpr float SHRINK_RATE = 0.618f;

    bool TWEENING = false;  // a punch runs
    float _targetYOffset = 0.0f;
    float _startYOffset = 0.0f;
    float _tuftAnimTime = 0.0f;
    float _shrinkAnimTime = 0.0f;
    // Designer-set.
    platform::Ref<platform::GameObject> _grassObj;
    platform::Ref<platform::MeshRenderer> _rend;
    platform::Ref<platform::BoxCollider> _box;

    void GrowGrass();
    // One wiggle, then the next in 1 to 4 s; a wiggle that finds a punch running ends the
    // chain.
    void NoticeMe();
    // Pulled: it sinks into the tile under the player and is switched off.
    void ShrinkGrass();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Punch(float height);
    void SetCutoff(float value);
};
