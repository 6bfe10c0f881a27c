// Win32AutomationServer: the program's automation server over ole32, oleaut32 and the
// registry. The class factory creates member-less IDispatch objects, each wrapping one
// CPellwickDlgAutoProxy; objects and factory live in the main thread's apartment, so
// every creation and final release runs on the UI thread. Registration writes only under
// HKEY_CURRENT_USER\Software\Classes, so a user without administrator rights can do it.
#pragma once

#include "platform/AutomationServer.h"

#include <objbase.h>
#include <windows.h>

#include <string>

namespace quorvel {

// Fixed forever: every start writes registry entries that refer to them.
extern const CLSID kPellwickClassId;  // coclass Pellwick, the class factory's class
extern const IID kPellwickDispatchId; // dispinterface IPellwick
extern const GUID kPellwickLibraryId; // library Pellwick, version 1.0
inline constexpr wchar_t kPellwickProgId[] = L"Pellwick.Application";

// The process's one class factory; a static object that is never deleted.
IClassFactory* PellwickClassFactory() noexcept;

// "{XXXXXXXX-...}" in upper case, as the registry keys spell it.
std::wstring GuidText(const GUID& guid);

class Win32AutomationServer final : public AutomationServer {
  public:
    bool RegisterClassObjects() override;
    void RevokeClassObjects() override;
    bool UpdateClassRegistry(bool install) override;
    bool RegisterTypeLibrary() override;
    bool UnregisterTypeLibrary() override;

  private:
    DWORD Cookie = 0;
};

} // namespace quorvel
