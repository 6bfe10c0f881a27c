// The user guide (docs/guide.md) kept honest against the program:
// - every text in the first column of its table "What the status line says" is one the
//   program can write: it must match a text made by the program's own code (its constants
//   and the functions that word its outcomes), with W, H, X, Y and N standing for numbers,
//   NAME for a preset's name and "..." after a colon for the rest of the line;
// - every status line the prose quotes as an example is one of that table's texts;
// - every picture it shows lies in docs/images and is one that tools/docs/screenshots.sh
//   makes.
#include "board/CornerCapture.h"
#include "board/FindBoard.h"
#include "eboard/OpponentDispatch.h"
#include "ui/FollowBoard.h"
#include "ui/PellwickDlg.h"
#include "ui/SetCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel {
namespace {

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?'; // the status texts are plain ASCII
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first cells of the table under "## What the status line says", each split at " / "
// (one row may name texts that belong together).
std::vector<std::string> GuideStatusTexts(const std::string& guide) {
    std::vector<std::string> texts;
    bool inSection = false;
    int tableRow = 0;
    for (const std::string& line : Lines(guide)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## What the status line says";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0)
            continue;
        if (++tableRow == 1) // the header (its rule "|---|" starts otherwise)
            continue;
        const std::string cell = Trim(line.substr(1, line.find(" |", 1) - 1));
        for (std::size_t at = 0;;) {
            const std::size_t slash = cell.find(" / ", at);
            texts.push_back(Trim(cell.substr(at, slash - at)));
            if (slash == std::string::npos)
                break;
            at = slash + 3;
        }
    }
    return texts;
}

// A guide text as a pattern: its placeholders stand for what the program puts there.
std::regex PatternOf(const std::string& text) {
    std::string pattern;
    for (std::size_t i = 0; i < text.size();) {
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        const auto wordAt = [&](const std::string& word) {
            const std::size_t end = i + word.size();
            return wordStart && text.compare(i, word.size(), word) == 0 &&
                   (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])));
        };
        if (text.compare(i, 3, "...") == 0 && i >= 2 && text.compare(i - 2, 2, ": ") == 0) {
            pattern += ".+"; // ": ...": the rest of the line ("Initializing ..." is literal)
            i += 3;
        } else if (wordAt("NAME")) {
            pattern += ".+";
            i += 4;
        } else if (wordAt("W") || wordAt("H") || wordAt("X") || wordAt("Y") || wordAt("N")) {
            pattern += "-?[0-9]+";
            i += 1;
        } else {
            if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos)
                pattern += '\\';
            pattern += text[i];
            ++i;
        }
    }
    return std::regex(pattern);
}

MoveReading Reading(const char* from, const char* to) {
    MoveReading reading;
    reading.SourceName = {from[0], from[1], 0};
    reading.DestinationName = {to[0], to[1], 0};
    return reading;
}

// Every status text the program words, with example values where it fills some in.
std::vector<std::string> ProgramStatusTexts() {
    std::vector<std::u16string> texts = {
        kPlayingWhiteText,
        kPlayingBlackText,
        kChooseColourText,
        kLibraryWaitText,
        kInitializingText,
        kNoLibraryStatus,
        kNoBoardKnownText,
        kBoardNotVisibleText,
        kTwoBoardsText,
        kSetCancelledText,
        SavedPresetText(1, u"Wood board"),
        BoardMovedText(710, 175, 640, 640),
        KeptMoveDroppedText("Pe2-e4"),
        DisagreementText(Reading("e2", "e4")),
    };
    DispatchResult twoFit;
    twoFit.Reading = Reading("g8", "f6");
    twoFit.Other = Reading("e7", "f6");
    texts.push_back(AmbiguityText(twoFit));

    BoardSearchOutcome search;
    texts.push_back(BoardSearchStatusText(search)); // the screen could not be read
    search.Captured = true;
    texts.push_back(BoardSearchStatusText(search)); // none found
    search.Location.Ambiguous = true;
    texts.push_back(BoardSearchStatusText(search));
    search.Location = BoardLocation{};
    search.Location.Found = true;
    search.Location.X = 340;
    search.Location.Y = 20;
    search.Location.W = 480;
    search.Location.H = 480;
    texts.push_back(BoardSearchStatusText(search));

    for (const bool captured : {false, true}) {
        for (const RefineStatus status :
             {RefineStatus::BoardFound, RefineStatus::PartlyFound, RefineStatus::NotFound,
              RefineStatus::TooSmall, RefineStatus::TooLarge}) {
            for (const AxisFix horizontal : {AxisFix::Kept, AxisFix::Measured}) {
                CalibrationOutcome outcome;
                outcome.Captured = captured;
                outcome.Refinement.Status = status;
                outcome.Refinement.Horizontal = horizontal;
                texts.push_back(CalibrationStatusText(outcome));
            }
        }
    }
    std::vector<std::string> out;
    for (const std::u16string& text : texts)
        out.push_back(Utf8(text));
    return out;
}

TEST(GuideTest, EveryStatusTextInTheGuideIsOneTheProgramWrites) {
    const std::string guide = ReadSourceFile("docs/guide.md");
    ASSERT_FALSE(guide.empty()) << "docs/guide.md not found";
    const std::vector<std::string> listed = GuideStatusTexts(guide);
    // The table is there and was read: a parse that finds nothing checks nothing.
    ASSERT_GE(listed.size(), 20u);
    const std::vector<std::string> program = ProgramStatusTexts();
    for (const std::string& text : listed) {
        const std::regex pattern = PatternOf(text);
        bool written = false;
        for (const std::string& candidate : program)
            written = written || std::regex_match(candidate, pattern);
        EXPECT_TRUE(written) << "the guide lists \"" << text
                             << "\", which the program never writes";
    }
}

// The texts the guide quotes in its prose ("..."), line breaks and indents as one space.
std::vector<std::string> GuideQuotedTexts(const std::string& guide) {
    std::string flat;
    for (const char c : guide) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space)
            flat += c;
        else if (!flat.empty() && flat.back() != ' ')
            flat += ' ';
    }
    std::vector<std::string> quoted;
    const std::regex quote("\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(flat.begin(), flat.end(), quote);
         it != std::sregex_iterator(); ++it)
        quoted.push_back((*it)[1].str());
    return quoted;
}

std::string FirstTwoWords(const std::string& text) {
    const std::size_t first = text.find(' ');
    if (first == std::string::npos)
        return text;
    return text.substr(0, text.find(' ', first + 1));
}

// A status line quoted as an example in the prose ("Board found: 480 x 480 at 340, 20.") is
// one of the table's texts with its values filled in: a quote that opens as a table text
// does must match one of them.
TEST(GuideTest, EveryStatusLineQuotedInTheProseIsOneOfTheTable) {
    const std::string guide = ReadSourceFile("docs/guide.md");
    const std::vector<std::string> listed = GuideStatusTexts(guide);
    ASSERT_GE(listed.size(), 20u);
    std::set<std::string> openings;
    for (const std::string& text : listed)
        openings.insert(FirstTwoWords(text));
    int checked = 0;
    for (const std::string& quote : GuideQuotedTexts(guide)) {
        if (openings.count(FirstTwoWords(quote)) == 0)
            continue;
        ++checked;
        bool listedText = false;
        for (const std::string& text : listed)
            listedText = listedText || std::regex_match(quote, PatternOf(text));
        EXPECT_TRUE(listedText) << "the guide quotes \"" << quote
                                << "\", which is none of the status texts of its table";
    }
    // The first game's steps and the fast games' section quote several.
    EXPECT_GE(checked, 8);
}

// The check itself: placeholders match what the program fills in, and only that.
TEST(GuideTest, PlaceholdersStandForNumbersNamesAndTheRest) {
    EXPECT_TRUE(std::regex_match("Board found: 480 x 480 at -340, 20.",
                                 PatternOf("Board found: W x H at X, Y.")));
    EXPECT_FALSE(
        std::regex_match("Board found: big at 340, 20.", PatternOf("Board found: W x H at X, Y.")));
    EXPECT_TRUE(
        std::regex_match("Saved as preset 2: Wood board.", PatternOf("Saved as preset N: NAME.")));
    EXPECT_TRUE(std::regex_match("The corners are too close: click the top left.",
                                 PatternOf("The corners are too close: ...")));
    EXPECT_FALSE(std::regex_match("You are playing BLACK.", PatternOf("You are playing WHITE.")));
    EXPECT_FALSE(std::regex_match("Board found", PatternOf("Board found.")));
    EXPECT_TRUE(std::regex_match("Initializing ...", PatternOf("Initializing ...")));
    EXPECT_FALSE(std::regex_match("Initializing now", PatternOf("Initializing ...")));
    const std::vector<std::string> texts =
        GuideStatusTexts("## What the status line says\n\n| status line | meaning |\n|---|---|\n"
                         "| A. / B. | both |\n| C. | one |\n\n## Next\n\n| D. | not here |\n");
    EXPECT_EQ(texts, (std::vector<std::string>{"A.", "B.", "C."}));
    EXPECT_EQ(GuideQuotedTexts("says \"Board found:\n   480 x 480.\" and \"Find\""),
              (std::vector<std::string>{"Board found: 480 x 480.", "Find"}));
    EXPECT_EQ(FirstTwoWords("Board found: W x H"), "Board found:");
    EXPECT_EQ(FirstTwoWords("Find"), "Find");
}

// The names of the pictures tools/docs/screenshots.sh makes: the first word after each call
// of its shot and dialog_shot functions.
std::set<std::string> PicturesTheScriptMakes() {
    std::set<std::string> names;
    const std::regex call("^\\s*(shot|dialog_shot)\\s+([A-Za-z0-9_-]+)");
    for (const std::string& line : Lines(ReadSourceFile("tools/docs/screenshots.sh"))) {
        std::smatch m;
        if (std::regex_search(line, m, call))
            names.insert(m[2].str());
    }
    return names;
}

TEST(GuideTest, EveryPictureInTheGuideIsMadeByTheScreenshotScript) {
    const std::string guide = ReadSourceFile("docs/guide.md");
    const std::set<std::string> made = PicturesTheScriptMakes();
    ASSERT_GE(made.size(), 5u);
    const std::regex picture("!\\[[^\\]]*\\]\\(images/([A-Za-z0-9_-]+)\\.png\\)");
    int shown = 0;
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), picture);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        ++shown;
        EXPECT_EQ(made.count(name), 1u)
            << "docs/images/" << name << ".png is not made by tools/docs/screenshots.sh";
        EXPECT_TRUE(std::filesystem::exists(std::string(QUORVEL_SOURCE_DIR) + "/docs/images/" +
                                            name + ".png"))
            << "docs/images/" << name << ".png is missing";
    }
    EXPECT_GE(shown, 5);
    // And the other way: no picture in docs/images that no step of the script makes any more.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUORVEL_SOURCE_DIR) + "/docs/images"))
        EXPECT_EQ(made.count(entry.path().stem().string()), 1u)
            << entry.path().filename() << " is not made by tools/docs/screenshots.sh";
}

} // namespace
} // namespace quorvel
