/*
 * Hands out TOVRIN_VERSION through a function, so callers need only the declaration.
 */
#include "util/version.h"

namespace tovrin {

const char* TovrinVersion() { return TOVRIN_VERSION; }

}  // namespace tovrin
