// Presets: first-run defaults, loading, choosing one in the drop-down, "Save" and the
// "Skip first DGT move" box.
#include "DialogTestFixture.h"

#include <cstdint>

namespace quorvel::test {
namespace {

using PresetTest = DialogTest;

// The journal comparisons are exact, so this order is the order in which a save must write its
// values. A field added to a preset, or one written at another point, has to be changed here as
// well.
const char* const kFields[] = {
    "Name", "SkipFirstDGT", "Analyze", "DragAndDrop",         "XMin", "XMax", "YMin",
    "YMax", "Color1",       "Color2",  "ClickPromotionPicker"};

// The index counts from 0, as in the stored value names: 2 gives "write Preset2.Name" first and
// "write Preset2.ClickPromotionPicker" last, eleven entries in all.
std::vector<std::string> WritesOfPreset(int index) {
    std::vector<std::string> out;
    for (const char* f : kFields)
        out.push_back("write Preset" + std::to_string(index) + "." + f);
    return out;
}

TEST_F(PresetTest, FirstRunShowsTheDefaultNamesAndAppliesPresetZero) {
    // Both fields get non-zero values before the dialog starts, so the zeros expected further down
    // can only come from preset 0 being applied, not from fields that nobody touched.
    SharedState.XMin = 5;
    SharedState.Color1 = 7;
    HeadlessWindow& w = Start();
    const HeadlessControl* combo = w.Control(IDC_PRESET);
    EXPECT_EQ(combo->Items, (std::vector<std::u16string>{u"<PRESET1>", u"<PRESET2>", u"<PRESET3>",
                                                         u"<PRESET4>", u"<PRESET5>"}));
    EXPECT_EQ(combo->Selection, 0);
    EXPECT_EQ(combo->Text, u"<PRESET1>");
    EXPECT_EQ(Dialog->Presets.size(), 5u);
    EXPECT_EQ(Dialog->CurrentPreset, 0);
    for (int id : {IDC_XMIN, IDC_XMAX, IDC_YMIN, IDC_YMAX}) {
        EXPECT_EQ(w.TextOf(id), u"0");
    }
    for (int id : {IDC_SKIP_FIRST, IDC_ANALYZE_MODE, IDC_DRAG_AND_DROP}) {
        EXPECT_EQ(w.CheckOf(id), 0);
    }
    EXPECT_EQ(SharedState.XMin, 0);
    EXPECT_EQ(SharedState.Color1, 0u);
    EXPECT_TRUE(JournalOf("write").empty()); // default names are not written back
}

TEST_F(PresetTest, LoadsStoredValuesAndDefaultsTheRest) {
    // Stored names count presets from 0 while the default names count from 1, so Preset1 is the
    // entry that would be called "<PRESET2>".
    PutInt(u"Preset1.XMin", 749);
    PutText(u"Preset2.Name", u""); // saved empty: loads with its default
    PutText(u"Preset3.Name", u"Club site");
    PutInt(u"Preset3.Color1", 0x00EEEED2);
    PutInt(u"Preset3.Analyze", 1);
    Start();
    const auto& p = Dialog->Presets;
    EXPECT_EQ(p[1].Name, u"<PRESET2>");
    // Each value defaults on its own: one stored number is kept while its missing neighbours read
    // as 0 and the missing name as the default name.
    EXPECT_EQ(p[1].XMin, 749);
    EXPECT_EQ(p[1].XMax, 0);
    EXPECT_EQ(p[1].Color2, 0u);
    EXPECT_EQ(p[2].Name, u"<PRESET3>");
    EXPECT_EQ(p[3].Name, u"Club site");
    EXPECT_EQ(p[3].Color1, 0x00EEEED2u);
    EXPECT_EQ(p[3].Analyze, 1);
    EXPECT_EQ(p[3].DragAndDrop, 0);
}

TEST_F(PresetTest, ChoosingAPresetAppliesItAtOnce) {
    PutText(u"Preset3.Name", u"Wide");
    PutInt(u"Preset3.XMin", 100);
    PutInt(u"Preset3.XMax", 500);
    PutInt(u"Preset3.YMin", 200);
    PutInt(u"Preset3.YMax", 600);
    PutInt(u"Preset3.Color1", 0x00EEEED2);
    PutInt(u"Preset3.Color2", 0x00769656);
    PutInt(u"Preset3.SkipFirstDGT", 1);
    PutInt(u"Preset3.DragAndDrop", 1);
    HeadlessWindow& w = Start();
    // Selecting the item is the only action here. The shared state, the edit boxes and the check
    // boxes must all follow from it, with no "Save" and no timer tick in between.
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 3));
    EXPECT_EQ(Dialog->CurrentPreset, 3);
    EXPECT_EQ(SharedState.XMin, 100);
    EXPECT_EQ(SharedState.XMax, 500);
    EXPECT_EQ(SharedState.YMin, 200);
    EXPECT_EQ(SharedState.YMax, 600);
    EXPECT_EQ(SharedState.Color1, 0x00EEEED2u);
    EXPECT_EQ(SharedState.Color2, 0x00769656u);
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"100");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"600");
    EXPECT_EQ(w.CheckOf(IDC_SKIP_FIRST), 1);
    // Preset3.Analyze was not stored, so its box has to come out clear although the two boxes
    // around it are ticked.
    EXPECT_EQ(w.CheckOf(IDC_ANALYZE_MODE), 0);
    EXPECT_EQ(w.CheckOf(IDC_DRAG_AND_DROP), 1);
    // The dialog holds a colour of its own beside the shared one, and applying a preset must set
    // both to the same value.
    EXPECT_EQ(Dialog->DlgColor2, 0x00769656u);
    // "Skip first DGT move" takes effect through the member when a side is chosen.
    ASSERT_TRUE(w.Click(IDC_PLAY_WHITE));
    EXPECT_EQ(SharedState.PendingSkips, 2);
}

TEST_F(PresetTest, NoSelectionAppliesNothing) {
    Start();
    // An index of -1 clears a combo box's selection, so there is no preset to look up.
    Dialog->PresetCombo.SetCurSel(-1);
    // The marker is set after Start, because starting applies preset 0 and would overwrite it with
    // 0. If ApplySelectedPreset applied anything by mistake, 42 would be lost.
    SharedState.XMin = 42;
    Dialog->ApplySelectedPreset();
    EXPECT_EQ(SharedState.XMin, 42);
    EXPECT_EQ(Dialog->CurrentPreset, 0);
}

TEST_F(PresetTest, SaveWritesOnlyTheCurrentPresetWithTheTypedName) {
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 2));
    // The shared state is filled in first and the timer fired afterwards, so that the dialog's
    // tick meets the new corners and colours before "Save" is clicked. Preset 2 had nothing
    // stored, so the numbers read back below can only come from here.
    SharedState.CalibrationState =
        CalibrationStep::BottomRightTaken; // a calibration brings new corners and colours
    SharedState.XMin = 104;
    SharedState.XMax = 497;
    SharedState.YMin = 204;
    SharedState.YMax = 597;
    SharedState.Color1 = 0x00EEEED2;
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    ASSERT_TRUE(w.Click(IDC_ANALYZE_MODE));
    // The box now shows a text that no list item has, yet the save must still go to the preset
    // chosen before, number 2.
    ASSERT_TRUE(w.Type(IDC_PRESET, u"Lichess"));
    // Clearing the journal just before the click leaves only the writes of the save itself, which
    // the exact comparison below depends on.
    Journal.clear();
    ASSERT_TRUE(w.Click(IDC_SAVE));

    EXPECT_EQ(JournalOf("write"), WritesOfPreset(2));
    std::u16string name;
    CWnd owner;
    ReadTextValue(owner, u"Preset2.Name", name);
    EXPECT_EQ(name, u"Lichess");
    EXPECT_EQ(StoredInt(u"Preset2.XMin"), 104);
    EXPECT_EQ(StoredInt(u"Preset2.XMax"), 497);
    EXPECT_EQ(StoredInt(u"Preset2.YMin"), 204);
    EXPECT_EQ(StoredInt(u"Preset2.YMax"), 597);
    EXPECT_EQ(StoredInt(u"Preset2.Color1"), 0x00EEEED2);
    EXPECT_EQ(StoredInt(u"Preset2.Analyze"), 1);
    EXPECT_EQ(StoredInt(u"Preset2.DragAndDrop"), 0);
    // A preset that was not saved must stay absent from the store. Its list entry still shows
    // "<PRESET2>", but that default is never written.
    EXPECT_FALSE(Store.Get(kSettingsKey, u"Preset1.Name"));

    const HeadlessControl* combo = w.Control(IDC_PRESET);
    // The list entry is renamed in place: its neighbour, the selection and the current preset stay
    // as they were, so index 2 means the same preset in the list and in the dialog.
    EXPECT_EQ(combo->Items[2], u"Lichess");
    EXPECT_EQ(combo->Items[1], u"<PRESET2>");
    EXPECT_EQ(combo->Selection, 2);
    EXPECT_EQ(combo->Text, u"Lichess");
    EXPECT_EQ(Dialog->CurrentPreset, 2);

    // Across a restart the name and values come back.
    Dialog.reset();
    // The new dialog loads from the same store, so it can know the name and the corner only from
    // what "Save" wrote.
    Start();
    EXPECT_EQ(Dialog->Presets[2].Name, u"Lichess");
    EXPECT_EQ(Dialog->Presets[2].XMax, 497);
}

// "Save" says on the status line which preset now holds the place, for the next few
// seconds, and then the line goes back to the side.
TEST_F(PresetTest, SaveSaysWhichPresetItSavedOnTheStatusLine) {
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 1));
    ASSERT_TRUE(w.Type(IDC_PRESET, u"Wood board"));
    ASSERT_TRUE(w.Click(IDC_SAVE));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    // The message counts presets from 1, as the default names do, so index 1 is reported as preset
    // 2.
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Saved as preset 2: Wood board.");
    // The tick above was the first to show the note and this loop adds kStatusNoteTicks - 1 more,
    // so the note is seen for exactly kStatusNoteTicks ticks. Were the constant 4, ticks 1 to 4
    // would show it and the fifth, fired after the loop, would have to replace it.
    for (int tick = 1; tick < kStatusNoteTicks; ++tick)
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Saved as preset 2: Wood board.");
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_NE(w.TextOf(IDC_STATUS), u"Saved as preset 2: Wood board.");
}

// A name of up to 13 UTF-16 units is shown whole; a longer one keeps 13 units and gets three dots.
// "Fourteen chars" has 14 units and loses its "s". In the last row unit 13 is the first half of
// the emoji, so the cut moves back to 12. An empty name drops the colon too.
TEST(SavedPresetText, NamesTheNumberAndCutsLongNames) {
    struct Case {
        std::int32_t Index;
        std::u16string Name;
        std::u16string Text;
    };
    const Case cases[] = {
        {0, u"Site", u"Saved as preset 1: Site."},
        {4, u"Wood board", u"Saved as preset 5: Wood board."},
        {2, u"", u"Saved as preset 3."},
        {1, u"Exactly13char", u"Saved as preset 2: Exactly13char."},
        {1, u"Fourteen chars", u"Saved as preset 2: Fourteen char..."},
        // Never half of a surrogate pair: the cut falls before the pair.
        {0, u"Twelve chars\U0001F600x", u"Saved as preset 1: Twelve chars..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedPresetText(c.Index, c.Name), c.Text) << Narrow(c.Name);
}

TEST_F(PresetTest, EmptySavedNameLoadsAsDefault) {
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 2));
    ASSERT_TRUE(w.Type(IDC_PRESET, u""));
    ASSERT_TRUE(w.Click(IDC_SAVE));
    // The saved empty name is a value that exists and holds only the two zero bytes of a UTF-16
    // terminator. The default after the restart must therefore come from treating an empty text
    // like a missing one.
    EXPECT_EQ(Store.Get(kSettingsKey, u"Preset2.Name")->Bytes, Bytes({0, 0}));
    Dialog.reset();
    Start();
    EXPECT_EQ(Dialog->Presets[2].Name, u"<PRESET3>");
}

TEST_F(PresetTest, LongNamesAreCutToWhatReadsBackWhole) {
    HeadlessWindow& w = Start();
    // The name is 300 units long and 254 are kept. The preset in memory must be cut at the save
    // already, so that the name does not change at the next start.
    ASSERT_TRUE(w.Type(IDC_PRESET, std::u16string(300, u'x')));
    ASSERT_TRUE(w.Click(IDC_SAVE));
    EXPECT_EQ(Dialog->Presets[0].Name, std::u16string(254, u'x'));
    Dialog.reset();
    Start();
    EXPECT_EQ(Dialog->Presets[0].Name, std::u16string(254, u'x'));
}

TEST_F(PresetTest, SkipFirstBoxUpdatesThePresetWithoutWriting) {
    HeadlessWindow& w = Start();
    Journal.clear();
    ASSERT_TRUE(w.Click(IDC_SKIP_FIRST));
    // The click changes the preset in memory directly. The promotion picker box works differently:
    // its preset keeps the old value until "Save".
    EXPECT_EQ(Dialog->Presets[0].SkipFirstDGT, 1);
    EXPECT_EQ(Dialog->SkipFirstCheck, 1);
    EXPECT_TRUE(JournalOf("write").empty());
    // SavePresets writes the preset as it stands in memory, so the stored 1 shows that the click
    // had reached the preset and not just the box.
    Dialog->SavePresets(0);
    EXPECT_EQ(StoredInt(u"Preset0.SkipFirstDGT"), 1);
    ASSERT_TRUE(w.Click(IDC_SKIP_FIRST));
    EXPECT_EQ(Dialog->Presets[0].SkipFirstDGT, 0);
}

TEST_F(PresetTest, OperationsWithoutACurrentPresetDoNothing) {
    // This dialog is constructed but never started, so it has no presets loaded. Both calls must
    // notice that before they index the list.
    CPellwickDlg dialog(nullptr, nullptr, nullptr);
    dialog.StoreCurrentPreset();
    dialog.UpdateSkipFirstDGT();
    EXPECT_TRUE(JournalOf("write").empty());
    EXPECT_TRUE(dialog.Presets.empty());
}

TEST_F(PresetTest, SaveAllWritesElevenValuesOfEachPresetInOrder) {
    Start();
    Journal.clear();
    // An index of -1 stands for all presets, while 0 or more saves just that one. With five
    // presets of eleven values, 55 writes are expected, preset by preset.
    Dialog->SavePresets(-1);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        const auto one = WritesOfPreset(i);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(JournalOf("write"), expected);
}

// The rows pin down three steps. A stored option decides first, and any non-zero number counts as
// 1. Without it, a preset that has something else stored gets 0. A preset with nothing stored gets
// 1. The read must therefore tell a missing value from a stored one, even when the stored one is
// 0.
TEST_F(PresetTest, PromotionPickerIsOnForPresetsNeverSavedAndOffForOlderOnes) {
    struct Value {
        const char* Field; // of preset 1
        std::int32_t Number;
        const char16_t* Text = nullptr; // a text value instead of a number
    };
    struct Case {
        const char* Name;
        std::vector<Value> Stored;
        std::int32_t Expected;
    };
    // Together with the name added below, these are the fields of kFields except
    // ClickPromotionPicker. The numbers are all 0, so only their presence can mark the preset as
    // saved.
    std::vector<Value> older;
    for (const char* f : {"SkipFirstDGT", "Analyze", "DragAndDrop", "XMin", "XMax", "YMin", "YMax",
                          "Color1", "Color2"})
        older.push_back({f, 0});
    older.push_back({"Name", 0, u"Old site"});
    const std::vector<Case> cases = {
        {"never saved", {}, 1},
        {"saved before the option existed", older, 0},
        {"only a name stored", {{"Name", 0, u"Named"}}, 0},
        {"only one number stored", {{"YMax", 900}}, 0},
        // A stored number that equals the first guess of the read is still told apart.
        {"a number equal to the read's guess", {{"Color2", INT32_MIN}}, 0},
        {"option stored on", {{"ClickPromotionPicker", 1}}, 1},
        {"option stored off alone", {{"ClickPromotionPicker", 0}}, 0},
        {"option stored on beside old values", {{"XMin", 749}, {"ClickPromotionPicker", 1}}, 1},
        {"odd stored state reads as on", {{"ClickPromotionPicker", 2}}, 1},
    };
    for (const Case& c : cases) {
        // The old dialog is destroyed before the store is replaced, and the new one starts only
        // after the row's values are in, because presets are loaded at the start.
        Dialog.reset();
        Store = MemoryRegistry();
        // The fresh registry replaces the old one as a whole, so the link to the journal has to be
        // set again.
        Store.Journal = &Journal;
        for (const Value& v : c.Stored) {
            const std::u16string name = u"Preset1." + Widen(v.Field);
            // A text takes precedence, so the 0 beside a "Name" entry is only a filler and is not
            // stored.
            if (v.Text != nullptr) {
                PutText(name, v.Text);
            } else {
                PutInt(name, v.Number);
            }
        }
        Start();
        EXPECT_EQ(Dialog->Presets[1].ClickPromotionPicker, c.Expected) << c.Name;
        EXPECT_EQ(Dialog->Presets[0].ClickPromotionPicker, 1) << c.Name; // untouched preset
        // Two rows carry an extra check and are found by their name, so renaming such a row means
        // changing the text here too. This one makes sure the unusual number is also loaded
        // unchanged.
        if (std::string(c.Name) == "a number equal to the read's guess") {
            EXPECT_EQ(Dialog->Presets[1].Color2, static_cast<Colour>(INT32_MIN));
        }
        if (std::string(c.Name) == "option stored on beside old values") {
            EXPECT_EQ(Dialog->Presets[1].XMin, 749);
        }
    }
}

TEST_F(PresetTest, PromotionPickerBoxFollowsThePresetAndReachesTheReplay) {
    PutText(u"Preset2.Name", u"Auto-queen site");
    PutInt(u"Preset2.XMin", 100);
    PutInt(u"Preset2.ClickPromotionPicker", 0);
    HeadlessWindow& w = Start();
    EXPECT_EQ(w.CheckOf(IDC_PROMOTION_PICKER), 1); // preset 0, never saved
    EXPECT_EQ(SharedState.ClickPromotionPicker, 1);
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 2));
    // Choosing the preset must move the box and the shared state together, as the replay reads the
    // shared one.
    EXPECT_EQ(w.CheckOf(IDC_PROMOTION_PICKER), 0);
    EXPECT_EQ(SharedState.ClickPromotionPicker, 0);

    // A click takes effect at once and writes nothing; "Save" stores it.
    Journal.clear();
    ASSERT_TRUE(w.Click(IDC_PROMOTION_PICKER));
    EXPECT_EQ(SharedState.ClickPromotionPicker, 1);
    EXPECT_EQ(Dialog->PromotionPickerCheck, 1);
    EXPECT_TRUE(JournalOf("write").empty());
    // The preset still holds the old value here: the click went to the shared state and the
    // dialog's member, and only "Save" copies it into the preset and the store.
    EXPECT_EQ(Dialog->Presets[2].ClickPromotionPicker, 0);
    ASSERT_TRUE(w.Click(IDC_SAVE));
    EXPECT_EQ(StoredInt(u"Preset2.ClickPromotionPicker"), 1);
    // Although one value changed, the save writes the preset's full set of eleven.
    EXPECT_EQ(JournalOf("write"), WritesOfPreset(2));

    // Across a restart, and off again by a click.
    Dialog.reset();
    HeadlessWindow& again = Start();
    ASSERT_TRUE(again.SelectItem(IDC_PRESET, 2));
    EXPECT_EQ(again.CheckOf(IDC_PROMOTION_PICKER), 1);
    ASSERT_TRUE(again.Click(IDC_PROMOTION_PICKER));
    EXPECT_EQ(SharedState.ClickPromotionPicker, 0);
    // Going back to preset 0 shows its own value again, unsaved changes of preset 2 gone.
    ASSERT_TRUE(again.SelectItem(IDC_PRESET, 0));
    EXPECT_EQ(SharedState.ClickPromotionPicker, 1);
    EXPECT_EQ(again.CheckOf(IDC_PROMOTION_PICKER), 1);
}

// Enter while the preset box has the focus is "Save" (the name typed is kept and the program
// goes on); Enter anywhere else is still the default button, "Close".
struct EnterCase {
    const char* Name;
    bool TypeInBox;  // the name typed into the preset box (else chosen from its list)
    bool ClickAfter; // then a check box clicked: the focus leaves the box
    // In the rows below, Saved and Ended are opposites: Enter either saves and leaves the dialog
    // open, or closes it without saving.
    bool Saved;
    bool Ended;
};

// The parameter comes in through WithParamInterface because PresetTest is already a GoogleTest
// fixture; TestWithParam would bring in ::testing::Test a second time.
class PresetEnterTest : public PresetTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(PresetEnterTest, EnterInThePresetBoxSaves) {
    const EnterCase& c = GetParam();
    HeadlessWindow& w = Start();
    // Choosing from the list also puts the focus in the preset box, which is all the
    // "ChosenFromList" row relies on.
    ASSERT_TRUE(w.SelectItem(IDC_PRESET, 1));
    if (c.TypeInBox) {
        ASSERT_TRUE(w.Type(IDC_PRESET, u"Club site"));
    }
    if (c.ClickAfter) {
        ASSERT_TRUE(w.Click(IDC_DRAG_AND_DROP));
    }
    Journal.clear();
    ASSERT_TRUE(w.PressEnter());
    EXPECT_EQ(w.Ended, c.Ended);
    // Comparing the outcome as a bool lets one line serve the rows that save and the row that does
    // not.
    EXPECT_EQ(JournalOf("write") == WritesOfPreset(1), c.Saved);
    if (c.Saved) {
        // Without typing, the text in the box is the default name, and Enter saves it as an
        // ordinary name.
        EXPECT_EQ(Dialog->Presets[1].Name, c.TypeInBox ? u"Club site" : u"<PRESET2>");
        EXPECT_EQ(w.Control(IDC_PRESET)->Items[1], Dialog->Presets[1].Name);
        EXPECT_EQ(w.Control(IDC_PRESET)->Selection, 1);
    }
}

// The third row types a name just as the first does and differs only in the click that follows, so
// it shows that the focus decides and not the changed text.
INSTANTIATE_TEST_SUITE_P(Focus, PresetEnterTest,
                         ::testing::Values(EnterCase{"NameTyped", true, false, true, false},
                                           EnterCase{"ChosenFromList", false, false, true, false},
                                           EnterCase{"FocusMovedOn", true, true, false, true}),
                         [](const auto& p) { return std::string(p.param.Name); });

// The default button clicked with the mouse still closes, whatever was typed before.
TEST_F(PresetTest, CloseClickedAfterTypingStillCloses) {
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.Type(IDC_PRESET, u"Club site"));
    // In a Windows dialog, Enter and a click on the default button both arrive as that button's
    // command. The handler has to tell them apart, or this click would be taken for a save.
    ASSERT_TRUE(w.Click(IdOk));
    EXPECT_TRUE(w.Ended);
    EXPECT_EQ(w.EndCode, IdOk);
}

} // namespace
} // namespace quorvel::test
