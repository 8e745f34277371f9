#pragma once
// Inline markup of shown texts and the two line breakers. A colour code is
// '^' and six hexadecimal digits (RRGGBB for the text after it); an item
// link is "^nItemID^" and a run of hexadecimal digits whose leading decimal
// digits are the item id, standing for that item's name. Both breakers cut
// at character boundaries (the language object's CharNext) and, in
// font-escape mode, repeat the text's charset escape at the head of every
// line after the first.
#include <string>
#include <vector>

// The names item links stand for.
class IItemNameSource {
public:
    virtual ~IItemNameSource() = default;
    // The identified name of an item id (" " for an id the item table lacks).
    virtual std::string GetIdentifiedItemName(int itemId) = 0;
};

// 1 when a colour code starts at `position` and lies before `end`.
int IsColourCode(const char* position, const char* end);

// 1 when an item link starts at `position` (with at least one digit before
// `end`); then the link's length in bytes and its item id. Only the first
// 11 characters of the digit run are read for the id.
int ParseItemLinkTag(const char* position, const char* end, int* linkLength, int* itemId);

// Plain line breaking at `width` bytes (breaks after runs of spaces, cuts
// words longer than the width); lines are appended to `lines`.
void WrapText(const char* text, std::vector<std::string>& lines, unsigned width);

// Line breaking with markup: colour codes take no width, each item link
// ends the line and adds its item's name as a line of its own (none for id
// 0), line feeds break lines, and in carriage-return mode a carriage return
// with the line feeds after it ends a line and is dropped.
void WrapMarkupText(const char* text, std::vector<std::string>& lines, int width, bool carriageReturnMode,
                    IItemNameSource& itemNames);
