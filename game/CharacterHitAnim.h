/*
 * Holds the settings and running state of a hit reaction that moves a character. OnImpact is the
 * public entry, while Awake, OnGUI and LateUpdate are called by the platform. The controller,
 * animator and nav agent each have a _hasFound flag beside their reference. The four settings that
 * shape an impact are gathered by Choice() into one value, which can be compared with _lastChoice
 * in a single test.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"

// A designer's hit-reaction tool: it lists the animator's parameters in the GUI pass, and
// on an impact plays a chosen animator flag and moves the character through a procedural
// jump or push-back, with dust effects and a camera shake.
class CharacterHitAnim : public platform::Behaviour {
public:
    enum class HitType : std::int32_t { JUMP_UP = 0, JUMP_UP_RECOIL = 1, PUSH_BACK = 2 };

    platform::Ref<platform::CharacterController> _characterController;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavMeshAgent> _navAgent;
    bool _hasFoundAnimator = false;
    bool _hasFoundCharacterController = false;
    bool _hasFoundNavMeshAgent = false;
    platform::Ref<platform::GameObject> _coloredDust;
    std::vector<std::string> _paramsBool;
    std::vector<std::string> _paramsFloat;
    std::vector<std::string> _paramsInt;
    HitType _hitType = HitType::JUMP_UP;
    float _movementScale = 1.0f;
    int _selectedIndex = 0;
    std::string _impactAnimName;
    float _takeDamageAnimTime = 0.0f;
    platform::Vector3 _baseImpactPos;
    float _pushBackAnimTime = 0.0f;
    platform::Vector3 _impactDir;
    platform::Vector3 _endImpactPos;

    void OnImpact();

protected:
    void Awake() override;
    void OnGUI() override;
    void LateUpdate() override;

private:
    // A copy of the four designer settings. The defaulted == compares member by member, so the
    // scale must match exactly and the name by content; a setting added here must also be added to
    // Choice(), in the same order.
    struct DesignerChoice {
        HitType hitType;
        float movementScale;
        int selectedIndex;
        std::string impactAnimName;
        bool operator==(const DesignerChoice&) const = default;
    };
    DesignerChoice Choice() const {
        return {_hitType, _movementScale, _selectedIndex, _impactAnimName};
    }
    void ListParameters();
    void EndMove();

    // Starts value-initialised with a scale of 0, while the component itself starts at 1.0, so it
    // describes no real choice until one is stored.
    DesignerChoice _lastChoice{};
    bool _hasChoice = false;
};

// Stands after the class because it names the nested enum. The array size is fixed at 3, so a new
// HitType needs both a new entry and a larger size.
template <>
struct platform::EnumTable<CharacterHitAnim::HitType> {
    using E = CharacterHitAnim::HitType;
    static constexpr std::array<EnumEntry<E>, 3> entries{{{E::JUMP_UP, "JUMP_UP"},
                                                          {E::JUMP_UP_RECOIL, "JUMP_UP_RECOIL"},
                                                          {E::PUSH_BACK, "PUSH_BACK"}}};
};
