// MemoryUserFiles: the UserFiles seam in memory for host tests: files by name, a fixed
// folder name for the paths it reports, a clock the test sets, and a switch that makes
// every write fail. Single-threaded: the test's UI thread.
#pragma once

#include "platform/UserFiles.h"

#include <map>
#include <string>
#include <vector>

namespace quorvel {

class MemoryUserFiles final : public UserFiles {
  public:
    ReportWrite WriteReportFile(const std::u16string& name, const std::vector<std::uint8_t>& bytes,
                                std::u16string& path) override {
        ++Writes;
        if (Fail || !IsPlainReportName(name))
            return ReportWrite::Failed;
        if (Files.count(name) != 0)
            return ReportWrite::Exists;
        Files[name] = bytes;
        path = Folder + u"\\" + name;
        return ReportWrite::Written;
    }
    LocalTime Now() override { return Clock; }

    std::u16string Folder = u"C:\\Users\\player\\AppData\\Local\\Quorvel";
    LocalTime Clock{2027, 1, 2, 9, 5, 7};
    bool Fail = false;
    int Writes = 0; // attempts, refused ones included
    std::map<std::u16string, std::vector<std::uint8_t>> Files;
};

} // namespace quorvel
