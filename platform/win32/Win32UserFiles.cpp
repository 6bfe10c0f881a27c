/*
 * Writes a report into a per-user folder and reads the local clock. A write passes the name and
 * size checks, then finds the folder, then opens a new file and writes it in one call. The first
 * failure ends it, and the caller's path is set only once the whole file is written.
 */
#include "platform/win32/Win32UserFiles.h"

#include "platform/win32/UniqueHandles.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace quorvel {

namespace {

// %LOCALAPPDATA%\Quorvel, made when missing; empty when the shell has no such folder.
std::wstring ReportFolder() {
    unique_cotaskmem base;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, base.put())) ||
        base.get() == nullptr)
        return {};
    std::wstring folder = std::wstring(base.get()) + L"\\Quorvel";
    // ERROR_ALREADY_EXISTS is the normal outcome after the first report, so it counts as success.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    return folder;
}

} // namespace

ReportWrite Win32UserFiles::WriteReportFile(const std::u16string& name,
                                            const std::vector<std::uint8_t>& bytes,
                                            std::u16string& path) {
    // The size limit keeps the cast to DWORD below exact.
    if (!IsPlainReportName(name) || bytes.size() > 0x7FFFFFFFu)
        return ReportWrite::Failed;
    const std::wstring folder = ReportFolder();
    if (folder.empty())
        return ReportWrite::Failed;
    const std::wstring full = folder + L"\\" + AsWide(name);
    // CREATE_NEW tests and creates in one step, so a name clash leaves the older file untouched.
    unique_hfile file(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return GetLastError() == ERROR_FILE_EXISTS ? ReportWrite::Exists : ReportWrite::Failed;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    const bool ok = WriteFile(file.get(), bytes.data(), size, &written, nullptr) && written == size;
    // The file was opened without sharing, so it must be closed before DeleteFileW can remove it.
    file.reset();
    if (!ok) {
        // A file cut short would pass for a picture that does not decode.
        DeleteFileW(full.c_str());
        return ReportWrite::Failed;
    }
    path = FromWide(full.c_str(), full.size());
    return ReportWrite::Written;
}

LocalTime Win32UserFiles::Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

} // namespace quorvel
