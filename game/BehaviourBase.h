#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Boxed.h"
#include "platform/core/EnumTable.h"

class CharacterBase;

// One behaviour of a character, owned by it. Begun by its id; while running it may take a
// per-frame update from the update dispatcher, and it reports its start, finish and abort
// back to the character.
class BehaviourBase {
public:
    enum class EBehaviour : std::int32_t {
        NONE = 0,
        PLAYER_MOVE_ON_WORLD = 1,
        PLAYER_WAIT_FOR_EAGLE = 2,
        TAKE_DAMAGE = 3,
        PREY_MOVE_ON_WILDERNESS = 4,
        PREY_GRABBED_BY_EAGLE = 5,
        CUSTOMER_MOVE_ON_ANIMAL_WORLD = 6
    };

    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourBase] ";

    virtual ~BehaviourBase() = default;

    virtual EBehaviour _pBehaviour() const { return _behaviourId; }
    virtual void _pBehaviour(EBehaviour value) { _behaviourId = value; }
    virtual void Initialise(CharacterBase* character, bool requiresUpdate);
    // Registers the most derived OnUpdate when the behaviour wants updates.
    virtual void Begin(const std::vector<platform::Boxed>& parameters);
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void Finish();
    virtual void Abort();

protected:
    CharacterBase* _character = nullptr;
    bool _requiresUpdate = false;
    std::vector<platform::Boxed> _parameters;

private:
    EBehaviour _behaviourId = EBehaviour::NONE;
};

template <>
struct platform::EnumTable<BehaviourBase::EBehaviour> {
    using E = BehaviourBase::EBehaviour;
    static constexpr std::array<EnumEntry<E>, 7> entries{
        {{E::NONE, "NONE"},
         {E::PLAYER_MOVE_ON_WORLD, "PLAYER_MOVE_ON_WORLD"},
         {E::PLAYER_WAIT_FOR_EAGLE, "PLAYER_WAIT_FOR_EAGLE"},
         {E::TAKE_DAMAGE, "TAKE_DAMAGE"},
         {E::PREY_MOVE_ON_WILDERNESS, "PREY_MOVE_ON_WILDERNESS"},
         {E::PREY_GRABBED_BY_EAGLE, "PREY_GRABBED_BY_EAGLE"},
         {E::CUSTOMER_MOVE_ON_ANIMAL_WORLD, "CUSTOMER_MOVE_ON_ANIMAL_WORLD"}}};
};
