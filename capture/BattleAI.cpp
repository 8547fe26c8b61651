/*
 * Runs one soldier from its drop-in through battle to its removal. The phases are countdown
 * fields: setting one above zero starts a phase, Update or LateUpdate steps it, and its end starts
 * the next. A killing hit goes through TakeDamage, DeathAnimStart, UpdateDeathLaunch and
 * UpdateSink to AISpawner::Death, which calls back RemoveSelfAndCleanUp. Battle flags, group sizes
 * and the last thrower are shared through AISpawner, so one soldier's hit or landing also changes
 * what the others see.
 */
#include "capture/BattleAI.h"

#include <algorithm>
#include <cmath>

#include "app/CheatController.h"
#include "app/SoundFacade.h"
#include "capture/AISpawner.h"
#include "capture/FakePVPLeaderAI.h"
#include "capture/MovementAI.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/SpeechBubble.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

using platform::Color;
using platform::EaseCurves;
using platform::Random;
using platform::Vector3;

namespace {
// A world height, not an offset: UpdateDropIn blends between this and the y of the spawn position.
constexpr float DROP_IN_HEIGHT = 2.382f;
constexpr float SINK_DEPTH = 2.5f;
// Taken off the sink timer per second. A timer of 1 lasts about 0.52 seconds, one of 0.75 about
// 0.39.
constexpr float SINK_RATE = 1.91f;

void Show(const platform::Ref<platform::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

void BattleAI::SpawnAI(PVPTeamSpawner* site, const Vector3& position, int id, Tent* startTent,
                       bool playSpawnAnim) {
    if (_animator) _animator->speed(1.0f);
    _parentTeamSpawner = platform::Ref(site);
    _id = id;
    if (_navMeshAgent) _navMeshAgent->Warp(position);
    transform()->position(position);
    _at_start_pos = true;
    _startSpawnPos = position;
    // The type carried now decides the stats; a bought type is applied afterwards.
    _damagePerAttack = _infantryType == GlobalDefines::EInfantryType::HORSEBACK ? 2 : 1;
    _maxHealth = _health = _infantryType == GlobalDefines::EInfantryType::ANIMAL ? 3 : 2;
    // The rise uses up this time at twice real speed, so it takes 0.5 seconds with the animation
    // and about 0.06 without. The fall that follows takes 0.25 seconds in both cases.
    _spawnAnimTime = playSpawnAnim ? 1.0f : 0.125f;
    if (playSpawnAnim && _animator) _animator->Play("Spawn", 0, 0.162f);
    gameObject()->SetActive(true);
    if (_navMeshAgent) _navMeshAgent->isStopped(false);
    SetActiveTent(startTent);
    if (_debugSphereRend) _debugSphereRend->enabled(false);
}

// Hides the three bodies first and then shows one, so a soldier can change type more than once. If
// the object for the wanted type is not set, no body is shown. Health and damage are not changed
// here.
void BattleAI::SetInfantryType(GlobalDefines::EInfantryType type, GlobalDefines::ETeamType team) {
    using E = GlobalDefines::EInfantryType;
    _infantryType = type;
    Show(_humanObj, false);
    Show(_animalObj, false);
    Show(_calvaryRiderObj, false);
    const int t = static_cast<int>(team);
    // Shows one outfit by team number: 0 blue, 1 red, 2 yellow. Another number hides all three.
    auto wear = [t](const platform::Ref<platform::GameObject>& blue,
                    const platform::Ref<platform::GameObject>& red,
                    const platform::Ref<platform::GameObject>& yellow) {
        Show(blue, t == 0);
        Show(red, t == 1);
        Show(yellow, t == 2);
    };
    if (type == E::FOOT_SOLDIER && _humanObj) {
        Show(_humanObj, true);
    } else if (type == E::HORSEBACK && _calvaryRiderObj) {
        Show(_calvaryRiderObj, true);
        wear(_calvaryBlueOutfitObj, _calvaryRedOutfitObj, _calvaryYellowOutfitObj);
        _animator = _calvaryAnimator;
        // The movement component keeps its own animator reference, so both must be switched or it
        // would go on driving the hidden body.
        if (_movementAi) _movementAi->_animator = _calvaryAnimator;
    } else if (type == E::ANIMAL && _animalObj) {
        Show(_animalObj, true);
        wear(_animalBlueOutfitObj, _animalRedOutfitObj, _animalYellowOutfitObj);
        _animator = _animalAnimator;
        if (_movementAi) _movementAi->_animator = _animalAnimator;
    }
}

void BattleAI::SetColor(const Color& color) {
    // Stored opaque for the splats and blood, while the body's material gets the colour with its
    // own alpha.
    _color = Color(color.r, color.g, color.b, 1.0f);
    if (auto* body = gameObject()->GetComponentInChildren<platform::Renderer>(true))
        if (platform::Material* material = body->material()) material->color(color);
}

void BattleAI::SetActiveTent(Tent* tent) {
    _activeTent = platform::Ref(tent);
}

float BattleAI::GetRadius() const {
    return _navMeshAgent ? _navMeshAgent->radius() : 0.0f;
}

void BattleAI::SetRadius(float radius) {
    if (_navMeshAgent) _navMeshAgent->radius(radius);
}

// Draws a new value on each call, so a caller that counts down has to keep the result.
float BattleAI::GetAttentionTimer() const {
    return Random::Range(_attentionTimerMin, _attentionTimerMax);
}

void BattleAI::Start() {
    // Every soldier keeps its agent's radius for the resets, animals included.
    if (_navMeshAgent) _baseNavAgentRadius = _navMeshAgent->radius();
    using E = GlobalDefines::EInfantryType;
    // The type has to be set before Start, as it picks the renderer here. An animal gets none, so
    // it returns early, has no main material and shows no hit flash.
    _skinnedMeshRend = _infantryType == E::FOOT_SOLDIER ? _footSoliderRender
                       : _infantryType == E::HORSEBACK  ? _calvarySoliderRender
                                                        : platform::Ref<platform::Renderer>();
    platform::Renderer* body = _skinnedMeshRend.get();
    if (!body) return;
    _mainMaterial = platform::Ref(body->material());
    if (!_mainMaterial) {
        platform::Debug::Log(gameObject()->name() + " MATERIAL = NULL", this);
        return;
    }
    // The colour that a hit flash returns to.
    _baseMainMaterialColor = _mainMaterial->color();
    _mainMaterial->color(_baseMainMaterialColor);
    if (platform::TrailRenderer* trail = _trailRender.get()) {
        const Color& c = _baseMainMaterialColor;
        // Lightens the body colour and leans it toward red. A base of (0.2, 0.4, 0.6) gives a
        // start colour of (0.736, 0.9, 1.1).
        trail->startColor(Color(1.18f * c.r + 0.5f, c.g + 0.5f, c.b + 0.5f, 1.0f));
        trail->endColor(Color(0.82f * c.r + 0.5f, 0.618f * c.g + 0.5f, 0.618f * c.b + 0.5f, 1.0f));
    }
}

void BattleAI::Update() {
    const float dt = platform::Time::deltaTime();
    const auto& anim = GlobalDefines::Anim();
    if (_reloadTime > 0.0f) {
        _reloadTime -= dt;
        if (_reloadTime <= 0.0f && _animator) {
            _animator->SetBool(anim.ANIM_IS_ATTACKING_WITH_GUN, false);
            // After reloading the gun stays raised only while a battle is on.
            _animator->SetBool(anim.ANIM_IS_IDLE_WITH_GUN, AISpawner::PVP_ATTACK());
        }
    }
    if (_celebrateCountdown > 0.0f) {
        _celebrateCountdown -= dt;
        const int soldiers = AISpawner::GetGroupSize();
        if (CheatController::DoCircleCelebration() && soldiers > 0 && _navMeshAgent) {
            // Spreads the soldiers evenly by id and turns them as the countdown falls. With four
            // soldiers id 1 is 90 degrees from id 0, and a radius scale of 1 gives one turn per
            // second. The lower bound of 0.0625 prevents a division by zero and limits the turning
            // to 16 turns per second.
            const float angle = 360.0f / static_cast<float>(soldiers) * static_cast<float>(_id) *
                                    platform::Mathf::Deg2Rad +
                                _celebrateCountdown * platform::Mathf::PI * 2.0f /
                                    std::max(0.0625f, CheatController::GetCelebrationRadiusScale());
            const float speed = CheatController::GetCircleCelebrationSpeed();
            // The point is relative to where the soldier stands now, so it steers him round an
            // oval and is not a fixed place on a ring.
            _navMeshAgent->SetDestination(
                transform()->position() +
                Vector3(3.82f * std::sin(angle) * speed, 0.0f, 6.18f * std::cos(angle) * speed));
        }
        if (_celebrateCountdown <= 0.0f) {
            ForceMoveToPlayer();
            _celebrateCountdown = 0.0f;
            if (_movementAi) _movementAi->_useManualMovement = false;
            BattleAI* target = _attackTarget.get();
            if (_infantryType == GlobalDefines::EInfantryType::ANIMAL && AISpawner::PVP_ATTACK() &&
                target &&
                Vector3::Distance(transform()->position(), target->transform()->position()) <
                    2.0f) {
                _meleeAnimOnReachTarget = false;
                platform::Debug::Log("Celebrate Over Dog:" + _startFormationPoint.ToString(), this);
                // Set after ForceMoveToPlayer, so an animal close to its target in battle ends up
                // heading for its formation point.
                WalkTo(_startFormationPoint);
            }
        }
    }
    if (_meleeAnimOnReachTarget && AISpawner::PVP_ATTACK() &&
        _infantryType == GlobalDefines::EInfantryType::ANIMAL && _movementAi &&
        _movementAi->IsNearDestination()) {
        platform::Debug::Log("_meleeAnimOnReachTarget", this);
        if (_animator) _animator->SetTrigger(anim.ANIM_MELEE_ATTACK);
    }
    UpdateBattleFacing(dt);
    UpdateSplatColours();
    if (_alignRotationWithPlayer) {
        // A team member walks with the rival leader when there is one.
        platform::Transform* leader = FakePVPLeaderAI::GetTransform();
        Player* player = KnownPlayer();
        platform::Transform* heading = _isPartOfPVPFightGroup && leader ? leader
                                       : player                         ? player->transform()
                                                                        : nullptr;
        // Closes a part of the remaining turn, about 5 percent per frame at 60 frames a second.
        // With neither leader nor player the rotation stays as it is.
        if (heading)
            transform()->rotation(platform::Quaternion::Slerp(
                transform()->rotation(), platform::Quaternion::LookRotation(heading->forward()),
                3.0f * dt));
    }
    if (_nextAnimalAttackCooldown > 0.0f)
        _nextAnimalAttackCooldown = std::max(0.0f, _nextAnimalAttackCooldown - dt);
    UpdateSink(dt);
    UpdateHitFlash(dt);
}

// Does nothing until some soldier has thrown, and then acts on soldiers that are in battle or have
// a projectile coming. It turns them to their side's fight direction and chooses whether they step
// forward or back.
void BattleAI::UpdateBattleFacing(float dt) {
    BattleAI* last = AISpawner::NEXT_AI_TO_ATTACK().get();
    if (!AISpawner::PVP_ATTACK() || !last || !(_isInBattle || _hasProjectileIncoming)) return;
    Vector3 facing;
    if (_isPartOfPVPFightGroup) {
        if (PVPTeamSpawner* site = AISpawner::GetActiveTeamSpawner()) facing = site->_pFightDir();
    } else if (Player* player = KnownPlayer()) {
        facing = player->_pFightDir();
    }
    // A zero direction has no heading, so the soldier keeps the one he has.
    if (facing.sqrMagnitude() > 0.0f)
        transform()->rotation(platform::Quaternion::Slerp(
            transform()->rotation(), platform::Quaternion::LookRotation(facing), 3.0f * dt));
    // Only the sign counts in the end. The last thrower and animals step forward, the others back,
    // but a larger side moves forward as a whole: with 5 against 3 a foot soldier's -0.618 becomes
    // 0.618 and he advances. With equal sides he steps back.
    float v = last == this                                            ? 2.75f
              : _infantryType == GlobalDefines::EInfantryType::ANIMAL ? 0.382f
                                                                      : -0.618f;
    PVPTeamSpawner* site = AISpawner::GetActiveTeamSpawner();
    const int own =
        _isPartOfPVPFightGroup ? (site ? site->GetPVPGroupSize() : 0) : AISpawner::GetGroupSize();
    const int other =
        _isPartOfPVPFightGroup ? AISpawner::GetGroupSize() : (site ? site->GetPVPGroupSize() : 0);
    if (own > other) v = std::fabs(v);
    if (_animator) _animator->SetFloat(GlobalDefines::Anim().ANIM_MOVE_SPEED, v > 0 ? 1.0f : -1.0f);
}

void BattleAI::UpdateSplatColours() {
    platform::ParticleSystem* splat = _splatLiquidParticles.get();
    if (!splat || splat->particleCount() == 0) return;
    std::vector<platform::Particle> particles;
    splat->GetParticles(particles);
    for (platform::Particle& p : particles) {
        // The share of life left, 1 at birth and 0 at the end, so a drop starts white and takes on
        // the team colour. At 0.5 it is halfway between. A particle without a lifetime counts as
        // finished, which avoids dividing by zero.
        const float l = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 0.0f;
        p.startColor = Color::Lerp(_color, Color(1.0f, 1.0f, 1.0f, l), l);
    }
    // The loop changed a local list, so it has to be written back.
    splat->SetParticles(particles);
}

void BattleAI::UpdateSink(float dt) {
    if (!(_deathAnimTime > 0.0f)) return;
    // The timer runs from 1 to 0 and q with it, from the death position to 2.5 below. The curve is
    // flat near 1: at 0.5 q is about 0.97 and the body has sunk less than 0.1, then it drops
    // quickly. Starting at 0.75 therefore shows no jump.
    const float q = EaseCurves::OutQuint(_deathAnimTime, 1.0f);
    _deathAnimTime -= SINK_RATE * dt;
    transform()->position(_deathPos * q + (_deathPos + Vector3::down() * SINK_DEPTH) * (1.0f - q));
    if (_deathAnimTime <= 0.0f) {
        _deathAnimTime = 0.0f;
        // The body is 2.5 below its death position by now, so the offset of 2.75 brings the splat
        // back up to just above it.
        MakeTeamColoredSplatFX(transform()->position() + Vector3::up() * 2.75f, 0.618f);
        // Last, because it destroys this object.
        AISpawner::Death(this);
    }
}

// The flash lasts half of _hitTime: 0.382 set by a hit gives about 0.19 seconds, 0.82 set after a
// death launch about 0.41.
void BattleAI::UpdateHitFlash(float dt) {
    platform::Material* material = _mainMaterial.get();
    if (!(_hitTime > 0.0f) || !material) return;
    const float a = 1.0f - EaseCurves::InOutBack(_hitTime, 1.0f);
    // Unclamped, because the curve runs a little outside 0 to 1 at both ends and the overshoot is
    // meant to reach the colour.
    material->color(Color::LerpUnclamped(Color::white(), _baseMainMaterialColor, a));
    _hitTime -= 2.0f * dt;
    if (_hitTime <= 0.0f) {
        // The last blended colour need not be the exact base, so it is put back here.
        material->color(_baseMainMaterialColor);
        _hitTime = 0.0f;
    }
}

void BattleAI::LateUpdate() {
    const float dt = platform::Time::deltaTime();
    if (_removeOnceOffScreen) {
        _removeOffsetScreenTimeout += dt;
        // The time limit removes a soldier that stays in view, for example because its way is
        // blocked. Without a main camera nothing counts as visible and it goes at once.
        if (!IsTransformVisible(transform()) || _removeOffsetScreenTimeout > 2.25f) {
            _removeOffsetScreenTimeout = 0.0f;
            _removeOnceOffScreen = false;
            AISpawner::Death(this);
            return;
        }
    }
    UpdateDeathLaunch(dt);
    UpdateDropIn(dt);
    // Searches each frame until a player exists, then sets the group target from the following
    // frame on. PVPStarted clears that target, so this also fills it again during a battle.
    if (!_humanPlayer) {
        _humanPlayer = platform::Ref(platform::World::Current().FindObjectOfType<Player>());
    } else if (!_groupTargetTransform) {
        SetGroupTargetPlayer();
    }
}

// Throws the body backward along its own heading, kept level by dropping y. The timer falls from
// the launch time to 0; from 1 this takes one second in peace and about 0.62 in battle, where the
// throw is also shorter.
void BattleAI::UpdateDeathLaunch(float dt) {
    if (!(_startDeathAnimTime > 0.0f)) return;
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    _impactDir = forward;
    float& t = _startDeathAnimTime;
    if (_animator) _animator->speed(t * t * 0.18f + 0.91f);
    const bool battle = AISpawner::PVP_ATTACK();
    t -= battle ? 1.618f * dt : dt;
    const float k = battle ? 0.618f : 1.0f;
    // Fast at first: halfway through, at t = 0.5, the body has covered about 97 percent of the
    // distance.
    const float q = EaseCurves::OutQuint(1.0f - t, 1.0f);
    transform()->position((_deathPos - _impactDir * _impactAmount * k) * q +
                          _deathPos * (1.0f - q));
    if (_followerColoredBlood)
        _followerColoredBlood->transform()->position(transform()->position());
    if (t <= 0.0f) {
        // The sink starts from where the throw ended; with the old position the body would jump
        // back.
        _deathPos = transform()->position();
        if (_animator) _animator->speed(1.0f);
        if (battle) {
            _deathAnimTime = 1.0f;
            _hitTime = 0.82f;
            EndAttackInProgress();
        } else {
            _deathAnimTime = 0.75f;
        }
        _startDeathAnimTime = 0.0f;
    }
}

// Two phases share _spawnAnimTime: up from the ground to the drop height, then down again. When
// the first ends it refills the timer to 1 and sets the flag that leads to the second. Only y is
// written, so sideways movement in the meantime is kept.
void BattleAI::UpdateDropIn(float dt) {
    if (!(_spawnAnimTime > 0.0f)) return;
    const float ground = _startSpawnPos.y;
    Vector3 p = transform()->position();
    if (!_hasFinishedSpawnInTransition) {
        _spawnAnimTime -= 2.0f * dt;
        const float e = EaseCurves::OutExpo(1.0f - std::max(0.0f, _spawnAnimTime), 1.0f);
        p.y = DROP_IN_HEIGHT * e + (1.0f - e) * ground;
        transform()->position(p);
        if (_spawnAnimTime <= 0.0f) {
            _spawnAnimTime = 1.0f;
            _hasFinishedSpawnInTransition = true;
        }
        return;
    }
    _spawnAnimTime -= 4.0f * dt;
    // Limiting the time at zero makes the last step reach exactly 1, so the soldier lands on the
    // spawn height even after a long frame.
    const float a = EaseCurves::InQuad(1.0f - std::max(0.0f, _spawnAnimTime), 1.0f);
    p.y = DROP_IN_HEIGHT * (1.0f - a) + a * ground;
    transform()->position(p);
    if (_spawnAnimTime <= 0.0f) {
        _spawnAnimTime = 0.0f;
        _spawned = true;
        AISpawner::BUSY_SPAWNING() = false;
        if (_navMeshAgent) _navMeshAgent->isStopped(false);
        // Brain starts after landing, so the soldier makes no decisions in the air.
        StartCoroutine(Brain());
        if (!_isPartOfPVPFightGroup) ForceMoveToPlayer();
    }
}

// Health stays between 0 and the maximum, and hits on a dead soldier are ignored. The shared
// attack flag is released before the death branch, so a killing hit frees it as well.
void BattleAI::TakeDamage(int amount) {
    if (_isDead) return;
    _health = std::clamp(_health - amount, 0, _maxHealth);
    EndAttackInProgress();
    _hasProjectileIncoming = false;
    if (_health == 0) {
        MakeTeamColoredSplatFX(transform()->position() + Vector3::up() * 3.5f, 1.0f);
        DeathAnimStart(1.0f);
        return;
    }
    PlayHitSound();
    _hitTime = 0.382f;
    // Played when at least 2 health is left. An animal going from 3 to 2 plays it; a foot soldier
    // going from 2 to 1 just flashes and makes a sound.
    if (_health >= 2 && _animator) _animator->SetTrigger(GlobalDefines::Anim().ANIM_TAKE_DAMAGE);
}

void BattleAI::PlayHitSound() {
    if (SoundFacade* sound = SoundFacade::_pInstance())
        sound->PlayOneShotSFX(Random::value() < 0.618f ? "HitGenericHigh" : "HitGenericLow",
                              transform());
}

void BattleAI::Die() {
    if (!_isDead) DeathAnimStart(1.0f);
}

// Starts the launch and stops the agent and the coroutines, so no earlier order moves the body any
// more. Once the body is sinking a further call changes nothing but _isDead, while a call during
// the launch starts it again; Die tests _isDead to prevent that.
void BattleAI::DeathAnimStart(float launchTime) {
    _isDead = true;
    if (_deathAnimTime > 0.0f) return;
    if (_animator) _animator->SetTrigger(GlobalDefines::Anim().ANIM_DIE);
    if (_navMeshAgent) _navMeshAgent->isStopped(true);
    StopAllCoroutines();
    _startDeathAnimTime = launchTime;
    // Between 1 and 3, most often near 2, as it adds two random values.
    _impactAmount = 1.0f + Random::value() + Random::value();
    _deathPos = transform()->position() - _fightLookDir;
    if (platform::GameObject* blood = _followerColoredBlood.get()) {
        blood->transform()->LookAt(blood->transform()->position() + Vector3::up());
        if (auto* particles = blood->GetComponentInChildren<platform::ParticleSystem>(true))
            particles->_startColor = _color * 0.7f;
        platform::Object::Destroy(blood, 5.0f);
    }
}

void BattleAI::MakeTeamColoredSplatFX(const Vector3& position, float scale) {
    platform::GameObject* prefab = takeDamageSplatFXTemplate.get();
    if (!prefab) return;
    platform::GameObject* splat =
        platform::Instantiate(prefab, position, platform::Quaternion::identity());
    platform::Object::Destroy(splat, 2.5f);
    // Gives 0.618 to 1.618 times the scale, mostly near the middle because two random values are
    // averaged.
    const float size = ((Random::value() + Random::value()) * 0.5f + 0.618f) * scale;
    splat->transform()->localScale(Vector3::one() * size);
    if (platform::Transform* child = splat->transform()->Find("Particle System"))
        if (auto* liquid = child->gameObject()->GetComponent<platform::ParticleSystem>()) {
            // Holds the newest splat, so an older one that is still showing is no longer
            // recoloured by UpdateSplatColours.
            _splatLiquidParticles = platform::Ref(liquid);
            liquid->_startColor = _color;
            liquid->_startSize = size;
        }
    // Found by name, so the prefab's children must be called this; a missing one is skipped. The
    // puddle is put at a fixed world height, whatever height the splat has.
    if (platform::Transform* puddle = splat->transform()->Find("Puddle")) {
        if (auto* particles = puddle->gameObject()->GetComponent<platform::ParticleSystem>())
            particles->_startColor = _color;
        Vector3 p = puddle->position();
        p.y = 0.25f;
        puddle->position(p);
        puddle->LookAt(p + Vector3::up());
    }
}

// Reached through AISpawner::Death, which does the counting and takes the soldier off the list
// first. A direct call would skip the count.
void BattleAI::RemoveSelfAndCleanUp() {
    _isDead = true;
    StopAllCoroutines();
    platform::Object::Destroy(gameObject());
}

void BattleAI::Celebrate(float seconds) {
    // A second call during a cheer neither restarts nor lengthens it.
    if (IsCelebrating()) return;
    _celebrateCountdown = seconds;
    if (_animator) _animator->SetTrigger(GlobalDefines::Anim().ANIM_CHEER_ONE_HAND);
}

void BattleAI::ResetAfterPVP(bool won) {
    platform::Debug::Log("ResetAfterPVP:" + gameObject()->name(), this);
    _ready_to_fight = _attemptingToAttack = _preparing_to_fight = false;
    _hasValidRoamAreaDest = _hasValidTargetFollowDest = _knowsGroupTargetLocation = false;
    _hasAttacked = _isRoaming = _isIdleRoaming = _isWalkingToTarget = false;
    _isFindingGroupTarget = false;
    // Ends Brain as well as other running routines, so after a battle the soldier waits for the
    // next move order, which DelayedMoveToPlayer gives.
    StopAllCoroutines();
    _nearestEnemy = {};
    _nearestPlayerPVPEnemy = {};
    // Undoes the radius of 1 that PVPStarted sets, using the value Start recorded.
    SetRadius(_baseNavAgentRadius);
    if (_movementAi) _movementAi->_useManualMovement = false;
    if (_animator) {
        _animator->speed(1.0f);
        _animator->SetBool(GlobalDefines::Anim().ANIM_IS_IDLE_WITH_GUN, false);
    }
    Show(_gunInHand, false);
    _health = _maxHealth;
    if (won) Celebrate(3.0f);
}

void BattleAI::ResetPVPAIAfterBattle() {
    _ready_to_fight = _isInBattle = _hasProjectileIncoming = false;
    if (_movementAi) _movementAi->_useManualMovement = false;
    if (_animator) {
        _animator->speed(1.0f);
        _animator->SetBool(GlobalDefines::Anim().ANIM_IS_IDLE_WITH_GUN, false);
    }
    // Sends a team member back to its spawn position. The flags change only if the movement
    // accepts the destination; clearing _removeOnceOffScreen then keeps LateUpdate from removing
    // it on the way.
    if (_movementAi && _movementAi->SetDestination(_startSpawnPos)) {
        _removeOnceOffScreen = _preparing_to_fight = _ready_to_fight = false;
        _at_start_pos = true;
    }
}

void BattleAI::PVPStarted() {
    _nearestEnemy = {};
    _groupTargetTransform = {};
    SetRadius(1.0f);
}

void BattleAI::ResetAnimationToIdle() {
    if (!_animator) return;
    _animator->speed(1.0f);
    _animator->Play("Idle");
}

void BattleAI::EndAttackInProgress() {
    platform::Debug::Log("Damage EndAttackInProgress", this);
    AISpawner::ATTACK_IN_PROGRESS() = false;
}

void BattleAI::FaceTargetPos(const Vector3& position) {
    const Vector3 to = position - transform()->position();
    if (to.sqrMagnitude() > 0.0f) transform()->rotation(platform::Quaternion::LookRotation(to));
}

// Takes one turning step and reports whether the heading is reached, so it is called each frame
// until true. At 60 frames a second a step closes about 13 percent: from (0, 0, 1) toward (1, 0,
// 0) the first gives (0.13, 0, 0.87). The direction should have length 1, or the difference does
// not fall below 0.05.
bool BattleAI::LookAtDir(const Vector3& direction) {
    Vector3 forward = transform()->forward();
    forward = forward +
              (direction - forward) * platform::Mathf::Clamp01(8.0f * platform::Time::deltaTime());
    if (std::fabs(forward.x - direction.x) + std::fabs(forward.z - direction.z) < 0.05f) {
        if (direction.sqrMagnitude() > 0.0f)
            transform()->rotation(platform::Quaternion::LookRotation(direction));
        return true;
    }
    if (forward.sqrMagnitude() > 0.0f)
        transform()->rotation(platform::Quaternion::LookRotation(forward));
    return false;
}

bool BattleAI::IsTransformVisible(const platform::Transform* target) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !target) return false;
    const Vector3 v = camera->WorldToViewportPoint(target->position());
    // The z test rejects points behind the camera, which can also project into the 0 to 1 range.
    // Only the one point is tested, not the size of the body or what stands before it.
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
}

Vector3 BattleAI::RandomNavmeshLocation(float radius) const {
    const Vector3 probe = transform()->position() + Random::insideUnitSphere() * radius;
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(probe, hit, radius, 1)) return hit.position;
    // A miss gives the world origin and no sign of failure.
    return Vector3::zero();
}

void BattleAI::MoveOffScreenAfterPVP() {
    Vector3 point;
    for (int a = 10; a >= 1; --a) {
        // Ten tries with a shrinking radius: 70, 63 and so on down to 28 for the last four. The
        // first point that is out of view and more than 21 from the player wins; if none is, the
        // last one is used.
        point = RandomNavmeshLocation(static_cast<float>(std::max(4, a)) * 7.0f);
        if (_searchTransform) _searchTransform->position(point);
        Player* player = KnownPlayer();
        const bool farFromPlayer =
            !player || Vector3::Distance(point, player->transform()->position()) > 21.0f;
        if (_searchTransform && !IsTransformVisible(_searchTransform.get()) && farFromPlayer) break;
    }
    // Stopped before walking, so that no running routine sends the soldier elsewhere.
    StopAllCoroutines();
    WalkTo(point);
    _removeOnceOffScreen = true;
}

platform::Routine BattleAI::EmojiPositive() {
    if (_hideEmoji || _happyEmoji.empty() || !_speechBubble) co_return;
    if (Random::value() > _emojiChance) co_return;
    _speechBubble->ShowSprite(
        _happyEmoji[Random::Range(0, static_cast<int>(_happyEmoji.size()))].get());
    co_await platform::WaitForSeconds{1.0f};
    // Tested again because the bubble may have been destroyed during the wait.
    if (_speechBubble) _speechBubble->Hide();
}

platform::Routine BattleAI::EmojiRoam() {
    if (_hideEmoji || _roamingEmoji.empty() || !_speechBubble) co_return;
    // A chance of 0.3 lets about three calls in ten through.
    if (Random::value() > _emojiChance) co_return;
    _speechBubble->ShowSprite(
        _roamingEmoji[Random::Range(0, static_cast<int>(_roamingEmoji.size()))].get());
    co_await platform::WaitForSeconds{1.0f};
    if (_speechBubble) _speechBubble->Hide();
}

// Drops the result of SetDestination; ResetPVPAIAfterBattle calls it directly because it depends
// on that result.
void BattleAI::WalkTo(const Vector3& point) {
    if (_movementAi) _movementAi->SetDestination(point);
}

// The _infantryType registered here is the value a template carries into SpawnAI, where it decides
// health and damage.
VEMLAK_REGISTER_TYPE(BattleAI, "BattleAI", "BattleAI") {
    using T = BattleAI;
    type.Base<platform::Behaviour>()
        .Field("takeDamageSplatFXTemplate", &T::takeDamageSplatFXTemplate)
        .Field("_humanObj", &T::_humanObj)
        .Field("_animalObj", &T::_animalObj)
        .Field("_calvaryRiderObj", &T::_calvaryRiderObj)
        .Field("_calvaryAnimator", &T::_calvaryAnimator)
        .Field("_calvaryBlueOutfitObj", &T::_calvaryBlueOutfitObj)
        .Field("_calvaryRedOutfitObj", &T::_calvaryRedOutfitObj)
        .Field("_calvaryYellowOutfitObj", &T::_calvaryYellowOutfitObj)
        .Field("_animalAnimator", &T::_animalAnimator)
        .Field("_animalBlueOutfitObj", &T::_animalBlueOutfitObj)
        .Field("_animalRedOutfitObj", &T::_animalRedOutfitObj)
        .Field("_animalYellowOutfitObj", &T::_animalYellowOutfitObj)
        .Field("_footSoliderRender", &T::_footSoliderRender)
        .Field("_calvarySoliderRender", &T::_calvarySoliderRender)
        .Field("_movementAi", &T::_movementAi)
        .Field("_attentionTimerMin", &T::_attentionTimerMin)
        .Field("_attentionTimerMax", &T::_attentionTimerMax)
        .Field("_speechBubble", &T::_speechBubble)
        .Field("_emojiChance", &T::_emojiChance)
        .Field("_navMeshAgent", &T::_navMeshAgent)
        .Field("_debugSphereRend", &T::_debugSphereRend)
        .Field("_animator", &T::_animator)
        .Field("_searchTransform", &T::_searchTransform)
        .Field("_rockObj", &T::_rockObj)
        .Field("_gunInHand", &T::_gunInHand)
        .Field("_trailRender", &T::_trailRender)
        .Field("_followerColoredBlood", &T::_followerColoredBlood)
        .Field("_infantryType", &T::_infantryType)
        .Field("_hideEmoji", &T::_hideEmoji)
        .Field("_crowdSpreadFrac", &T::_crowdSpreadFrac)
        .Field("_teamLeaderName", &T::_teamLeaderName);
}
