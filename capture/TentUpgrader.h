#pragma once

#include <string>
#include <vector>

#include "game/GlobalDefines.h"
#include "game/SpeechBubble.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class Tent;

// The pay-in circle beside a tent. While the player stands in it, it takes one resource in
// growing portions and flies each portion from the HUD to the circle; a paid requirement
// captures a neutral tent or raises a captured one a level. The remainder is saved per
// circle place, so each level of a tent has its own key.
class TentUpgrader : public platform::Behaviour {
public:
    static constexpr float START_PURCHASE_SPEED = 0.618f;

    // Designer-set.
    GlobalDefines::EResourceType _upgradeResourceSrc = GlobalDefines::EResourceType::WOOD;
    // Entry 0: the capture of a neutral tent; entry L: from level L to L + 1.
    std::vector<int> _resourceRequiredForLvl;
    platform::Ref<SpeechBubble> _progressBubble;
    platform::Ref<platform::Text> _progressText;
    platform::Ref<platform::Text> _lvlTitleText;
    platform::Ref<platform::Text> _lvlValueText;
    platform::Ref<platform::Slider> _progressSlider;
    platform::Ref<platform::GameObject> _progressFillBar;
    platform::Ref<platform::GameObject> _circle;

    // Run-time. -1 once the tent is at its highest level; below 0 counts as paid.
    int _resourceRequirements = 1;
    float _startPurchaseSpeed = START_PURCHASE_SPEED;
    float _purchaseSpeed = START_PURCHASE_SPEED;
    bool TENT_UPGRADING_IN_PROGRESS = false;

    // "T-{x}_{z}_" + parent tag + "tentupg", from the circle's own place.
    std::string _pSaveKey() const;
    Tent* _pTent() const { return _tent.get(); }
    bool _pInitialised() const { return _initialised; }

    void Setup(Tent* tent, const platform::Vector3& localPosition);
    void Load();
    void Save();
    int GetResRequired(int lvl) const;
    bool MaxLevelReached() const;
    void UpdatePurchaseProgress();
    void TrySpendResourceToUpgradeTent();
    void SendResource();

    // Trigger hooks, public so a contact can be handed in directly.
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanded(bool flown);
    bool CircleShown() const;
    void ShowCircle(bool shown);

    platform::Ref<Tent> _tent;
    platform::Vector3 _fromPos;
    bool _initialised = false;
    bool _subscribedToSave = false;
};
