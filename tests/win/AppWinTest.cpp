// The program's start-up under the real platform: the automation switches against the
// registry, the embedded type library, the class factory, and whole runs of quorvel.exe
// with and without the e-board library double beside it.
#include "state/AppLock.h"
#include "platform/win32/Win32AutomationServer.h"
#include "platform/win32/Win32Registry.h"
#include "AppRunSupport.h"

#include <gtest/gtest.h>
#include <oleauto.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(QUORVEL_APP_EXE) && defined(QUORVEL_EBOARD_DOUBLE_DLL)

namespace quorvel {
namespace {

using test::AppRun;
using test::FileExists;
using test::kAppExe;
using test::kDialogCaption;
using test::kDoubleDll;
using test::kLogVariable;
using test::ReadLines;
using test::TempFolder;
using test::unique_handle;

// Failures come back as marker texts and not as an empty string, so a failed comparison shows
// whether the key or its default value was absent.
std::wstring DefaultValue(const std::wstring& subKey) {
    unique_hkey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
        return L"<missing>";
    wchar_t value[1024] = {};
    // One character is held back from the size. The buffer starts zeroed, so the text ends
    // properly even if the stored value has no terminator.
    DWORD bytes = sizeof value - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                         &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"<no default>";
    return value;
}

bool KeyExists(const std::wstring& subKey) {
    unique_hkey key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, key.put()) ==
           ERROR_SUCCESS;
}

std::wstring RegisteredTypeLibraryPath() {
    BSTR path = nullptr;
    if (FAILED(QueryPathOfRegTypeLib(kPellwickLibraryId, 1, 0, 0, &path)))
        return L"<none>";
    // The text is copied out before the BSTR, which belongs to the caller, is freed.
    std::wstring text(path, SysStringLen(path));
    SysFreeString(path);
    return text;
}

// The helpers above open these below HKEY_CURRENT_USER, so the tests look at the registration of
// the current user.
const std::wstring kClassKey = L"Software\\Classes\\CLSID\\" + GuidText(kPellwickClassId);
const std::wstring kProgIdKey = L"Software\\Classes\\Pellwick.Application";

// Ends a run through the dialog's close box, as a user would.
long CloseDialog(AppRun& run, HWND dialog) {
    // Posting does not wait for the dialog. A program that is still alive after 20 seconds gives
    // -1, so a comparison with 0 catches a hang as well as a bad exit code.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return run.WaitForExit(20000);
}

class AppWinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FileExists(kAppExe)) << "build the quorvel target first";
        // Child processes inherit this variable. Clearing it before and after each test keeps one
        // test's log path from reaching the next test's program.
        SetEnvironmentVariableW(kLogVariable, nullptr);
    }
    void TearDown() override { SetEnvironmentVariableW(kLogVariable, nullptr); }

    // A copy of the program in a folder of its own, optionally with the double beside it.
    std::wstring InstallApp(const TempFolder& folder, bool withLibrary) {
        const std::wstring exe = folder.File(L"quorvel.exe");
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void.
        EXPECT_TRUE(CopyFileW(kAppExe.c_str(), exe.c_str(), FALSE));
        if (withLibrary) {
            // The double takes the file name that the program looks for.
            EXPECT_TRUE(
                CopyFileW(kDoubleDll.c_str(), folder.File(L"dgtebdll64.dll").c_str(), FALSE));
        }
        return exe;
    }
};

TEST_F(AppWinTest, RegisterAndUnregisterWriteAndRemoveEntriesWithoutDialog) {
    // Declared before the runs and so destroyed after them: Windows does not delete the file of a
    // program that is still running.
    TempFolder folder;
    const std::wstring exe = InstallApp(folder, false);

    AppRun registerRun(exe, L"/Register", folder.Path);
    ASSERT_TRUE(registerRun.Started);
    ASSERT_EQ(registerRun.WaitForExit(30000), 0) << "a dialog or a hang keeps it running";

    // The server command is quoted because the folder's name has a blank in it; the type library
    // path below is a plain file path without quotes.
    EXPECT_EQ(DefaultValue(kClassKey + L"\\LocalServer32"), L"\"" + exe + L"\"");
    EXPECT_EQ(DefaultValue(kClassKey + L"\\ProgID"), L"Pellwick.Application");
    EXPECT_EQ(DefaultValue(kProgIdKey + L"\\CLSID"), GuidText(kPellwickClassId));
    EXPECT_EQ(RegisteredTypeLibraryPath(), exe);

    // The first run uses a slash and this one a dash, so both forms of switch are covered.
    AppRun unregisterRun(exe, L"-Unregserver", folder.Path);
    ASSERT_TRUE(unregisterRun.Started);
    ASSERT_EQ(unregisterRun.WaitForExit(30000), 0);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists(kProgIdKey));
    EXPECT_EQ(RegisteredTypeLibraryPath(), L"<none>");
}

TEST_F(AppWinTest, ProgramCarriesTypeLibraryOneWithTheFixedIdentifiers) {
    ITypeLib* library = nullptr;
    // REGKIND_NONE reads the library out of the program without registering it, so the test leaves
    // the registry as it was.
    ASSERT_HRESULT_SUCCEEDED(LoadTypeLibEx(kAppExe.c_str(), REGKIND_NONE, &library));
    TLIBATTR* attributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(library->GetLibAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(attributes->guid, kPellwickLibraryId));
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    // The attributes belong to the library and are handed back while it is still held.
    library->ReleaseTLibAttr(attributes);

    struct Expected {
        const GUID* Id;
        TYPEKIND Kind;
    };
    for (Expected e : {Expected{&kPellwickClassId, TKIND_COCLASS},
                       Expected{&kPellwickDispatchId, TKIND_DISPATCH}}) {
        ITypeInfo* info = nullptr;
        ASSERT_HRESULT_SUCCEEDED(library->GetTypeInfoOfGuid(*e.Id, &info));
        TYPEATTR* type = nullptr;
        ASSERT_HRESULT_SUCCEEDED(info->GetTypeAttr(&type));
        EXPECT_EQ(type->typekind, e.Kind);
        if (e.Kind == TKIND_DISPATCH) {
            // Only what IDispatch itself brings, if anything; no members of its own.
            EXPECT_EQ(type->cVars, 0);
            for (WORD i = 0; i < type->cFuncs; ++i) {
                FUNCDESC* function = nullptr;
                ASSERT_HRESULT_SUCCEEDED(info->GetFuncDesc(i, &function));
                BSTR name = nullptr;
                info->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr);
                // Copied before the BSTR is freed. A function without a name becomes an empty
                // text, which is not in the list below and so fails the check.
                const std::wstring text = name != nullptr ? name : L"";
                SysFreeString(name);
                info->ReleaseFuncDesc(function);
                const wchar_t* inherited[] = {
                    L"QueryInterface", L"AddRef",        L"Release", L"GetTypeInfoCount",
                    L"GetTypeInfo",    L"GetIDsOfNames", L"Invoke"};
                EXPECT_NE(std::find(std::begin(inherited), std::end(inherited), text),
                          std::end(inherited))
                    << "a member of its own";
            }
        }
        info->ReleaseTypeAttr(type);
        info->Release();
    }
    library->Release();
}

TEST_F(AppWinTest, FactoryMakesMemberlessDispatchHoldingTheApplicationLock) {
    IClassFactory* factory = PellwickClassFactory();
    // The count is compared with this starting value, since the lock is shared by the whole
    // process.
    const int locks = AppLockCount();

    // Any outer object that is not null will do, as the call has to be refused for that alone.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory);
    // Starts as something other than null, so the check below proves that the factory cleared it
    // on failure.
    void* refused = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &refused), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);

    IDispatch* dispatch = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
    EXPECT_EQ(AppLockCount(), locks + 1);

    wchar_t name[] = L"Anything";
    LPOLESTR names[] = {name};
    // Starts at 0, so finding DISPID_UNKNOWN afterwards shows that the call wrote it.
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    DISPPARAMS none{};
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);

    void* same = nullptr;
    EXPECT_HRESULT_SUCCEEDED(dispatch->QueryInterface(kPellwickDispatchId, &same));
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Gives back the reference from the successful QueryInterface. The release of dispatch below
    // is then the last one, and the application lock must drop with it.
    static_cast<IUnknown*>(same)->Release();

    dispatch->Release();
    EXPECT_EQ(AppLockCount(), locks);

    // LockServer has to move the same counter as a living object does, one up and one down.
    factory->LockServer(TRUE);
    EXPECT_EQ(AppLockCount(), locks + 1);
    factory->LockServer(FALSE);
    EXPECT_EQ(AppLockCount(), locks);
}

TEST_F(AppWinTest, StartWithLibraryMakesSixStartCallsOnceInOrderAndRunsDialog) {
    TempFolder folder;
    const std::wstring exe = InstallApp(folder, true);
    const std::wstring log = folder.File(L"double.log");
    // Set before the run, as the child gets its copy of the environment when it is created.
    SetEnvironmentVariableW(kLogVariable, log.c_str());

    AppRun run(exe, L"", folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr) << "the dialog never showed";
    // Control 1010 tells from outside whether the library was loaded: it is enabled here and
    // disabled in the runs without it.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1010)));
    // The program has ended before the log is read, so the log is complete.
    EXPECT_EQ(CloseDialog(run, dialog), 0);

    std::vector<std::string> lines = ReadLines(log);
    // One "Loaded" line and six calls; the exact count also catches a call made twice.
    ASSERT_EQ(lines.size(), 7u);
    // rfind with position 0 looks at the start of the line only, so a result of 0 means that the
    // line begins with this text.
    EXPECT_EQ(lines[0].rfind("Loaded ", 0), 0u);
    const char* expected[] = {"GetVersion",
                              "Init",
                              "RegisterWhiteMoveInputFunc ",
                              "RegisterBlackMoveInputFunc ",
                              "RegisterScanFunc ",
                              "RegisterStableBoardFunc "};
    std::vector<std::string> callbacks;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i + 1].rfind(expected[i], 0), 0u) << lines[i + 1];
        // From the third call on, what follows the expected text is the callback as the double saw
        // it.
        if (i >= 2)
            callbacks.push_back(lines[i + 1].substr(std::string(expected[i]).size()));
    }
    // Four different functions of the program itself.
    std::sort(callbacks.begin(), callbacks.end());
    EXPECT_EQ(std::unique(callbacks.begin(), callbacks.end()), callbacks.end());
    for (const std::string& c : callbacks) {
        EXPECT_NE(c, "(null)");
    }
}

TEST_F(AppWinTest, StartWithoutLibraryRunsDialogWithPluginButtonDisabled) {
    TempFolder folder;
    const std::wstring exe = InstallApp(folder, false);

    AppRun run(exe, L"", folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1010)));
    // The status line says what is missing and where it goes, not "Initializing ...".
    const std::wstring missing = L"No dgtebdll64.dll: put it beside quorvel.exe.";
    std::wstring status;
    // The dialog can show before a tick has written the line, so it is polled for about five
    // seconds, 50 times 100 ms.
    for (int i = 0; i < 50 && status != missing; ++i) {
        wchar_t text[128] = {};
        GetDlgItemTextW(dialog, 1006, text, 128);
        status = text;
        Sleep(100);
    }
    EXPECT_EQ(status, missing);
    EXPECT_EQ(CloseDialog(run, dialog), 0);
}

TEST_F(AppWinTest, LibraryInWorkingDirectoryOnlyIsNeverLoaded) {
    TempFolder programFolder;
    TempFolder workingFolder;
    const std::wstring exe = InstallApp(programFolder, false);
    ASSERT_TRUE(
        CopyFileW(kDoubleDll.c_str(), workingFolder.File(L"dgtebdll64.dll").c_str(), FALSE));
    const std::wstring log = workingFolder.File(L"double.log");
    SetEnvironmentVariableW(kLogVariable, log.c_str());

    // Without the guard the search would find it there.
    {
        wchar_t previous[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, previous);
        // Shows that a plain search by name does reach the working directory; otherwise the run
        // below would pass without proving anything.
        SetCurrentDirectoryW(workingFolder.Path.c_str());
        // Mapped as data, the double's own code does not run, so the probe itself leaves no log
        // behind.
        HMODULE probe = LoadLibraryExW(L"dgtebdll64.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // Put back before the assertion, so a failure does not leave the test process inside a
        // folder that has to be removed.
        SetCurrentDirectoryW(previous);
        ASSERT_NE(probe, nullptr);
        // A file that is still mapped could not be deleted with its folder.
        FreeLibrary(probe);
    }

    // The program lies in one folder and works in the other, the one that holds the double.
    AppRun run(exe, L"", workingFolder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1010)));
    EXPECT_EQ(CloseDialog(run, dialog), 0);
    // The double's log begins with a line for its loading, so a missing file means that it was not
    // loaded at all.
    EXPECT_FALSE(FileExists(log)) << "the planted library was loaded";
}

TEST_F(AppWinTest, LibraryOnPathStillLoads) {
    TempFolder programFolder;
    TempFolder pathFolder;
    const std::wstring exe = InstallApp(programFolder, false);
    ASSERT_TRUE(CopyFileW(kDoubleDll.c_str(), pathFolder.File(L"dgtebdll64.dll").c_str(), FALSE));
    const std::wstring log = pathFolder.File(L"double.log");
    SetEnvironmentVariableW(kLogVariable, log.c_str());
    wchar_t previousPath[32767] = {};
    GetEnvironmentVariableW(L"PATH", previousPath, 32767);
    // Put in front of the old path, so this folder is searched before the others on it.
    SetEnvironmentVariableW(L"PATH", (pathFolder.Path + L";" + previousPath).c_str());

    AppRun run(exe, L"", programFolder.Path);
    // The child already has its own copy. Restoring the path before the assertion keeps a failed
    // start from changing it for later tests.
    SetEnvironmentVariableW(L"PATH", previousPath);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1010)));
    EXPECT_EQ(CloseDialog(run, dialog), 0);
    std::vector<std::string> lines = ReadLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Loaded ", 0), 0u);
}

// Wine's class lookup reads only the machine-wide classes, so this test points a
// machine-wide class entry at a copy of the program; the activation is the same.
class MachineClassEntry {
  public:
    explicit MachineClassEntry(const std::wstring& exe) {
        unique_hkey key;
        // Quoted for the blank in the folder's name.
        const std::wstring server = L"\"" + exe + L"\"";
        Written =
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, (Key + L"\\LocalServer32").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, key.put(), nullptr) == ERROR_SUCCESS &&
            RegSetValueExW(
                key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    // The class key has a subkey, so the whole tree has to be deleted and not just the key.
    ~MachineClassEntry() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, Key.c_str()); }
    bool Written = false;
    // Members are initialised before the constructor's body runs, so the key's name is ready
    // there.
    const std::wstring Key = L"Software\\Classes\\CLSID\\" + GuidText(kPellwickClassId);
};

// COM starts the program here, so there is no process id to compare as in AppRun; the caption
// alone picks the window, shown or hidden.
HWND FindOwnDialog(DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 100) {
        if (HWND window = FindWindowW(nullptr, kDialogCaption))
            return window;
        Sleep(100);
    }
    return nullptr;
}

TEST_F(AppWinTest, ClientHoldingTheProxyTurnsCloseIntoHide) {
    TempFolder folder;
    const std::wstring exe = InstallApp(folder, false);
    MachineClassEntry entry(exe);
    ASSERT_TRUE(entry.Written);
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    IDispatch* proxy = nullptr;
    // CLSCTX_LOCAL_SERVER demands a separate process, so the pointer is a proxy and holding it
    // keeps a reference inside the program.
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(kPellwickClassId, nullptr, CLSCTX_LOCAL_SERVER,
                                              IID_IDispatch, reinterpret_cast<void**>(&proxy)));
    HWND dialog = FindOwnDialog(30000);
    ASSERT_NE(dialog, nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(dialog, &processId);
    // Opened while the program runs; the handle stays valid after it ends and still gives the exit
    // code.
    unique_handle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId));
    ASSERT_NE(process.get(), nullptr);

    wchar_t name[] = L"Anything";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    EXPECT_EQ(proxy->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);

    // Closed while the client holds it: hidden, still running.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    // Here the timeout is the wanted result: the program must outlive the close by two seconds.
    EXPECT_EQ(WaitForSingleObject(process.get(), 2000), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(IsWindowVisible(dialog));

    // Once the client lets go, a close ends the program.
    proxy->Release();
    // Gives the release time to reach the program. A close that came first would only hide the
    // dialog again.
    Sleep(500);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.get(), 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    // Starts at 99, so a failed query is not taken for a clean exit with 0.
    DWORD code = 99;
    GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(code, 0u);
    if (WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT)
        TerminateProcess(process.get(), 99);
    // Comes after the proxy's release, since an interface pointer must not be used once COM is
    // shut down on this thread.
    CoUninitialize();
}

} // namespace
} // namespace quorvel

#endif
