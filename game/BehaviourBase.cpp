#include "game/BehaviourBase.h"

#include "app/UpdateManager.h"
#include "game/CharacterBase.h"

namespace {

// OnUpdate is virtual, so the delegate calls the most derived one; it names the base's
// method, so Finish removes exactly what Begin added.
UpdateManager::UpdateHandler::OnUpdate UpdateOf(BehaviourBase* behaviour) {
    return UpdateManager::UpdateHandler::OnUpdate(behaviour, &BehaviourBase::OnUpdate);
}

}  // namespace

void BehaviourBase::Initialise(CharacterBase* character, bool requiresUpdate) {
    _character = character;
    _requiresUpdate = requiresUpdate;
}

void BehaviourBase::Begin(const std::vector<platform::Boxed>& parameters) {
    _parameters = parameters;
    if (_requiresUpdate) UpdateManager::AddUpdate(UpdateOf(this));
    if (_character) _character->OnBehaviourStart(_pBehaviour());
}

// Without a handler nothing is registered: its callbacks went with it.
void BehaviourBase::Finish() {
    if (_requiresUpdate && UpdateManager::_pHasHandler())
        UpdateManager::RemoveUpdate(UpdateOf(this));
    if (_character) _character->OnBehaviourFinish(_pBehaviour());
}

void BehaviourBase::Abort() {
    if (_requiresUpdate && UpdateManager::_pHasHandler())
        UpdateManager::RemoveUpdate(UpdateOf(this));
    if (_character) _character->OnAbortBehaviour(_pBehaviour());
}
