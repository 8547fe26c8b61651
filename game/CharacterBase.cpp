/*
 * Runs a character's behaviours and wraps its agent, animator and effects in calls that do nothing
 * when the part is absent. TryStartBehaviour ends the current behaviour and begins another; the
 * behaviour reports back through OnBehaviourFinish or OnAbortBehaviour, and that report is what
 * clears `_currentBehaviour`. CacheComponents has to run first, since the agent and animator calls
 * work on the references it fills.
 */
#include "game/CharacterBase.h"

#include "game/Tile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using platform::Ref;
using platform::Vector3;

CharacterBase::~CharacterBase() {
    // A character freed without its destruction hook (never woken) still leaves the
    // dispatcher.
    if (_currentBehaviour) {
        // The pointer is cleared before Finish, and `_behaviours` still owns the object here
        // because members are destroyed after this body. Finish reports to this class's own
        // OnBehaviourFinish, as overrides in derived classes can no longer be reached from a base
        // destructor.
        BehaviourBase* running = _currentBehaviour;
        _currentBehaviour = nullptr;
        running->Finish();
    }
}

void CharacterBase::CacheComponents() {
    _path = std::make_unique<platform::NavMeshPath>();
    _navMeshAgent = Ref<platform::NavMeshAgent>(GetComponent<platform::NavMeshAgent>());
    _animator = Ref<platform::Animator>(GetComponentInChildren<platform::Animator>(true));
    _render = Ref<platform::MeshRenderer>(GetComponentInChildren<platform::MeshRenderer>(true));
    _transform = Ref<platform::Transform>(transform());
    // Comes after the agent is cached, as the call does nothing without it. The agent thus starts
    // off, and the first switch-on warps it to where the character stands.
    ToggleNavAgent(false);
}

void CharacterBase::OnDestroy() {
    FinishCurrentBehaviour();
}

Vector3 CharacterBase::_pPosition() const {
    // The cached transform is empty until CacheComponents has run; until then the lookup goes
    // through the component.
    return _transform ? _transform->position() : transform()->position();
}

Vector3 CharacterBase::_pLocalPosition() const {
    return _transform ? _transform->localPosition() : transform()->localPosition();
}

void CharacterBase::TakeDamage(int damage, CharacterBase* /*attacker*/) {
    // Health drops before the event, so listeners read the new value: 3 health less 5 damage gives
    // -2, which counts as dead. Kill is not called from here.
    _currentHealth -= damage;
    if (_takeDamagePfx) _takeDamagePfx->Play();
    _OnTakeDamage.Invoke();
}

bool CharacterBase::TryStartBehaviour(BehaviourBase::EBehaviour behaviour,
                                      const std::vector<platform::Boxed>& parameters) {
    // Finish is expected to null `_currentBehaviour` by way of OnBehaviourFinish; the check after
    // the loop relies on it. An unknown id therefore still ends the running behaviour, then
    // returns false with none current.
    if (_currentBehaviour) _currentBehaviour->Finish();
    for (const auto& owned : _behaviours) {
        if (owned->_pBehaviour() == behaviour) {
            _currentBehaviour = owned.get();
            break;
        }
    }
    if (!_currentBehaviour) return false;
    // The pointer is set before Begin because a behaviour may finish inside Begin, as
    // BehaviourTakeDamage does without a landing point. The result is then true although nothing
    // is current any more.
    _currentBehaviour->Begin(parameters);
    return true;
}

void CharacterBase::FinishCurrentBehaviour() {
    if (_currentBehaviour) _currentBehaviour->Finish();
}

void CharacterBase::AbortCurrentBehaviour() {
    if (_currentBehaviour) _currentBehaviour->Abort();
}

void CharacterBase::OnBehaviourFinish(BehaviourBase::EBehaviour /*id*/) {
    // An override has to call this one, or the finished behaviour stays current.
    _currentBehaviour = nullptr;
}

void CharacterBase::OnAbortBehaviour(BehaviourBase::EBehaviour /*id*/) {
    _currentBehaviour = nullptr;
}

BehaviourBase::EBehaviour CharacterBase::GetBehaviour() const {
    return _currentBehaviour ? _currentBehaviour->_pBehaviour() : BehaviourBase::EBehaviour::NONE;
}

void CharacterBase::SetNavMeshAgentAreaMask(int mask) {
    if (_navMeshAgent) _navMeshAgent->areaMask(mask);
}

void CharacterBase::SetNavAgentAreaMask(int layerMask) {
    if (_navMeshAgent) _navMeshAgent->areaMask(layerMask);
}

void CharacterBase::SetNavAgentSpeed(float speed) {
    if (_navMeshAgent) _navMeshAgent->speed(speed);
}

void CharacterBase::ResetAnimatorLocalTransform() {
    if (!_animator) return;
    platform::Transform* t = _animator->transform();
    t->localPosition(Vector3::zero());
    t->localEulerAngles(Vector3::zero());
}

void CharacterBase::ResetAnimatorLocalTransformOverTime() {
    if (!_animator) return;
    platform::Transform* t = _animator->transform();
    // Tweens still running on this transform would pull against the two started below.
    platform::Tweens::Kill(t);
    platform::TransformTweens::LocalMove(t, Vector3::zero(), 0.25f);
    platform::TransformTweens::LocalRotate(t, Vector3::zero(), 0.25f);
}

void CharacterBase::ToggleNavAgent(bool isEnabled) {
    if (!_navMeshAgent) return;
    if (isEnabled) {
        if (_navMeshAgent->enabled()) return;
        // The transform may have been moved while the agent was off, for example by a tween, so
        // the agent is placed there before it starts.
        _navMeshAgent->Warp(_pPosition());
        _navMeshAgent->enabled(true);
    } else if (_navMeshAgent->enabled()) {
        _navMeshAgent->enabled(false);
    }
}

void CharacterBase::ToggleNavAgentUpdateRotation(bool isEnabled) {
    if (_navMeshAgent) _navMeshAgent->updateRotation(isEnabled);
}

void CharacterBase::SetNavAgentDestination(const Vector3& destination) {
    // A destination given while the agent is off is dropped, not kept for later.
    if (!_navMeshAgent || !_navMeshAgent->enabled()) return;
    if (!_path) _path = std::make_unique<platform::NavMeshPath>();
    // Uses the agent's own area mask, so `_path` keeps to the areas the agent may enter.
    platform::NavMesh::CalculatePath(_pPosition(), destination, _navMeshAgent->areaMask(), *_path);
    _navMeshAgent->SetDestination(destination);
}

void CharacterBase::ToggleFeetDust(bool isActive) {
    if (!_feetDustPfx) return;
    if (isActive)
        _feetDustPfx->Play();
    else
        _feetDustPfx->Stop();
}

void CharacterBase::ToggleProgressDial(bool isActive) {
    if (_progressDial) _progressDial->SetActive(isActive);
}

void CharacterBase::UpdateProgressDial(float amount) {
    if (_progressDialFill) _progressDialFill->fillAmount(amount);
}

void CharacterBase::PlayLandingDustPfx() {
    if (_landingDustPfx) _landingDustPfx->Play();
}

void CharacterBase::PlayHayLandingDustPfx() {
    if (_takeDamagePfx) _takeDamagePfx->Play();
}

void CharacterBase::ResetAnimatorParams() {
    if (!_animator) return;
    using Type = platform::AnimatorControllerParameterType;
    // Values go to false or zero, not to defaults set in the controller; triggers have no value to
    // write and are reset instead.
    for (const auto& p : _animator->parameters()) {
        switch (p.type) {
            case Type::Trigger:
                _animator->ResetTrigger(p.nameHash);
                break;
            case Type::Bool:
                _animator->SetBool(p.nameHash, false);
                break;
            case Type::Float:
                _animator->SetFloat(p.nameHash, 0.0f);
                break;
            case Type::Int:
                _animator->SetInteger(p.nameHash, 0);
                break;
        }
    }
}

VEMLAK_REGISTER_TYPE(CharacterBase, "CharacterBase", "CharacterBase") {
    using T = CharacterBase;
    // Lists the designer-set fields; running state such as health and the current behaviour is
    // left out.
    type.Base<platform::Behaviour>()
        .Field("_moveSpeed", &T::_moveSpeed)
        .Field("_visual", &T::_visual)
        .Field("_feetDustPfx", &T::_feetDustPfx)
        .Field("_takeDamagePfx", &T::_takeDamagePfx)
        .Field("_landingDustPfx", &T::_landingDustPfx)
        .Field("_progressDial", &T::_progressDial)
        .Field("_progressDialFill", &T::_progressDialFill);
}
