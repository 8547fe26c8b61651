#pragma once

#include <optional>
#include <string>

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// The read-only view of a sign-in service: whether a user is signed in, who, and the
// event raised on every change of the sign-in state. The online layer's sign-in services
// implement it; the save data's remote back-end reads it.
class IReadOnlySignInService {
public:
    using DOnSignInStateChanged = platform::Delegate<void()>;

    virtual ~IReadOnlySignInService() = default;

    virtual std::string _pServiceName() const = 0;
    virtual bool _pIsSignedIn() const = 0;
    // Meaningful only while signed in.
    virtual std::optional<std::string> _pUserId() const = 0;
    virtual void Add_pOnSignInStateChanged(const DOnSignInStateChanged& handler) = 0;
    virtual void Remove_pOnSignInStateChanged(const DOnSignInStateChanged& handler) = 0;
};

}  // namespace ZarvikEngine
