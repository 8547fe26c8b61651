/*
 * Sends customers off while the player stands at the till. Trigger events record the player's
 * presence and one customer; the Serve coroutine waits for both, changes the customer's state and
 * pauses before looking again.
 */
#include "game/Till.h"

#include "game/Customer.h"
#include "game/GlobalDefines.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

void Till::Start() {
    StartCoroutine(Serve());
}

platform::Routine Till::Serve() {
    for (;;) {
        co_await platform::WaitUntil([this] { return _isPlayerAtTill && _customerAtTill; });
        Customer* guest = _customerAtTill.get();
        if (!guest) continue;
        guest->ChangeState(Customer::EServiceState::PAID_LEAVING);
        co_await platform::WaitForSeconds{REMARK_SECONDS};
    }
}

// The first customer holds the place, and others are ignored until it is free.
void Till::RecordCustomer(platform::Collider* other) {
    if (_customerAtTill) return;
    if (!other->gameObject()->CompareTag(GlobalDefines::TAG_CUSTOMER)) return;
    Customer* guest = other->GetComponentInParent<Customer>();
    if (!guest) return;
    _customerAtTill = platform::Ref(guest);
}

void Till::OnTriggerEnter(platform::Collider* other) {
    if (!other) return;
    if (other->gameObject()->CompareTag(GlobalDefines::TAG_PLAYER)) _isPlayerAtTill = true;
    RecordCustomer(other);
}

// A customer already inside when the place frees up raises no new enter event, so stay events
// record them.
void Till::OnTriggerStay(platform::Collider* other) {
    if (other) RecordCustomer(other);
}

void Till::OnTriggerExit(platform::Collider* other) {
    if (!other) return;
    if (other->gameObject()->CompareTag(GlobalDefines::TAG_PLAYER)) _isPlayerAtTill = false;
    // Only the recorded customer's exit frees the place.
    if (_customerAtTill && other->GetComponentInParent<Customer>() == _customerAtTill.get()) {
        _customerAtTill = {};
    }
}

VEMLAK_REGISTER_TYPE(Till, "Till", "Till") {
    type.Base<platform::Behaviour>();
}
