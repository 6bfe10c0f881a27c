#include "settings/Presets.h"
#include "common/Text.h"

#include "settings/RegistryStore.h"

namespace quorvel {

namespace {

void ReadColour(CWnd& owner, const std::u16string& name, Colour& colour) {
    std::int32_t value = static_cast<std::int32_t>(colour);
    ReadIntValue(owner, name, value);
    colour = static_cast<Colour>(value);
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
        if (p.Name.empty())
            p.Name = DefaultPresetName(i);
        ReadIntValue(owner, PresetValueName(i, "SkipFirstDGT"), p.SkipFirstDGT);
        ReadIntValue(owner, PresetValueName(i, "Analyze"), p.Analyze);
        ReadIntValue(owner, PresetValueName(i, "DragAndDrop"), p.DragAndDrop);
        ReadIntValue(owner, PresetValueName(i, "XMin"), p.XMin);
        ReadIntValue(owner, PresetValueName(i, "XMax"), p.XMax);
        ReadIntValue(owner, PresetValueName(i, "YMin"), p.YMin);
        ReadIntValue(owner, PresetValueName(i, "YMax"), p.YMax);
        ReadColour(owner, PresetValueName(i, "Color1"), p.Color1);
        ReadColour(owner, PresetValueName(i, "Color2"), p.Color2);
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
    }
}

} // namespace quorvel
