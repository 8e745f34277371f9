/*
 * Writes an item's name as a row of pieces, each in its own colour. Pieces splits the display name
 * and marks the maker's name, and the two drawing functions walk that list, moving right by each
 * piece's measured width. DrawItemName adds shadows and an optional count and has no width limit,
 * while DrawItemNameInBox draws without shadow and stops at the box's edge.
 */
#include "windows/items/item_name_drawing.h"

#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/window/ui_window.h"

namespace item_name {

namespace {

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kWhite = 0xFFFFFF, kGivenShadow = 0x5050FA;
constexpr uint32_t kPaleGreen = 0xADFF2F, kShownGreen = 0x669900;
// A made item's maker's name, or the line shown while it is asked for.
constexpr uint32_t kMakerColour = 0xE04040, kAskingColour = 0x4040E0, kMakerShadow = 0xE0E0E0;
constexpr int kMsgAskingMaker = 581;

struct Piece {
    std::string text;
    bool maker = false;
    uint32_t makerColour = kMakerColour;
};

// The shown name's pieces; the maker's name stands marked, and an unknown
// one (asked for by the lookup) as the asking line.
std::vector<Piece> Pieces(const ITEM_INFO& item) {
    // Stays -1 when the name has no maker's piece. The loop keeps order and number of the pieces,
    // so the index is also right for the new list.
    int makerPiece = -1;
    std::vector<Piece> pieces;
    for (std::string& text : item.GetDisplayNamePieces(&makerPiece)) pieces.push_back({std::move(text), false});
    if (makerPiece >= 0) {
        Piece& maker = pieces[size_t(makerPiece)];
        maker.maker = true;
        if (maker.text.empty()) {
            maker.text = MsgStr(kMsgAskingMaker);
            maker.makerColour = kAskingColour;
        }
    }
    return pieces;
}

} // namespace

// Swaps the red and blue bytes, keeps green and drops the top byte: 0xADFF2F becomes 0x2FFFAD.
uint32_t ToGdiColour(uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

uint32_t ShownNameColour(const ITEM_INFO& item) {
    // The top byte is masked off first, as it would otherwise defeat the comparison with
    // kPaleGreen. The replacement is made before the byte swap, because both constants are in RGB
    // order.
    uint32_t rgb = CSession::GetItemNameColor(item) & 0xFFFFFF;
    if (rgb == kPaleGreen) rgb = kShownGreen;
    return ToGdiColour(rgb);
}

int DrawItemName(UIWindow& window, int x, int y, const ITEM_INFO& item, uint32_t colour, bool withCount) {
    std::vector<Piece> pieces = Pieces(item);
    if (withCount) pieces.push_back({" [" + std::to_string(item.m_num) + "]", false});
    // While m_hideFlag is 0 the caller's colour is ignored; it applies to the other records only,
    // and in neither case to the maker's piece.
    const bool own = item.m_hideFlag == 0;
    int drawn = 0;
    for (const Piece& piece : pieces) {
        if (piece.text.empty()) continue;
        if (piece.maker)
            window.TextOutWithShadow(x + drawn, y, piece.text.c_str(), 0, piece.makerColour, kMakerShadow, kFontKind,
                                     kFontHeight);
        else
            window.TextOutWithShadow(x + drawn, y, piece.text.c_str(), 0, own ? ShownNameColour(item) : colour,
                                     own ? kWhite : kGivenShadow, kFontKind, kFontHeight);
        // Measured with the same font as drawn, so the next piece starts where this one ends. The
        // shadow's extra pixel is not counted.
        drawn += window.GetTextWidth(piece.text.c_str(), 0, kFontKind, kFontHeight, false);
    }
    return drawn;
}

void DrawItemNameInBox(UIWindow& window, int x, int y, int boxWidth, const ITEM_INFO& item) {
    int drawn = 0;
    for (const Piece& piece : Pieces(item)) {
        if (piece.text.empty()) continue;
        const int width = window.GetTextWidth(piece.text.c_str(), 0, kFontKind, kFontHeight, false);
        const uint32_t colour = piece.maker ? piece.makerColour : ShownNameColour(item);
        // With a box of 100 and 70 already drawn, a piece 50 wide does not fit and is shortened to
        // the 30 that are left.
        if (drawn + width > boxWidth) {
            // The piece that does not fit is cut with "..." and ends the
            // line; with no room even for that, nothing more is written.
            const char* shown =
                window.ShortenText(piece.text.c_str(), boxWidth - drawn, kFontKind, kFontHeight, false);
            // The original pointer coming back means no shortened text was made, so drawing it
            // would run over the edge.
            if (shown != piece.text.c_str())
                window.TextOutWithColor(x + drawn, y, shown, 0, kFontKind, kFontHeight, colour, false);
            break;
        }
        window.TextOutWithColor(x + drawn, y, piece.text.c_str(), 0, kFontKind, kFontHeight, colour, false);
        drawn += width;
    }
}

} // namespace item_name
