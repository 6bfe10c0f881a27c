// Implements: the class factory and the dispatch object of the automation server
// (IClassFactory, IDispatch), CoRegisterClassObject / CoRevokeClassObject, the class
// entries under HKCU\Software\Classes, and the per-user type library registration
// (LoadTypeLibEx, RegisterTypeLibForUser, UnRegisterTypeLibForUser).
#include "platform/win32/Win32AutomationServer.h"

#include "state/AppLock.h"
#include "ui/PellwickDlgAutoProxy.h"
#include "platform/win32/Win32ModulePath.h"
#include "platform/win32/Win32Registry.h"

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <new>
#include <vector>

// Exported by oleaut32 since Windows Vista; the installed headers do not declare them.
extern "C" HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* fullPath,
                                                 OLECHAR* helpDir);
extern "C" HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libraryId, WORD major, WORD minor,
                                                   LCID locale, SYSKIND kind);

namespace quorvel {

const CLSID kPellwickClassId = {
    0xC3A85E7F, 0x41B2, 0x4D96, {0x8E, 0x0A, 0xF2, 0x7B, 0x5D, 0x16, 0xC9, 0x34}};
const IID kPellwickDispatchId = {
    0x9D4F6A12, 0x2C8B, 0x4E37, {0xA1, 0xF5, 0x6B, 0x0C, 0x7E, 0x93, 0xD2, 0x18}};
const GUID kPellwickLibraryId = {
    0x5B0E3C21, 0x7A4D, 0x4F1B, {0x9C, 0x62, 0x3E, 0x8A, 0x1D, 0x57, 0xF0, 0xB4}};

namespace {

// The automation object: IDispatch with no members around one proxy.
class PellwickDispatch final : public IDispatch {
  public:
    PellwickDispatch() : Proxy(std::make_unique<CPellwickDlgAutoProxy>()) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) noexcept override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, kPellwickDispatchId)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++References; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG left = --References;
        if (left == 0)
            delete this; // the proxy lets go of the dialog and of the application lock
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override {
        if (info != nullptr)
            *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID,
                                            DISPID* ids) noexcept override {
        if (ids != nullptr) {
            for (UINT i = 0; i < count; ++i)
                ids[i] = DISPID_UNKNOWN;
        }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) noexcept override {
        return DISP_E_MEMBERNOTFOUND;
    }

  private:
    ~PellwickDispatch() = default;

    std::atomic<ULONG> References{1};
    std::unique_ptr<CPellwickDlgAutoProxy> Proxy;
};

class PellwickFactory final : public IClassFactory {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) noexcept override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // A static object: counting references would only hide mistakes.
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return 2; }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid,
                                             void** object) noexcept override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        PellwickDispatch* created = nullptr;
        try {
            created = new PellwickDispatch();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        const HRESULT hr = created->QueryInterface(riid, object);
        created->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) noexcept override {
        if (lock)
            LockApp();
        else
            UnlockApp();
        return S_OK;
    }
};

PellwickFactory Factory;

const wchar_t kClassesRoot[] = L"Software\\Classes\\";

// Creates HKCU\Software\Classes\<subKey> and sets its default value.
bool WriteDefault(const std::wstring& subKey, const std::wstring& value) {
    unique_hkey key;
    const std::wstring path = kClassesRoot + subKey;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), nullptr, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// Removes HKCU\Software\Classes\<subKey> with everything below it; absent counts as done.
bool RemoveTree(const std::wstring& subKey) {
    const std::wstring path = kClassesRoot + subKey;
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

} // namespace

IClassFactory* PellwickClassFactory() noexcept {
    return &Factory;
}

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

bool Win32AutomationServer::RegisterClassObjects() {
    if (Cookie != 0)
        return true;
    return SUCCEEDED(CoRegisterClassObject(kPellwickClassId, &Factory, CLSCTX_LOCAL_SERVER,
                                           REGCLS_MULTIPLEUSE, &Cookie));
}

void Win32AutomationServer::RevokeClassObjects() {
    if (Cookie == 0)
        return;
    CoRevokeClassObject(Cookie);
    Cookie = 0;
}

bool Win32AutomationServer::UpdateClassRegistry(bool install) {
    const std::wstring clsidKey = L"CLSID\\" + GuidText(kPellwickClassId);
    const std::wstring progId = kPellwickProgId;
    if (!install) {
        const bool classGone = RemoveTree(clsidKey);
        const bool progIdGone = RemoveTree(progId);
        return classGone && progIdGone;
    }
    const std::wstring module = ProgramFilePath();
    if (module.empty())
        return false;
    // Quoted: an unquoted path with blanks would let a planted program run in its place.
    const std::wstring server = L"\"" + module + L"\"";
    bool ok = WriteDefault(progId, progId);
    ok = WriteDefault(progId + L"\\CLSID", GuidText(kPellwickClassId)) && ok;
    ok = WriteDefault(clsidKey, progId) && ok;
    ok = WriteDefault(clsidKey + L"\\LocalServer32", server) && ok;
    ok = WriteDefault(clsidKey + L"\\ProgID", progId) && ok;
    return ok;
}

bool Win32AutomationServer::RegisterTypeLibrary() {
    const std::wstring module = ProgramFilePath();
    if (module.empty())
        return false;
    unique_com<ITypeLib> library;
    // The module path alone names type library resource 1.
    if (FAILED(LoadTypeLibEx(module.c_str(), REGKIND_NONE, library.put())) || !library)
        return false;
    std::vector<wchar_t> path(module.begin(), module.end());
    path.push_back(L'\0');
    return SUCCEEDED(RegisterTypeLibForUser(library.get(), path.data(), nullptr));
}

bool Win32AutomationServer::UnregisterTypeLibrary() {
    BSTR registered = nullptr;
    if (FAILED(QueryPathOfRegTypeLib(kPellwickLibraryId, 1, 0, 0, &registered)))
        return true; // nothing registered
    SysFreeString(registered);
    return SUCCEEDED(UnRegisterTypeLibForUser(kPellwickLibraryId, 1, 0, 0, SYS_WIN64));
}

} // namespace quorvel
