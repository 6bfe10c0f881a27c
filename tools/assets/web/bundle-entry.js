// Entry of the cm-chessboard bundle (regenerate.sh): the board and its markers extension as
// one classic script that sets window.CmChessboard. The piece and marker sprites travel
// inside it and are put into the page under the ids the library caches them under, so a
// page opened from file:// never fetches a sprite (Chromium refuses such requests).
import { Chessboard, BORDER_TYPE, COLOR, FEN } from "cm-chessboard/src/Chessboard.js";
import { Markers, MARKER_TYPE } from "cm-chessboard/src/extensions/markers/Markers.js";
import piecesSprite from "cm-chessboard/assets/pieces/standard.svg";
import markersSprite from "cm-chessboard/assets/extensions/markers/markers.svg";

function installSprite(id, svg) {
    if (document.getElementById(id)) return;
    const wrapper = document.createElement("div");
    wrapper.style.transform = "scale(0)";
    wrapper.style.position = "absolute";
    wrapper.setAttribute("aria-hidden", "true");
    wrapper.id = id;
    wrapper.insertAdjacentHTML("afterbegin", svg);
    (document.body || document.documentElement).appendChild(wrapper);
}

installSprite("cm-chessboard-sprite", piecesSprite);
installSprite("cm-chessboard-markers", markersSprite);

export { Chessboard, BORDER_TYPE, COLOR, FEN, Markers, MARKER_TYPE };
