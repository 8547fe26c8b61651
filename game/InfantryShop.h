#pragma once

#include "game/GlobalDefines.h"
#include "game/SpeechBubble.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

class Tent;
class Tile;

// A shop on a tile that sells soldiers for a resource. Once its tile is open, a player who
// has stood in its trigger for half a second pays up to two units every _purchaseInterval;
// each paid-off cost spawns a soldier for his team, records it and turns the sign.
class InfantryShop : public platform::Behaviour {
public:
    static constexpr float TRIGGER_DELAY = 0.5f;
    static constexpr int MAX_PAYMENT = 2;

    // Designer-set.
    platform::Ref<SpeechBubble> _purchaseBubble;
    GlobalDefines::EInfantryType _infantryType = GlobalDefines::EInfantryType::FOOT_SOLDIER;
    GlobalDefines::EResourceType _purchaseResource = GlobalDefines::EResourceType::WOOD;
    float _purchaseInterval = 0.5f;
    int _costToPurchase = 10;
    platform::Ref<platform::Text> _purchaseAmountText;
    platform::Ref<platform::GameObject> _shopSign;

    float purchaseJuiceAnimSpeed = 0.0f;

    // The Space-key shortcut (a free soldier about every second) is a developer aid: it is
    // honoured only when the build info's DEFINES hold DEVELOPMENT_BUILD.
    static bool IsDeveloperBuild();

    void SetupShop();
    void StartShop(bool duringGameplay);
    bool TryPurchase();
    void SendResource();
    void DelayedCanPurchase() { _canPurchase = true; }
    void UpdatePurchaseProgress();

    int _pPurchaseCost() const { return _purchaseCost; }
    bool _pCanPurchase() const { return _canPurchase; }
    bool _pIsRunning() const { return _started; }
    const platform::Vector3& _pInfantrySpawnPos() const { return _infantrySpawnPos; }

    // Trigger hooks, public so a contact can be handed in directly.
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine Transactions();
    void OnLanded();
    void OnTileUnlocked(bool duringGameplay) { StartShop(duringGameplay); }
    void SetupShopOnInitialised() { SetupShop(); }

    bool _canPurchase = false;
    platform::Ref<Tent> _closestTent;
    platform::Vector3 _infantrySpawnPos;
    platform::Ref<Tile> _tile;
    platform::Vector3 _fromPos;
    int _purchaseCost = 0;
    float _purchaseJuiceAnimTime = 0.0f;
    float _signStartAngle = 0.0f;
    float _signEndAngle = 0.0f;
    // The sign's x and z angles stay as they were when the turn began.
    platform::Vector3 _signBaseEuler;
    // The routine runs once per shop, whatever events arrive.
    bool _started = false;
    bool _subscribedToInit = false;
    bool _subscribedToTile = false;
};
