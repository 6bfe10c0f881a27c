#include "settings/Presets.h"
#include "common/Text.h"

#include "settings/RegistryStore.h"

#include <cstdint>

namespace quorvel {

namespace {

// Reads an integer into `field` when it is stored (a missing one leaves the field as it
// was) and tells which. A read leaves its destination alone when nothing is stored, so a
// stored value equal to the first guess is told apart by a second, different guess. A
// stored value is then read over the field itself: one shorter than 4 bytes fills only the
// low bytes and must not carry a guess's high bytes into the field.
bool ReadStoredInt(CWnd& owner, const std::u16string& name, std::int32_t& field) {
    constexpr std::int32_t kFirstGuess = INT32_MIN;
    constexpr std::int32_t kSecondGuess = INT32_MAX;
    std::int32_t value = kFirstGuess;
    ReadIntValue(owner, name, value);
    if (value == kFirstGuess) {
        value = kSecondGuess;
        ReadIntValue(owner, name, value);
        if (value == kSecondGuess)
            return false;
    }
    ReadIntValue(owner, name, field);
    return true;
}

bool ReadStoredColour(CWnd& owner, const std::u16string& name, Colour& colour) {
    std::int32_t value = static_cast<std::int32_t>(colour);
    const bool stored = ReadStoredInt(owner, name, value);
    colour = static_cast<Colour>(value);
    return stored;
}

} // namespace

std::u16string DefaultPresetName(int index) {
    return Widen("<PRESET" + std::to_string(index + 1) + ">");
}

std::u16string PresetValueName(int index, const char* field) {
    return Widen("Preset" + std::to_string(index) + "." + field);
}

std::vector<BoardInfo> ReadPresets(CWnd& owner) {
    std::vector<BoardInfo> presets(kPresetCount);
    for (int i = 0; i < kPresetCount; ++i) {
        BoardInfo& p = presets[i];
        ReadTextValue(owner, PresetValueName(i, "Name"), p.Name);
        bool saved = !p.Name.empty();
        if (p.Name.empty())
            p.Name = DefaultPresetName(i);
        saved |= ReadStoredInt(owner, PresetValueName(i, "SkipFirstDGT"), p.SkipFirstDGT);
        saved |= ReadStoredInt(owner, PresetValueName(i, "Analyze"), p.Analyze);
        saved |= ReadStoredInt(owner, PresetValueName(i, "DragAndDrop"), p.DragAndDrop);
        saved |= ReadStoredInt(owner, PresetValueName(i, "XMin"), p.XMin);
        saved |= ReadStoredInt(owner, PresetValueName(i, "XMax"), p.XMax);
        saved |= ReadStoredInt(owner, PresetValueName(i, "YMin"), p.YMin);
        saved |= ReadStoredInt(owner, PresetValueName(i, "YMax"), p.YMax);
        saved |= ReadStoredColour(owner, PresetValueName(i, "Color1"), p.Color1);
        saved |= ReadStoredColour(owner, PresetValueName(i, "Color2"), p.Color2);
        // Stored presets predate the option and keep working as they did: off unless
        // stored. A preset never saved starts with it on, as most sites show a picker.
        p.ClickPromotionPicker = saved ? 0 : 1;
        ReadStoredInt(owner, PresetValueName(i, "ClickPromotionPicker"), p.ClickPromotionPicker);
        p.ClickPromotionPicker = p.ClickPromotionPicker != 0 ? 1 : 0;
    }
    return presets;
}

void WritePresets(CWnd& owner, const std::vector<BoardInfo>& presets, int index) {
    for (int i = 0; i < static_cast<int>(presets.size()); ++i) {
        if (index != -1 && index != i)
            continue;
        const BoardInfo& p = presets[i];
        WriteTextValue(owner, PresetValueName(i, "Name"), p.Name);
        WriteIntValue(owner, PresetValueName(i, "SkipFirstDGT"), p.SkipFirstDGT);
        WriteIntValue(owner, PresetValueName(i, "Analyze"), p.Analyze);
        WriteIntValue(owner, PresetValueName(i, "DragAndDrop"), p.DragAndDrop);
        WriteIntValue(owner, PresetValueName(i, "XMin"), p.XMin);
        WriteIntValue(owner, PresetValueName(i, "XMax"), p.XMax);
        WriteIntValue(owner, PresetValueName(i, "YMin"), p.YMin);
        WriteIntValue(owner, PresetValueName(i, "YMax"), p.YMax);
        WriteIntValue(owner, PresetValueName(i, "Color1"), static_cast<std::int32_t>(p.Color1));
        WriteIntValue(owner, PresetValueName(i, "Color2"), static_cast<std::int32_t>(p.Color2));
        WriteIntValue(owner, PresetValueName(i, "ClickPromotionPicker"), p.ClickPromotionPicker);
    }
}

} // namespace quorvel
