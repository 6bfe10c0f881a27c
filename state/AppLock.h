// The application lock: a count held by every living automation object and by clients
// that lock the server. It keeps the program from ending by itself while a client holds
// on to it. Any thread; never goes below zero.
#pragma once

namespace quorvel {

void LockApp() noexcept;
void UnlockApp() noexcept;
int AppLockCount() noexcept;

} // namespace quorvel
