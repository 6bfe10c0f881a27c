#include "eboard/MoveReplay.h"

#include "board/SquareInput.h"
#include "state/SharedState.h"

#include <cstring>
#include <string>

namespace quorvel {

namespace {

// The library's texts are plain ASCII; each byte becomes one UTF-16 unit.
char16_t Widen(char c) {
    return static_cast<char16_t>(static_cast<unsigned char>(c));
}

int RankValue(char16_t c) {
    return (c >= u'0' && c <= u'9') ? c - u'0' : 0;
}

} // namespace

bool ReplayMoveText(const char* text, bool turned) {
    if (text == nullptr)
        return false;
    // Position 5 may be the terminator itself: a five-character text is accepted.
    if (std::strlen(text) < 5)
        return false;

    const char16_t c1 = Widen(text[1]);
    const char16_t c2 = Widen(text[2]);
    const char16_t c4 = Widen(text[4]);
    const char16_t c5 = Widen(text[5]);
    SharedState.DgtMoveText.Set(std::u16string{c1, c2, u'-', c4, c5});

    int sourceFile = FileLetterToIndex(c1);
    int sourceRank = RankValue(c2);
    int destFile = FileLetterToIndex(c4);
    int destRank = RankValue(c5);
    if (turned) {
        sourceFile = 9 - sourceFile;
        sourceRank = 9 - sourceRank;
        destFile = 9 - destFile;
        destRank = 9 - destRank;
    }

    const bool drag = SharedState.DragAndDrop != 0;
    SendSquareAction(sourceRank, sourceFile, drag ? PressOnly : Click);
    SendSquareAction(destRank, destFile, drag ? ReleaseOnly : Click);
    return true;
}

int WhiteMoveCallback(const char* text) noexcept {
    try {
        if (SharedState.PlayerSide == 0)
            ReplayMoveText(text, false);
        if (SharedState.PlayerSide == 1 && SharedState.Analyze != 0)
            ReplayMoveText(text, true);
    } catch (...) {
        // Nothing may unwind into the library.
    }
    return 0;
}

int BlackMoveCallback(const char* text) noexcept {
    try {
        if (SharedState.PlayerSide == 0) {
            if (SharedState.Analyze == 0)
                return 0;
            ReplayMoveText(text, false);
        }
        if (SharedState.PlayerSide == 1)
            ReplayMoveText(text, true);
    } catch (...) {
    }
    return 0;
}

} // namespace quorvel
