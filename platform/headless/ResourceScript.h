// ResourceScript: the dialogs, strings and icons of the program's own resource script
// (res/quorvel.rc), read as text so that host tests build their windows from the same
// templates as the Windows program. Reads DIALOGEX, STRINGTABLE and ICON entries and
// resolves symbols through the #defines of the resource header. Pure; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

enum class ControlKind { PushButton, DefPushButton, CheckBox, Edit, ComboBox, Static };

struct ControlTemplate {
    int Id = -1;
    ControlKind Kind = ControlKind::Static;
    std::u16string Caption;
    bool ReadOnly = false;
    bool Wraps = false; // a multi-line edit without horizontal scrolling: long text wraps
    std::int32_t X = 0, Y = 0, Width = 0, Height = 0; // dialog units
};

struct DialogTemplate {
    int Id = 0;
    std::u16string Caption;
    bool SystemMenu = false;
    std::int32_t Width = 0; // dialog units
    std::int32_t Height = 0;
    std::vector<ControlTemplate> Controls; // in template (tab) order
};

struct ResourceScript {
    std::map<int, DialogTemplate> Dialogs;
    std::map<unsigned, std::u16string> Strings;
    std::set<unsigned> Icons;
};

// Adds what it reads to `out`. Returns false if either file is missing or a dialog could
// not be read (what could be read is kept).
bool ReadResourceScript(const std::string& rcPath, const std::string& headerPath,
                        ResourceScript& out);

} // namespace quorvel
