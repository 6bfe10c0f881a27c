// Fuzz target: decoding the stored settings. Most inputs store one value, missing or of any
// type and length (oversized texts and integers included), maybe behind a key that fails to
// open, and read it as an integer over any prior content and as a text: an integer of up to
// 4 bytes fills its low bytes, a longer one is not taken; a text is its units before the
// first zero unit, at most 255; no key is left open. One input in eight (first byte's low
// three bits all set) fills the eleven values of each of the five presets instead and
// reads the presets (a missing name takes its default, the promotion picker option is on
// only for a preset never saved), writes them back and reads them again (nothing changes),
// then puts one to use as its selection would: the capture worker runs a pass over a small
// screen and a square action is made, whatever the numbers. Each preset read opens the key
// some 100 times, hence the split.
#pragma once

#include "FuzzSupport.h"

#include "board/SquareInput.h"
#include "framework/Wnd.h"
#include "platform/headless/FakeScreen.h"
#include "platform/headless/HeadlessWindowBackend.h"
#include "platform/headless/MemoryRegistry.h"
#include "platform/headless/RecordingInputSink.h"
#include "recognition/CaptureWorker.h"
#include "settings/Presets.h"
#include "settings/RegistryStore.h"

#include <memory>

namespace quorvel::fuzz {

namespace registry {

inline constexpr int kFieldCount = 11;
inline const char* const kFields[kFieldCount] = {
    "Name", "SkipFirstDGT", "Analyze", "DragAndDrop",         "XMin", "XMax", "YMin",
    "YMax", "Color1",       "Color2",  "ClickPromotionPicker"};

// What a text value reads as: units before the first zero unit, at most 255 (a last odd
// byte pairs with a zero byte).
inline std::u16string TextOf(const std::vector<std::uint8_t>& bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size() && text.size() < 255; i += 2) {
        const char16_t unit =
            static_cast<char16_t>(bytes[i] | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

// What an integer value reads as over `initial`.
inline std::int32_t IntOf(const std::optional<std::vector<std::uint8_t>>& bytes,
                          std::int32_t initial) {
    if (!bytes || bytes->size() > 4)
        return initial;
    std::uint32_t v = static_cast<std::uint32_t>(initial);
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        v &= ~(0xFFu << (8 * i));
        v |= std::uint32_t{(*bytes)[i]} << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

inline bool Same(const BoardInfo& a, const BoardInfo& b) {
    return a.Name == b.Name && a.XMin == b.XMin && a.XMax == b.XMax && a.YMin == b.YMin &&
           a.YMax == b.YMax && a.Color1 == b.Color1 && a.Color2 == b.Color2 &&
           a.SkipFirstDGT == b.SkipFirstDGT && a.Analyze == b.Analyze &&
           a.DragAndDrop == b.DragAndDrop && a.ClickPromotionPicker == b.ClickPromotionPicker;
}

} // namespace registry

inline int FuzzRegistry(const std::uint8_t* data, std::size_t size) {
    using namespace registry;
    ResetSharedState();
    ByteReader in(data, size);
    HeadlessWindowBackend windows;
    MemoryRegistry store;
    RecordingInputSink sink;
    FakeScreen screen(ScreenRect{0, 0, 64, 64});
    PlatformSeams seams;
    seams.Windows = &windows;
    seams.UserRegistry = &store;
    seams.Input = &sink;
    seams.Capture = &screen;
    ScopedSeams installed(seams);
    CWnd owner(reinterpret_cast<WindowHandle>(0x5150));

    const std::uint8_t flags = in.Byte();
    if ((flags & 7) != 7) {
        // One value, read both ways.
        const bool failing = (flags & 0xC0) == 0xC0;
        const bool present = (flags & 0x20) == 0;
        const std::size_t length =
            static_cast<std::size_t>(in.Range(0, (flags & 8) != 0 ? 1100 : 12));
        std::vector<std::uint8_t> bytes = in.Take(length);
        for (std::size_t i = 0; bytes.size() < length; ++i)
            bytes.push_back(bytes.empty() ? std::uint8_t{'x'} : bytes[i % bytes.size()]);
        const std::uint32_t type = (flags & 0x10) != 0 ? in.U32() : kRegBinary;
        if (present)
            store.Put(kSettingsKey, u"Value", StoredValue{bytes, type});
        store.FailOpen = failing;
        const std::int32_t initial = in.I32();
        std::int32_t number = initial;
        ReadIntValue(owner, u"Value", number);
        const bool readable = present && !failing;
        FUZZ_CHECK(number ==
                   IntOf(readable ? std::optional<std::vector<std::uint8_t>>(bytes) : std::nullopt,
                         initial));
        std::u16string text = u"before";
        ReadTextValue(owner, u"Value", text);
        FUZZ_CHECK(text == (readable ? TextOf(bytes) : u""));
        FUZZ_CHECK(store.OpenKeys() == 0);
        FUZZ_CHECK(windows.MessageBoxes.size() == (failing ? 2u : 0u));
        return 0;
    }
    const bool failOpen = flags == 0xFF;
    // The stored values, as given.
    std::optional<std::vector<std::uint8_t>> stored[kPresetCount][kFieldCount];
    for (int p = 0; p < kPresetCount; ++p) {
        for (int f = 0; f < kFieldCount; ++f) {
            const std::uint8_t b = in.Byte();
            if ((b & 3) == 0)
                continue;
            std::size_t length = 0;
            if (f == 0)
                length = (b & 0x80) != 0 ? static_cast<std::size_t>(in.Range(0, 1100))
                                         : static_cast<std::size_t>(in.Range(0, 24));
            else
                length = (b & 0x80) != 0 ? static_cast<std::size_t>(in.Range(0, 9)) : 4;
            std::vector<std::uint8_t> bytes = in.Take(length);
            // Long texts repeat the input's bytes instead of needing that many.
            for (std::size_t i = 0; bytes.size() < length; ++i)
                bytes.push_back(bytes.empty() ? std::uint8_t{'x'} : bytes[i % bytes.size()]);
            const std::uint32_t type = (b & 0x40) != 0 ? in.U32() : kRegBinary;
            store.Put(kSettingsKey, PresetValueName(p, kFields[f]), StoredValue{bytes, type});
            stored[p][f] = std::move(bytes);
        }
    }
    store.FailOpen = failOpen;

    const std::vector<BoardInfo> presets = ReadPresets(owner);
    FUZZ_CHECK(presets.size() == static_cast<std::size_t>(kPresetCount));
    FUZZ_CHECK(store.OpenKeys() == 0);
    FUZZ_CHECK(!failOpen || !windows.MessageBoxes.empty());
    for (int p = 0; p < kPresetCount && presets.size() == kPresetCount; ++p) {
        const BoardInfo& read = presets[static_cast<std::size_t>(p)];
        const auto value = [&](int f) {
            return failOpen ? std::optional<std::vector<std::uint8_t>>() : stored[p][f];
        };
        std::u16string name = value(0) ? TextOf(*value(0)) : u"";
        if (name.empty())
            name = DefaultPresetName(p);
        FUZZ_CHECK(read.Name == name);
        FUZZ_CHECK(!read.Name.empty() && read.Name.size() <= 255);
        FUZZ_CHECK(read.Name.find(u'\0') == std::u16string::npos);
        FUZZ_CHECK(read.SkipFirstDGT == IntOf(value(1), 0));
        FUZZ_CHECK(read.Analyze == IntOf(value(2), 0));
        FUZZ_CHECK(read.DragAndDrop == IntOf(value(3), 0));
        FUZZ_CHECK(read.XMin == IntOf(value(4), 0));
        FUZZ_CHECK(read.XMax == IntOf(value(5), 0));
        FUZZ_CHECK(read.YMin == IntOf(value(6), 0));
        FUZZ_CHECK(read.YMax == IntOf(value(7), 0));
        FUZZ_CHECK(read.Color1 == static_cast<Colour>(IntOf(value(8), 0)));
        FUZZ_CHECK(read.Color2 == static_cast<Colour>(IntOf(value(9), 0)));
        // The promotion picker option: off for a preset saved without it, on for a preset
        // never saved (nothing of it stored), else as stored, as 0 or 1.
        bool saved = value(0) && !TextOf(*value(0)).empty();
        for (int f = 1; f < 10; ++f)
            saved = saved || (value(f) && !value(f)->empty() && value(f)->size() <= 4);
        FUZZ_CHECK(read.ClickPromotionPicker == (IntOf(value(10), saved ? 0 : 1) != 0 ? 1 : 0));
    }

    // Written back (all of them, or one) and read again: nothing changes, nothing is lost.
    // A quarter of the inputs, since each read and write opens the key some 150 times.
    if ((flags & 0x0C) == 0x0C) {
        store.FailStore = (flags & 0x10) != 0;
        const int index = (flags & 0x20) != 0 ? -1 : in.Range(0, kPresetCount - 1);
        WritePresets(owner, presets, index);
        FUZZ_CHECK(store.OpenKeys() == 0);
        const std::vector<BoardInfo> again = ReadPresets(owner);
        FUZZ_CHECK(again.size() == presets.size());
        for (std::size_t p = 0; p < again.size() && p < presets.size(); ++p)
            FUZZ_CHECK(Same(again[p], presets[p]));
    }

    // A preset put to use: its rectangle and colours reach the worker and the replay.
    const BoardInfo& chosen = presets[static_cast<std::size_t>(in.Range(0, kPresetCount - 1))];
    SharedState.XMin = chosen.XMin;
    SharedState.XMax = chosen.XMax;
    SharedState.YMin = chosen.YMin;
    SharedState.YMax = chosen.YMax;
    SharedState.Color1 = chosen.Color1;
    SharedState.Color2 = chosen.Color2;
    SharedState.PlayerSide = in.Range(-1, 1);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.ScreenWidth = 64;
    SharedState.ScreenHeight = 64;
    screen.Paint([&](ImageBuffer& s) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                s.SetPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? chosen.Color1 : chosen.Color2);
    });
    auto lock = std::make_shared<CCriticalSection>();
    CaptureWorker worker(std::make_unique<CaptureParams>(MakeCaptureParams(lock)), screen);
    const CaptureWorker::Pass pass = worker.RunPass();
    if (pass == CaptureWorker::Pass::Published) {
        const std::u16string result = SharedState.AnalysisResult.Read().Newest.Text;
        FUZZ_CHECK(result == u"-" || result.size() == 6);
    }
    SendSquareAction(in.Range(1, 8), in.Range(1, 8), in.Range(0, 2));
    FUZZ_CHECK(sink.Events().size() <= 5);
    return 0;
}

} // namespace quorvel::fuzz
