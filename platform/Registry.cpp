/*
 * Keeps one unowned Registry pointer for the process, null until SetRegistry stores one.
 */
#include "platform/Registry.h"

namespace quorvel {

namespace {
Registry* CurrentRegistry = nullptr;
}

Registry* GetRegistry() {
    return CurrentRegistry;
}
void SetRegistry(Registry* registry) {
    CurrentRegistry = registry;
}

} // namespace quorvel
