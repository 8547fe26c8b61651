/*
 * Prints which reference type and operator hit a missing object, then aborts; the flush comes
 * first because abort need not write out buffered text.
 */
#include "platform/core/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace platform::detail {

void DeadRefAccess(const std::type_info& type, const char* operation, bool assigned) {
    const std::string name = TypeRegistry::CppName(type);
    std::fprintf(stderr, "[E] Ref<%s>: '%s' on %s\n", name.c_str(), operation,
                 assigned ? "a destroyed object" : "an empty reference");
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail
