#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

// A call that scene data wires to a control's event: a registered method (no arguments) of
// a component, or of every component of a game object that has it. In scene files:
//   "_onClick": [[{"ref": 7}, "OnPlayPressed"], ...]
struct PersistentCall {
    Ref<Object> target;
    std::string method;
};

// Calls each in order; a missing target or method is logged, a throw is logged and the
// rest still run.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const Object* context);

template <>
struct FieldCodec<PersistentCall> {
    static FieldValue Encode(const PersistentCall& v);
    static bool Decode(const FieldValue& f, PersistentCall& out);
};

}  // namespace platform
