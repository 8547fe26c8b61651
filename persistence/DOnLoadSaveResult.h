#pragma once

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// Completion of a save-data load or save: true for success. An empty delegate is none;
// every operation that takes one accepts none and then reports nothing.
using DOnLoadSaveResult = platform::Delegate<void(bool)>;

}  // namespace ZarvikEngine
