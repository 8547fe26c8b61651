#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Tent;
class WrappableGroup;

// The game's side of a tent's rope: its tent, its two ends, the wrap group it is wrapping
// and the group nearest the player, and an estimate of its length. It also carries the
// interface that the rope-wrapping package's scripts address a rope through; on this rope
// those members store what they are given and do nothing else.
class WrappableRope : public platform::Behaviour {
public:
    enum class ETexturingMode : int { STRETCH = 0, TILE = 1 };
    using DObjectWrap = platform::Delegate<void(platform::GameObject*)>;

    // Designer-set.
    platform::Ref<platform::GameObject> FrontEnd;
    platform::Ref<platform::GameObject> BackEnd;
    float WrapDistance = 0.618f;
    float Width = 0.5f;
    float ElasticModulus = 1.0f;
    ETexturingMode TexturingMode = ETexturingMode::STRETCH;

    // Set by the tent's rope reset.
    platform::Ref<Tent> _attachedTent;

    // The active group's wrap length; without one, the distance between the ends + 1.
    float GetRopeLength();

    WrappableGroup* _pActiveWrapGroup() const { return _activeWrapGroup.get(); }
    // The group nearest the player, or the active group when there is none.
    WrappableGroup* _pClosestWrapGroup() const;

    // Another group than the active one resets the tent's rope, at most once a second.
    void SetActiveWrapGroup(WrappableGroup* group);
    void ClearActiveWrapGroup();
    void WrapActiveGroup();

    // The package's rope interface.
    platform::GameObject* FrontPiece() const { return _frontPiece.get(); }
    void FrontPiece(platform::GameObject* piece) { _frontPiece = platform::Ref(piece); }
    platform::GameObject* BackPiece() const { return _backPiece.get(); }
    void BackPiece(platform::GameObject* piece) { _backPiece = platform::Ref(piece); }
    // The package's anchoring mode, 0 for none. Switching to another mode that is not 0
    // takes the rope's length as its initial length.
    int AnchoringMode() const { return _anchoringMode; }
    void AnchoringMode(int mode);
    void Add_ObjectWrap(DObjectWrap listener) { _objectWrap.Add(std::move(listener)); }
    void Remove_ObjectWrap(const DObjectWrap& listener) { _objectWrap.Remove(listener); }
    void SetRopeLength(float /*len*/) {}
    void CutRope(float /*length*/, const platform::Vector3& /*dir*/) {}
    void CutRopeNotAnchoring(float /*length*/, const platform::Vector3& /*dir*/) {}

    float _pInitialLength() const { return _initialLength; }
    float _pResetRopeCooldown() const { return _resetRopeCooldown; }
    // A rope that replaces this one takes over the pause between group switches.
    void _pResetRopeCooldown(float seconds) { _resetRopeCooldown = seconds; }

protected:
    void Update() override;

private:
    void UpdateClosesetWrapGroup();

    platform::Ref<platform::GameObject> _frontPiece;
    platform::Ref<platform::GameObject> _backPiece;
    int _anchoringMode = 0;
    platform::Event<platform::GameObject*> _objectWrap;
    platform::Ref<WrappableGroup> _activeWrapGroup;
    float _initialLength = 0.0f;
    float _resetRopeCooldown = 0.0f;
    bool _wrapGroupsFound = false;
    std::vector<platform::Ref<WrappableGroup>> _wrapGroups;
    platform::Ref<WrappableGroup> _closestWrapGroup;
};

template <>
struct platform::EnumTable<WrappableRope::ETexturingMode> {
    using E = WrappableRope::ETexturingMode;
    static constexpr std::array<EnumEntry<E>, 2> entries{
        {{E::STRETCH, "STRETCH"}, {E::TILE, "TILE"}}};
};
