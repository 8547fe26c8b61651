#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Customer;

// A pay point: while the player and a guest stand in its trigger together, the guest is
// marked as paid and leaving, again every half second.
class Till : public platform::Behaviour {
public:
    static constexpr float REMARK_SECONDS = 0.5f;

    bool _pIsPlayerAtTill() const { return _isPlayerAtTill; }
    Customer* _pCustomerAtTill() const { return _customerAtTill.get(); }

protected:
    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    platform::Routine Serve();
    void RecordCustomer(platform::Collider* other);

    bool _isPlayerAtTill = false;
    // Weak: a recorded guest destroyed since reads as none, so the next one can be served.
    platform::Ref<Customer> _customerAtTill;
};
