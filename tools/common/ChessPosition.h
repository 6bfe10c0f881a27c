// ChessPosition: a piece placement with just enough move rules for the development tools
// (the substitute e-board library and the practice board): moves of any piece of either
// colour, with castling moving the rook, en passant removing the pawn and promotion making
// the piece asked for (a queen unless told). No legality beyond "a piece stands on the source, none
// of its own colour on the destination" is checked: the tools stand in for boards on which a user
// may do anything. Plain value type, no platform code, no shared state; not thread-safe by itself.
#pragma once

#include <cctype>
#include <string>

namespace quorvel_tools {

// Square index as the e-board placement orders squares: a8 is 0, h8 7, a7 8, ..., h1 63.
inline int SquareIndex(int file0, int rank1) {
    return file0 + 8 * (8 - rank1);
}
inline int SquareFile(int index) {
    return index % 8;
}
inline int SquareRank(int index) {
    return 8 - index / 8;
}

inline std::string SquareName(int index) {
    if (index < 0 || index > 63)
        return "??";
    return std::string{static_cast<char>('a' + SquareFile(index)),
                       static_cast<char>('1' + SquareRank(index) - 1)};
}

// "e2" -> index; -1 for anything that is not a square name (lower-case file only).
inline int ParseSquare(const std::string& text, std::size_t at = 0) {
    if (text.size() < at + 2)
        return -1;
    const char f = text[at];
    const char r = text[at + 1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8')
        return -1;
    return SquareIndex(f - 'a', r - '0');
}

inline bool IsWhitePiece(char p) {
    return p >= 'A' && p <= 'Z';
}
inline bool IsBlackPiece(char p) {
    return p >= 'a' && p <= 'z';
}
inline bool IsPieceLetter(char p) {
    switch (p) {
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

struct MoveOutcome {
    bool Ok = false;
    const char* Error = ""; // why a move was refused
    char Piece = ' ';       // the piece that moved, as it stood on the source
    bool Capture = false;
    bool Castle = false;
    bool EnPassant = false;
    bool Promotion = false;
    char PromotedTo = 0; // 'Q', 'R', 'B' or 'N' after a promotion
};

class ChessPosition {
  public:
    ChessPosition() { Clear(); }

    static ChessPosition Start() {
        ChessPosition p;
        p.SetPlacement("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        return p;
    }

    void Clear() {
        for (char& c : Squares)
            c = ' ';
        EnPassantTarget = -1;
    }

    char At(int index) const { return index >= 0 && index < 64 ? Squares[index] : ' '; }
    void Put(int index, char piece) {
        if (index >= 0 && index < 64)
            Squares[index] = piece;
    }

    // Reads the piece-placement field of a FEN (anything after the first blank is
    // ignored). Returns false, leaving the position unchanged, unless the text describes
    // exactly eight ranks of eight squares.
    bool SetPlacement(const std::string& fen) {
        char next[64];
        int square = 0;
        int inRank = 0;
        int ranks = 1;
        for (char c : fen) {
            if (c == ' ')
                break;
            if (c == '/') {
                if (inRank != 8)
                    return false;
                inRank = 0;
                ++ranks;
                continue;
            }
            if (c >= '1' && c <= '8') {
                const int n = c - '0';
                if (inRank + n > 8 || square + n > 64)
                    return false;
                for (int i = 0; i < n; ++i)
                    next[square++] = ' ';
                inRank += n;
                continue;
            }
            if (!IsPieceLetter(c) || inRank >= 8 || square >= 64)
                return false;
            next[square++] = c;
            ++inRank;
        }
        if (square != 64 || ranks != 8 || inRank != 8)
            return false;
        for (int i = 0; i < 64; ++i)
            Squares[i] = next[i];
        EnPassantTarget = -1;
        return true;
    }

    // The FEN piece placement, ranks 8 to 1 separated by '/'.
    std::string Placement() const {
        std::string out;
        for (int rank = 8; rank >= 1; --rank) {
            int empty = 0;
            for (int file = 0; file < 8; ++file) {
                const char c = Squares[SquareIndex(file, rank)];
                if (c == ' ') {
                    ++empty;
                    continue;
                }
                if (empty > 0)
                    out += static_cast<char>('0' + empty);
                empty = 0;
                out += c;
            }
            if (empty > 0)
                out += static_cast<char>('0' + empty);
            if (rank > 1)
                out += '/';
        }
        return out;
    }

    // `promotion` names the piece a pawn on the last rank becomes ('Q', 'R', 'B' or 'N',
    // either case; anything else makes a queen). It is ignored on other moves.
    MoveOutcome Apply(int from, int to, char promotion = 'Q') {
        MoveOutcome m;
        if (from < 0 || from > 63 || to < 0 || to > 63) {
            m.Error = "bad-square";
            return m;
        }
        if (from == to) {
            m.Error = "same-square";
            return m;
        }
        const char piece = Squares[from];
        if (piece == ' ') {
            m.Error = "empty-source";
            return m;
        }
        const char target = Squares[to];
        const bool white = IsWhitePiece(piece);
        if (target != ' ' && IsWhitePiece(target) == white) {
            m.Error = "own-piece-on-destination";
            return m;
        }
        m.Ok = true;
        m.Piece = piece;
        m.Capture = target != ' ';
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(piece)));
        const int df = SquareFile(to) - SquareFile(from);
        const int dr = SquareRank(to) - SquareRank(from);

        if (kind == 'P' && df != 0 && target == ' ' && to == EnPassantTarget) {
            // The captured pawn stands beside the source, on the destination's file.
            Squares[SquareIndex(SquareFile(to), SquareRank(from))] = ' ';
            m.Capture = true;
            m.EnPassant = true;
        }
        if (kind == 'K' && dr == 0 && (df == 2 || df == -2)) {
            const int rank = SquareRank(from);
            const int rookFrom = SquareIndex(df > 0 ? 7 : 0, rank);
            const int rookTo = SquareIndex(df > 0 ? 5 : 3, rank);
            if (std::toupper(static_cast<unsigned char>(Squares[rookFrom])) == 'R' &&
                IsWhitePiece(Squares[rookFrom]) == white) {
                Squares[rookTo] = Squares[rookFrom];
                Squares[rookFrom] = ' ';
                m.Castle = true;
            }
        }
        Squares[to] = piece;
        Squares[from] = ' ';
        EnPassantTarget = -1;
        if (kind == 'P' && df == 0 && (dr == 2 || dr == -2))
            EnPassantTarget = SquareIndex(SquareFile(from), SquareRank(from) + dr / 2);
        if (kind == 'P' && (SquareRank(to) == 8 || SquareRank(to) == 1)) {
            char made = static_cast<char>(std::toupper(static_cast<unsigned char>(promotion)));
            if (made != 'Q' && made != 'R' && made != 'B' && made != 'N')
                made = 'Q';
            Squares[to] = white ? made : static_cast<char>(std::tolower(made));
            m.Promotion = true;
            m.PromotedTo = made;
        }
        return m;
    }

    // "Pe2-e4" form: piece letter (upper case), source, '-' or 'x', destination, and
    // "=Q" (the piece made) after a promotion. Positions 1-2 and 4-5 are always the two
    // squares.
    static std::string MoveText(const MoveOutcome& m, int from, int to) {
        std::string text;
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(m.Piece)));
        text += SquareName(from);
        text += m.Capture ? 'x' : '-';
        text += SquareName(to);
        if (m.Promotion) {
            text += '=';
            text += m.PromotedTo != 0 ? m.PromotedTo : 'Q';
        }
        return text;
    }

  private:
    char Squares[64];
    int EnPassantTarget = -1; // the square a pawn just skipped, or -1
};

} // namespace quorvel_tools
