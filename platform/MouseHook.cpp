/*
 * Holds the process-wide mouse hook interface pointer, borrowed and null until set.
 */
#include "platform/MouseHook.h"

namespace quorvel {

namespace {
MouseHookApi* CurrentHookApi = nullptr;
}

MouseHookApi* GetMouseHookApi() {
    return CurrentHookApi;
}
void SetMouseHookApi(MouseHookApi* api) {
    CurrentHookApi = api;
}

} // namespace quorvel
