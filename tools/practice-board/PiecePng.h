// PiecePng: decodes a piece image (PNG, any colour type) into a premultiplied Sprite.
// The bytes may come from a resource of the practice board or from a file in tests.
// Pure; any thread; never throws past its result.
#pragma once

#include "BoardPixels.h"

#include <cstddef>
#include <string>

namespace quorvel_tools {

// False, with a reason in `error`, when the bytes are not a PNG image.
bool DecodePiecePng(const unsigned char* bytes, std::size_t size, Sprite& out, std::string& error);

// The FEN letters of the twelve pieces in the order the piece images are numbered, and the
// file name of each image in the asset folder ("wP.png" ... "bK.png").
constexpr char kPieceLetters[] = "PNBRQKpnbrqk";
std::string PieceFileName(char piece);

} // namespace quorvel_tools
