// ControlCommand: one line of the substitute library's command file, parsed. Commands
// (one per line, blanks separate words, '#' starts a comment line):
//   move e2e4 | move e2-e4    make a move; its colour is the colour of the moved piece
//   white e2e4 | black e7e5   make a move and report it through that colour's callback
//                             (a promotion may name its piece: e7e8n, e7-e8=N; else a queen)
//   text white|black TEXT     hand TEXT to that colour's callback as it stands (no move)
//   position FEN | position startpos   set the placement and report it (stable board)
//   scan                      report the placement through the scan callback
//   stable                    report the placement through the stable-board callback
//   show | hide               show or hide the virtual e-board window
// Plain value type, no platform code.
#pragma once

#include "ChessPosition.h"

#include <cctype>
#include <sstream>
#include <string>

namespace quorvel_tools {

enum class CommandKind { None, Move, Text, Position, Scan, Stable, Show, Hide, Bad };
enum class MoveColour { ByPiece, White, Black };

struct ControlCommand {
    CommandKind Kind = CommandKind::None;
    MoveColour Colour = MoveColour::ByPiece;
    int From = -1;
    int To = -1;
    char Promotion = 0;   // 'Q', 'R', 'B' or 'N' when the move word names one
    std::string Argument; // the text of "text", the FEN of "position", the error of Bad
};

// "e2e4" or "e2-e4" (also "e2xe4"); false for anything else.
inline bool ParseMoveWord(const std::string& word, int& from, int& to) {
    if (word.size() == 4) {
        from = ParseSquare(word, 0);
        to = ParseSquare(word, 2);
    } else if (word.size() == 5 && (word[2] == '-' || word[2] == 'x')) {
        from = ParseSquare(word, 0);
        to = ParseSquare(word, 3);
    } else {
        return false;
    }
    return from >= 0 && to >= 0;
}

// As above, with an optional promotion piece after the destination ("e7e8n", "e7-e8=Q");
// `promotion` is then 'Q', 'R', 'B' or 'N', else 0.
inline bool ParseMoveWord(const std::string& word, int& from, int& to, char& promotion) {
    promotion = 0;
    if (ParseMoveWord(word, from, to))
        return true;
    if (word.size() < 5)
        return false;
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(word.back())));
    if (last != 'Q' && last != 'R' && last != 'B' && last != 'N')
        return false;
    std::string base = word.substr(0, word.size() - 1);
    if (base.back() == '=')
        base.pop_back();
    if (!ParseMoveWord(base, from, to))
        return false;
    promotion = last;
    return true;
}

inline ControlCommand ParseControlCommand(const std::string& rawLine) {
    ControlCommand cmd;
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t'))
        line.pop_back();
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#')
        return cmd; // blank or comment
    auto bad = [&](const char* why) {
        cmd = ControlCommand{};
        cmd.Kind = CommandKind::Bad;
        cmd.Argument = why;
        return cmd;
    };
    auto rest = [&]() {
        std::string r;
        std::getline(in, r);
        const auto start = r.find_first_not_of(" \t");
        return start == std::string::npos ? std::string() : r.substr(start);
    };
    std::string extra;
    if (word == "move" || word == "white" || word == "black") {
        cmd.Kind = CommandKind::Move;
        cmd.Colour = word == "white"   ? MoveColour::White
                     : word == "black" ? MoveColour::Black
                                       : MoveColour::ByPiece;
        std::string mv;
        if (!(in >> mv) || !ParseMoveWord(mv, cmd.From, cmd.To, cmd.Promotion))
            return bad("move needs two squares, as e2e4 (e7e8n for a promotion)");
        if (in >> extra)
            return bad("unexpected words after the move");
        return cmd;
    }
    if (word == "text") {
        std::string colour;
        if (!(in >> colour) || (colour != "white" && colour != "black"))
            return bad("text needs white or black");
        cmd.Kind = CommandKind::Text;
        cmd.Colour = colour == "white" ? MoveColour::White : MoveColour::Black;
        cmd.Argument = rest();
        return cmd;
    }
    if (word == "position") {
        cmd.Kind = CommandKind::Position;
        cmd.Argument = rest();
        if (cmd.Argument == "startpos")
            cmd.Argument = ChessPosition::Start().Placement();
        if (cmd.Argument.empty())
            return bad("position needs a FEN placement or startpos");
        ChessPosition probe;
        if (!probe.SetPlacement(cmd.Argument))
            return bad("position is not a FEN placement of 64 squares");
        return cmd;
    }
    CommandKind simple = CommandKind::Bad;
    if (word == "scan")
        simple = CommandKind::Scan;
    else if (word == "stable")
        simple = CommandKind::Stable;
    else if (word == "show")
        simple = CommandKind::Show;
    else if (word == "hide")
        simple = CommandKind::Hide;
    if (simple == CommandKind::Bad)
        return bad("unknown command");
    if (in >> extra)
        return bad("unexpected words after the command");
    cmd.Kind = simple;
    return cmd;
}

} // namespace quorvel_tools
