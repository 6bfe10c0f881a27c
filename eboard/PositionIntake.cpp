#include "eboard/PositionIntake.h"

#include "eboard/NewGame.h"

#include <string_view>

namespace quorvel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPieceLetter(char c) {
    switch (c) {
    case 'P':
    case 'N':
    case 'B':
    case 'R':
    case 'Q':
    case 'K':
    case 'p':
    case 'n':
    case 'b':
    case 'r':
    case 'q':
    case 'k':
        return true;
    default:
        return false;
    }
}

bool IsReported(const SharedPosition::Squares& squares) {
    for (const char c : squares)
        if (c == 0)
            return false;
    return true;
}

bool IsStartingPosition(const SharedPosition::Squares& squares) {
    return std::string_view(squares.data(), squares.size()) == kStartingPlacement;
}

} // namespace

void ParseBoardText(const char* text, SharedPosition::Squares& squares) noexcept {
    if (text == nullptr)
        return;
    int position = 0;
    int square = 0;
    while (position < 64) {
        const char c = text[position];
        if (IsDigit(c)) {
            int run = c - '0';
            ++position;
            // The second digit is read even when the first was the 64th character.
            if (IsDigit(text[position])) {
                run = run * 10 + (text[position] - '0');
                ++position;
            }
            for (; run > 0 && square < 64; --run)
                squares[static_cast<std::size_t>(square++)] = ' ';
        } else if (c == '.' || IsPieceLetter(c)) {
            squares[static_cast<std::size_t>(square++)] = c == '.' ? ' ' : c;
            ++position;
        } else if (c == '\0') {
            break;
        } else {
            ++position;
        }
        if (square >= 64)
            break;
    }
}

int ScanCallback(const char* /*text*/) noexcept {
    if (SharedState.ProcessEnding)
        return 0;
    SharedState.BoardReady = true;
    return 0;
}

int StableBoardCallback(const char* text) noexcept {
    // The position's lock may be held by a thread the ending process has cut off.
    if (SharedState.ProcessEnding)
        return 0;
    bool newGame = false;
    try {
        SharedState.BoardSquares.Change([text, &newGame](SharedPosition::Squares& squares) {
            // Set up again after another position: the last game is over. The first report
            // of all starts nothing; there was no game before it.
            const bool wasOther = IsReported(squares) && !IsStartingPosition(squares);
            ParseBoardText(text, squares);
            newGame = wasOther && IsStartingPosition(squares);
        });
    } catch (...) {
        // A lock that cannot be taken loses this report; the next one comes soon.
    }
    if (newGame)
        StartNewGame();
    SharedState.BoardReady = true;
    return 0;
}

} // namespace quorvel
