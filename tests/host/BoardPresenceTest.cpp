// Whether the board rectangle still shows the board: every board screenshot of the fixtures
// (web board libraries in chromium: several themes and sizes, highlights, a check glow,
// pieces in both orientations) reads as shown at its own rectangle with its own colours, and
// as gone once the page scrolled by 40 px, the board was resized, half of it covered, or a
// board of another theme drawn in its place.
#include "board/BoardFinder.h"
#include "board/BoardPresence.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"

#include <cstdio>
#include <dirent.h>
#include <map>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

std::string BoardsDir() {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/boards/";
}

std::vector<std::string> BoardImages() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(BoardsDir().c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A page around the board: the board's image at (x, y) of a white page, as after a scroll.
ImageBuffer OnPage(const ImageBuffer& board, std::int32_t x, std::int32_t y) {
    ImageBuffer page(board.Width(), board.Height());
    page.FillRect(0, 0, page.Width(), page.Height(), 0x00FFFFFF);
    const ImagePixelReader from(board.View());
    for (std::int32_t row = 0; row < board.Height(); ++row)
        for (std::int32_t col = 0; col < board.Width(); ++col)
            page.SetPixel(col + x, row + y, from.ReadPixel(col, row));
    return page;
}

// The board drawn smaller or larger in the same place (nearest pixel).
ImageBuffer Resized(const ImageBuffer& board, double factor) {
    ImageBuffer page(board.Width(), board.Height());
    page.FillRect(0, 0, page.Width(), page.Height(), 0x00FFFFFF);
    const ImagePixelReader from(board.View());
    for (std::int32_t row = 0; row < board.Height(); ++row)
        for (std::int32_t col = 0; col < board.Width(); ++col) {
            const auto x = static_cast<std::int32_t>(col / factor);
            const auto y = static_cast<std::int32_t>(row / factor);
            if (x < board.Width() && y < board.Height())
                page.SetPixel(col, row, from.ReadPixel(x, y));
        }
    return page;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 40 || d < -40)
            return false;
    }
    return true;
}

struct Board {
    std::string Name;
    ImageBuffer Image;
    BoardLocation Found;
};

std::vector<Board> LoadBoards() {
    std::vector<Board> boards;
    for (const std::string& name : BoardImages()) {
        Board b;
        b.Name = name;
        std::string error;
        if (!probe::LoadPngImage(BoardsDir() + name, b.Image, error)) {
            ADD_FAILURE() << name << ": " << error;
            continue;
        }
        b.Found = LocateBoard(b.Image.View());
        boards.push_back(std::move(b));
    }
    return boards;
}

TEST(BoardPresenceTest, FixtureBoardsReadAsShownAndTheirChangesAsGone) {
    const std::vector<Board> boards = LoadBoards();
    ASSERT_GE(boards.size(), 30u);
    struct Tally {
        int Right = 0;
        int All = 0;
    };
    std::map<std::string, Tally> rates;
    const auto check = [&](const std::string& what, const Board& b, const ImageBuffer& image,
                           bool shownExpected) {
        const BoardPresence p = ReadBoardPresence(image.View(), b.Image.Width(), b.Image.Height(),
                                                  b.Found.Color1, b.Found.Color2);
        Tally& t = rates[what];
        ++t.All;
        const bool right = p.Known && p.Shown == shownExpected;
        if (right)
            ++t.Right;
        EXPECT_TRUE(right) << b.Name << " " << what << ": " << p.LightRead << " light and "
                           << p.DarkRead << " dark squares read";
    };

    for (const Board& b : boards) {
        // The finder's colours stand for a calibration's; a board it cannot read is no case.
        ASSERT_TRUE(b.Found.Found) << b.Name;
        check("as calibrated", b, b.Image, true);
        check("scrolled 40 px", b, OnPage(b.Image, 0, -40), false);
        check("scrolled sideways 40 px", b, OnPage(b.Image, 40, 0), false);
        check("resized to 85 %", b, Resized(b.Image, 0.85), false);
        check("resized to 115 %", b, Resized(b.Image, 1.15), false);
        ImageBuffer covered = OnPage(b.Image, 0, 0);
        covered.FillRect(0, 0, b.Image.Width() / 2, b.Image.Height(), 0x00F4F4F4);
        check("half covered", b, covered, false);
        // Another theme at the same size in the same place.
        for (const Board& other : boards) {
            // Two libraries' "brown" themes differ by up to 26 units: one look, not two.
            const bool sameTheme = Near(other.Found.Color1, b.Found.Color1) &&
                                   Near(other.Found.Color2, b.Found.Color2);
            if (!sameTheme && other.Image.Width() == b.Image.Width()) {
                SCOPED_TRACE(other.Name);
                check("another theme", b, other.Image, false);
                break;
            }
        }
    }
    for (const auto& [what, t] : rates)
        std::printf("[ presence ] %-24s %d of %d right\n", what.c_str(), t.Right, t.All);
}

TEST(BoardPresenceTest, NothingToJudgeWithoutColoursOrSize) {
    ImageBuffer image(400, 400);
    EXPECT_FALSE(ReadBoardPresence(image.View(), 400, 400, 0x808080, 0x808080).Known);
    EXPECT_FALSE(ReadBoardPresence(image.View(), 16, 16, 0xFFFFFF, 0x000000).Known);
    EXPECT_FALSE(ReadBoardPresence(ImageView{}, 400, 400, 0xFFFFFF, 0x000000).Known);
}

} // namespace
} // namespace quorvel::test

#endif
