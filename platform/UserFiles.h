// UserFiles: the seam to the one folder where the program writes files for the user to
// attach to a bug report, beside its settings: the user's local application data folder,
// Quorvel\ inside it (%LOCALAPPDATA%\Quorvel). Only plain file names the program makes
// itself reach it, never a path: a name with a folder separator, a drive colon or a dot
// first is refused. UI thread only in the program; implementations keep no per-thread
// state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct LocalTime {
    std::int32_t Year = 0;
    std::int32_t Month = 0; // 1 to 12
    std::int32_t Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
};

enum class ReportWrite {
    Written,
    Exists, // a file of that name is there already; it is left as it was
    Failed, // no folder, a refused name, or the write failed
};

class UserFiles {
  public:
    virtual ~UserFiles() = default;

    // Writes `bytes` to a new file `name` in the report folder, creating the folder when
    // missing. On Written, `path` is the file's full path.
    virtual ReportWrite WriteReportFile(const std::u16string& name,
                                        const std::vector<std::uint8_t>& bytes,
                                        std::u16string& path) = 0;
    // The wall clock, local time.
    virtual LocalTime Now() = 0;
};

// Whether `name` is a plain file name the report folder takes: not empty, at most 100
// characters, letters, digits, '-', '_' and '.', and no '.' first.
bool IsPlainReportName(const std::u16string& name) noexcept;

} // namespace quorvel
