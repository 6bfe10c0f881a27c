// Presets: five named board locations with their reference colours and options, kept
// as eleven registry values each ("Preset0.Name" … "Preset4.ClickPromotionPicker"). These
// helpers move the records between the registry and memory; the dialog's preset
// operations (apply, store, the skip check box) use them. UI thread only.
#pragma once

#include "framework/Wnd.h"
#include "state/SharedState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct BoardInfo {
    std::u16string Name;
    std::int32_t XMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMin = 0;
    std::int32_t YMax = 0;
    Colour Color1 = 0;
    Colour Color2 = 0;
    std::int32_t SkipFirstDGT = 0;
    std::int32_t Analyze = 0;
    std::int32_t DragAndDrop = 0;
    // "Click the promotion picker". Stored as an eleventh value; a preset stored without it
    // reads as off, a preset never saved as on.
    std::int32_t ClickPromotionPicker = 0;
};

inline constexpr int kPresetCount = 5;

// "<PRESET1>" for index 0 … "<PRESET5>" for index 4.
std::u16string DefaultPresetName(int index);
// "Preset<index>.<field>".
std::u16string PresetValueName(int index, const char* field);

// Reads the five presets; a missing name takes its default, a missing number stays 0, but
// the promotion picker option of a preset that was never saved (none of its numbers is
// stored) is on.
std::vector<BoardInfo> ReadPresets(CWnd& owner);
// Writes preset `index` (every one for -1) exactly as `presets` holds it, eleven values
// each.
void WritePresets(CWnd& owner, const std::vector<BoardInfo>& presets, int index);

} // namespace quorvel
