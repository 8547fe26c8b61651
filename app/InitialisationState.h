#pragma once

// The state lives in the foundation, whose instance managers run as start-up jobs too.
#include "foundation/InitialisationState.h"
