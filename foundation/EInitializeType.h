#pragma once

#include <string_view>

// When a component initialises.
enum class EInitializeType {
    ON_CREATE = 0,        // when it is created
    ON_FIRST_UPDATE = 1,  // before its first frame
    MANUAL = 2,           // when its owner calls it
    INIT_FACADE = 3,      // as a start-up job; nothing happens at creation or first frame
};

// The enumerator's name, or none for a value outside the enumeration.
const char* EInitializeTypeName(EInitializeType value);
// By enumerator name, exactly as written.
bool TryParseEInitializeType(std::string_view text, EInitializeType& value);
