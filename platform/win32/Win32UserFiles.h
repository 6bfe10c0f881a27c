// Win32UserFiles: the UserFiles seam over the shell's known folders and kernel32: the
// report folder is FOLDERID_LocalAppData\Quorvel, each file is created new (never over an
// existing one) and written whole. UI thread; no shared state.
#pragma once

#include "platform/UserFiles.h"

namespace quorvel {

class Win32UserFiles final : public UserFiles {
  public:
    ReportWrite WriteReportFile(const std::u16string& name, const std::vector<std::uint8_t>& bytes,
                                std::u16string& path) override;
    LocalTime Now() override;
};

} // namespace quorvel
