// The main dialog's preset operations: the drop-down, the "Save" button, the
// "Skip first DGT move" box and the "Click the promotion picker" box.
#include "ui/PellwickDlg.h"

#include "res/resource.h"

namespace quorvel {

namespace {

// Longest name that reads back whole (a text read takes 255 units with the zero unit).
constexpr std::size_t kLongestPresetName = 254;

// Counts UTF-16 units, not characters: a 300-unit name comes back with 254 units, or 253 when the
// cut falls inside a surrogate pair.
std::u16string LimitName(std::u16string name) {
    if (name.size() <= kLongestPresetName)
        return name;
    name.resize(kLongestPresetName);
    // Never keep half of a surrogate pair.
    if (name.back() >= 0xD800 && name.back() <= 0xDBFF)
        name.pop_back();
    return name;
}

// The size is cast to signed so that an index of -1, meaning no preset, compares as negative and
// fails, as does every index into an empty list.
bool IsPresetIndex(std::int32_t index, const std::vector<BoardInfo>& presets) {
    return index >= 0 && index < static_cast<std::int32_t>(presets.size());
}

} // namespace

std::u16string SavedPresetText(std::int32_t index, const std::u16string& name) {
    std::u16string number;
    // Indexes start at 0 and the shown number at 1, so index 0 reads "preset 1". The digits are
    // ASCII, so widening each char is exact.
    for (const char c : std::to_string(index + 1))
        number += static_cast<char16_t>(c);
    if (name.empty())
        return u"Saved as preset " + number + u".";
    if (name.size() <= kSavedNameShown)
        return u"Saved as preset " + number + u": " + name + u".";
    std::u16string shown = name.substr(0, kSavedNameShown);
    // Never half of a surrogate pair.
    if (shown.back() >= 0xD800 && shown.back() <= 0xDBFF)
        shown.pop_back();
    return u"Saved as preset " + number + u": " + shown + u"...";
}

void CPellwickDlg::LoadPresets() {
    Presets = ReadPresets(*this);
}

void CPellwickDlg::ApplySelectedPreset() {
    const int selection = PresetCombo.GetCurSel();
    // With nothing selected the dialog, SharedState and CurrentPreset all stay as they were.
    if (!IsPresetIndex(selection, Presets))
        return;
    const BoardInfo& preset = Presets[selection];
    SkipFirstCheck = preset.SkipFirstDGT;
    AnalyzeModeCheck = preset.Analyze;
    DragAndDropCheck = preset.DragAndDrop;
    PromotionPickerCheck = preset.ClickPromotionPicker;
    // The braces fill the placement by position: both minimums come before both maximums. This
    // call also updates the dialog's place and colour members, so it must run before
    // UpdateData(false) shows them.
    SetBoardPlacement(BoardPlacement{preset.XMin, preset.YMin, preset.XMax, preset.YMax,
                                     preset.Color1, preset.Color2},
                      PlacementParts::All, WatchNews::SetByUser);
    SharedState.ClickPromotionPicker = preset.ClickPromotionPicker;

    UpdateData(false);
    CurrentPreset = selection;
}

void CPellwickDlg::StoreCurrentPreset() {
    UpdateData(true);
    if (!IsPresetIndex(CurrentPreset, Presets))
        return;
    BoardInfo& preset = Presets[CurrentPreset];
    // The name is read before ResetContent empties the box. CurrentPreset, not the list's
    // selection, decides which preset is overwritten.
    preset.Name = LimitName(PresetCombo.GetText());
    preset.Analyze = AnalyzeModeCheck;
    preset.DragAndDrop = DragAndDropCheck;
    preset.SkipFirstDGT = SkipFirstCheck;
    preset.ClickPromotionPicker = PromotionPickerCheck;
    preset.XMin = DlgXMin;
    preset.XMax = DlgXMax;
    preset.YMin = DlgYMin;
    preset.YMax = DlgYMax;
    preset.Color1 = DlgColor1;
    preset.Color2 = DlgColor2;

    // The list is rebuilt to show the new name. Entries must stay in the order of Presets, because
    // ApplySelectedPreset uses the list position as an index.
    PresetCombo.ResetContent();
    for (const BoardInfo& p : Presets)
        PresetCombo.AddString(p.Name);
    PresetCombo.SetCurSel(CurrentPreset);
    SavePresets(CurrentPreset);
    ShowStatusNote(SavedPresetText(CurrentPreset, preset.Name));
}

void CPellwickDlg::UpdateSkipFirstDGT() {
    if (!IsPresetIndex(CurrentPreset, Presets))
        return;
    CButton box;
    box.Attach(GetDlgItem(IDC_SKIP_FIRST).GetSafeHwnd());
    SkipFirstCheck = box.GetCheck();
    // Changes only the copy in memory; storing it is left to SavePresets.
    Presets[CurrentPreset].SkipFirstDGT = SkipFirstCheck;
}

void CPellwickDlg::UpdatePromotionPicker() {
    CButton box;
    box.Attach(GetDlgItem(IDC_PROMOTION_PICKER).GetSafeHwnd());
    // Any nonzero check state becomes 1, so the member and SharedState hold only 0 or 1.
    PromotionPickerCheck = box.GetCheck() != 0 ? 1 : 0;
    SharedState.ClickPromotionPicker = PromotionPickerCheck;
}

void CPellwickDlg::SavePresets(int index) {
    WritePresets(*this, Presets, index);
}

} // namespace quorvel
