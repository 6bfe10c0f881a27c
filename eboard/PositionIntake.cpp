#include "eboard/PositionIntake.h"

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
    try {
        SharedState.BoardSquares.Change(
            [text](SharedPosition::Squares& squares) { ParseBoardText(text, squares); });
    } catch (...) {
        // A lock that cannot be taken loses this report; the next one comes soon.
    }
    SharedState.BoardReady = true;
    return 0;
}

} // namespace quorvel
