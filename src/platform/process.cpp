/*
 * Ends the process at once, flushing C output streams but running no exit handlers.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ProcessControl::endNowForReal(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace platform
