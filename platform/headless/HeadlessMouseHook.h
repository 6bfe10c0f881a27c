// HeadlessMouseHook: a MouseHookApi for host tests that installs nothing; it keeps the
// procedure and lets the test feed it events (Fire) as the system would. Installation
// can be made to fail. Single thread.
#pragma once

#include "platform/MouseHook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class HeadlessMouseHook final : public MouseHookApi {
  public:
    MouseHookHandle Install(LowLevelMouseProc procedure) override {
        ++Installs;
        if (Journal != nullptr)
            Journal->push_back("hook install");
        if (FailInstall)
            return nullptr;
        Procedure = procedure;
        return Handle();
    }
    bool Remove(MouseHookHandle hook) override {
        ++Removals;
        if (Journal != nullptr)
            Journal->push_back("hook remove");
        if (hook != Handle() || Procedure == nullptr)
            return false;
        Procedure = nullptr;
        return true;
    }
    // Delivers one event while the hook is installed; returns false otherwise.
    bool Fire(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) {
        if (Procedure == nullptr)
            return false;
        Procedure(code, message, x, y);
        return true;
    }
    bool Installed() const { return Procedure != nullptr; }
    MouseHookHandle Handle() { return &Procedure; }

    std::vector<std::string>* Journal = nullptr;
    bool FailInstall = false;
    int Installs = 0;
    int Removals = 0;

  private:
    LowLevelMouseProc Procedure = nullptr;
};

} // namespace quorvel
