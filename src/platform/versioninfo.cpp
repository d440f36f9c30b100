/*
 * Answers the version query with failure on this platform, touching no field.
 */
#include "platform/versioninfo.h"

namespace platform {

bool GetVersionExA(OsVersionInfo&) {
    return false;
}

} // namespace platform
