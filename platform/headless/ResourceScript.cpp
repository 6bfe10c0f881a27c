/*
 * Turns a resource script into dialog templates, strings and icon ids by reading it one line at a
 * time. The header's defines go into a symbol table first, because ids in the script are looked up
 * the moment their line is read. A section state then decides what a line means: a dialog's head
 * and controls gather in one template that is stored at its END, while strings and icons go
 * straight to the result. A bad dialog entry clears the success flag but does not stop the
 * reading.
 */
#include "platform/headless/ResourceScript.h"

#include "common/Text.h"

#include <fstream>
#include <sstream>

namespace quorvel {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits a resource statement's arguments at commas outside quotes; quoted strings keep
// their quotes.
std::vector<std::string> SplitArguments(const std::string& s) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (char c : s) {
        // A doubled quote toggles twice, so the text stays quoted after it: "a"",b" is one
        // argument, not two.
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            parts.push_back(Trim(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last argument has no comma after it. Empty input therefore gives one empty argument, not
    // an empty list.
    parts.push_back(Trim(current));
    return parts;
}

bool IsQuoted(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

std::string Unquote(const std::string& s) {
    if (!IsQuoted(s))
        return s;
    std::string out;
    // Runs from after the opening quote to before the closing one, so "a""b" gives a"b.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        out.push_back(s[i]);
        if (s[i] == '"' && s[i + 1] == '"') // "" inside a resource string is one quote
            ++i;
    }
    return out;
}

class SymbolTable {
  public:
    SymbolTable() {
        // These names come from the Windows headers, which ReadHeader does not follow, so they are
        // preset.
        Values["IDOK"] = 1;
        Values["IDCANCEL"] = 2;
        Values["IDC_STATIC"] = -1;
    }
    void ReadHeader(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string directive, name, value;
            if (!(words >> directive >> name) || directive != "#define")
                continue;
            std::getline(words, value);
            value = Trim(value);
            if (value.size() >= 2 && value.front() == '(' && value.back() == ')')
                value = value.substr(1, value.size() - 2);
            // Base 0 accepts hexadecimal as well as decimal. A define without a number, such as an
            // include guard, makes stoi throw and gets no entry.
            try {
                Values[name] = std::stoi(value, nullptr, 0);
            } catch (...) {
            }
        }
    }
    // Tries the symbol names first, then a plain number. The number must use up the whole token,
    // so 12 resolves and 12ab does not. On false, value may already have been changed.
    bool Resolve(const std::string& token, int& value) const {
        const auto it = Values.find(token);
        if (it != Values.end()) {
            value = it->second;
            return true;
        }
        try {
            std::size_t used = 0;
            value = std::stoi(token, &used, 0);
            return used == token.size();
        } catch (...) {
            return false;
        }
    }

  private:
    std::map<std::string, int> Values;
};

// Expects the whole statement in rest, so a control must stand on one line of the script. On false
// the control may be half filled and is to be dropped.
bool ParseControl(const std::string& keyword, const std::string& rest, const SymbolTable& symbols,
                  ControlTemplate& control) {
    const std::vector<std::string> args = SplitArguments(rest);
    std::size_t idIndex = 0;
    // These statements put their text before the id; others, such as EDITTEXT, start with the id.
    if (keyword == "PUSHBUTTON" || keyword == "DEFPUSHBUTTON" || keyword == "LTEXT" ||
        keyword == "RTEXT" || keyword == "CTEXT" || keyword == "CONTROL") {
        if (args.empty() || !IsQuoted(args[0]))
            return false;
        control.Caption = Widen(Unquote(args[0]));
        idIndex = 1;
    }
    if (args.size() <= idIndex || !symbols.Resolve(args[idIndex], control.Id))
        return false;
    if (keyword == "PUSHBUTTON")
        control.Kind = ControlKind::PushButton;
    else if (keyword == "DEFPUSHBUTTON")
        control.Kind = ControlKind::DefPushButton;
    else if (keyword == "EDITTEXT")
        control.Kind = ControlKind::Edit;
    else if (keyword == "COMBOBOX")
        control.Kind = ControlKind::ComboBox;
    else if (keyword == "CONTROL") {
        if (args.size() < 4)
            return false;
        const std::string cls = Unquote(args[2]);
        // The search for CHECKBOX also matches BS_AUTOCHECKBOX. It must come before the plain
        // Button case, which would otherwise take check boxes as push buttons.
        if (cls == "Button" && args[3].find("CHECKBOX") != std::string::npos)
            control.Kind = ControlKind::CheckBox;
        else if (cls == "Button")
            control.Kind = ControlKind::PushButton;
        else if (cls == "Edit")
            control.Kind = ControlKind::Edit;
        else if (cls == "ComboBox")
            control.Kind = ControlKind::ComboBox;
        else
            control.Kind = ControlKind::Static;
    } else
        control.Kind = ControlKind::Static;
    control.ReadOnly = rest.find("ES_READONLY") != std::string::npos;
    control.Wraps = rest.find("ES_MULTILINE") != std::string::npos &&
                    rest.find("ES_AUTOHSCROLL") == std::string::npos;
    // The place follows the id (and, for CONTROL, the class and style).
    const std::size_t place = idIndex + (keyword == "CONTROL" ? 3 : 1);
    // The four fields are arguments 1 to 4 for EDITTEXT, 2 to 5 for PUSHBUTTON and 4 to 7 for
    // CONTROL. A missing or unresolved one stays 0 without failing the control.
    std::int32_t* const fields[] = {&control.X, &control.Y, &control.Width, &control.Height};
    for (std::size_t i = 0; i < 4 && place + i < args.size(); ++i) {
        int value = 0;
        if (symbols.Resolve(Trim(args[place + i]), value))
            *fields[i] = value;
    }
    return true;
}

} // namespace

bool ReadResourceScript(const std::string& rcPath, const std::string& headerPath,
                        ResourceScript& out) {
    std::ifstream header(headerPath);
    std::ifstream script(rcPath);
    if (!header || !script)
        return false;
    SymbolTable symbols;
    symbols.ReadHeader(header);

    enum class Section { None, DialogHead, DialogBody, Strings } section = Section::None;
    DialogTemplate current;
    bool ok = true;
    std::string line;
    while (std::getline(script, line)) {
        const std::string t = Trim(line);
        // Preprocessor lines are skipped, not obeyed: includes are not followed, and both branches
        // of a conditional are read.
        if (t.empty() || t.rfind("//", 0) == 0 || t[0] == '#')
            continue;
        std::istringstream words(t);
        std::string first, second;
        words >> first >> second;
        if (section == Section::None) {
            if (second == "DIALOGEX" || second == "DIALOG") {
                current = DialogTemplate{};
                // Reading goes on after an unknown id, so that the dialog's own lines are still
                // consumed up to its END.
                if (!symbols.Resolve(first, current.Id))
                    ok = false;
                std::string rest;
                std::getline(words, rest);
                const auto args = SplitArguments(rest);
                // In "DIALOGEX 0, 0, 200, 100" the width is 200 and the height 100; the position
                // is not kept.
                if (args.size() >= 4) {
                    current.Width = std::stoi(args[2]);
                    current.Height = std::stoi(args[3]);
                }
                section = Section::DialogHead;
            } else if (first == "STRINGTABLE") {
                section = Section::Strings;
            } else if (second == "ICON") {
                int id = 0;
                // An icon whose id does not resolve is left out without failing the read.
                if (symbols.Resolve(first, id))
                    out.Icons.insert(static_cast<unsigned>(id));
            }
            continue;
        }
        // Head lines other than these three, such as FONT, are ignored.
        if (section == Section::DialogHead) {
            if (first == "STYLE")
                current.SystemMenu = t.find("WS_SYSMENU") != std::string::npos;
            else if (first == "CAPTION")
                current.Caption = Widen(Unquote(Trim(t.substr(7))));
            else if (first == "BEGIN")
                section = Section::DialogBody;
            continue;
        }
        if (section == Section::DialogBody) {
            if (first == "END") {
                // A later dialog with the same id replaces the earlier one.
                out.Dialogs[current.Id] = current;
                section = Section::None;
                continue;
            }
            ControlTemplate control;
            if (ParseControl(first, Trim(t.substr(first.size())), symbols, control))
                current.Controls.push_back(control);
            else
                ok = false;
            continue;
        }
        if (section == Section::Strings) {
            if (first == "BEGIN")
                continue;
            if (first == "END") {
                section = Section::None;
                continue;
            }
            int id = 0;
            const auto quote = t.find('"');
            // A line without a quote or with an unknown id is passed over, and the result stays
            // true.
            if (quote != std::string::npos && symbols.Resolve(first, id))
                out.Strings[static_cast<unsigned>(id)] = Widen(Unquote(Trim(t.substr(quote))));
        }
    }
    // A script that ends inside a block, before its END, also counts as a failure.
    return ok && section == Section::None;
}

} // namespace quorvel
