// QuickIntake: whether the dialog takes the capture worker's settled results in as they come
// (kSettledMessage, and every tick). The program always does; the bench's comparison build
// (tools/plain-pace) turns it off before the program starts, so that only the tick's two
// readings in a row take a move in, the plain pace it is measured against. The program reads
// no setting or environment that changes it. Set before the dialog runs; read on the UI
// thread.
#pragma once

namespace quorvel {

bool QuickIntakeOn() noexcept;
void SetQuickIntake(bool on) noexcept;

} // namespace quorvel
