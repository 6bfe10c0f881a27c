// The game the end-to-end games play (e2e-real-game.sh), in one place: its moves are checked
// for legality by chess.js and written out as real-game.txt, one ply a line, which the test
// and its page read. Run it after changing the moves:
//   (cd tools/fixtures && npm install) && node tools/e2e/real-game.mjs
// Columns: ply, the move (from, to, promotion letter), its SAN, the text the e-board library
// must be handed when it is the opponent's move ("White Nf3", "Black kc8": piece letter in
// the mover's case and the destination, a pawn's destination alone, a castling as the
// king's move), the square of the king it checks ("-" for none), the placement after it.
import { writeFileSync } from "node:fs";

const { Chess } = await import(
  new URL("../fixtures/node_modules/chess.js/dist/esm/chess.js", import.meta.url).href
);

// A French Advance: White takes en passant (exf6) and castles short, Black takes en passant
// (cxb3) and castles long; each side has a piece going straight back (...Bxh2+ Kh1 ...Bd6,
// Ng5 ...h6 Nf3); the checks are a bishop's, a knight's, a queen's and a promotion's
// (...fxe1=Q+).
const MOVES = `
 1. e4 e6 2. d4 d5 3. e5 c5 4. c3 Nc6 5. Nf3 Qb6 6. a3 c4 7. Nbd2 Bd7 8. Be2 f5
 9. exf6 Nxf6 10. O-O Bd6 11. Re1 O-O-O 12. b4 cxb3 13. Nxb3 Bxh2+ 14. Kh1 Bd6
15. Ng5 h6 16. Nf3 g5 17. Be3 g4 18. Nfd2 Rdg8 19. Bd3 h5 20. Nc5 h4 21. Qa4 g3
22. Nxd7 gxf2 23. Nxb6+ axb6 24. Qa8+ Kc7 25. Qxg8 fxe1=Q+ 26. Rxe1 Rxg8`;

const chess = new Chess();
const lines = [];
const seen = new Set();
for (const san of MOVES.split(/\s+/).filter((w) => w && !/^\d+\.$/.test(w))) {
  const m = chess.move(san); // throws on an illegal move
  const white = m.color === "w";
  const piece = m.piece === "p" ? "" : white ? m.piece.toUpperCase() : m.piece;
  const text = `${white ? "White" : "Black"} ${piece}${m.to}`;
  let check = "-";
  if (chess.inCheck()) {
    const king = chess.findPiece({ type: "k", color: chess.turn() });
    check = king[0];
  }
  const placement = chess.fen().split(" ")[0];
  lines.push([lines.length + 1, m.from + m.to + (m.promotion || ""), m.san, text.replace(" ", "_"), check, placement].join(" "));
  for (const f of ["e", "k", "q", "p"]) if (m.flags.includes(f)) seen.add(f + m.color);
  if (check !== "-") seen.add("+" + m.color);
}
// What the game exists to show, for both sides.
for (const need of ["ew", "eb", "kw", "qb", "pb", "+w", "+b"])
  if (!seen.has(need)) throw new Error("the game lacks " + need);
if (lines.length < 30) throw new Error("the game is shorter than 30 plies");
writeFileSync(
  new URL("real-game.txt", import.meta.url),
  "# Written by real-game.mjs (chess.js checked every move): ply move SAN text check placement\n" +
    lines.join("\n") + "\n",
);
console.log(`${lines.length} plies written to real-game.txt`);
