/*
 * Pairs a readable health value with a damage call naming the attacker.
 */
#pragma once

class CharacterBase;

// Something that takes damage.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int _pHealth() const = 0;
    virtual void TakeDamage(int damage, CharacterBase* attacker) = 0;
};
