/*
 * Steps through text in single-byte and double-byte code pages without splitting a character. All
 * stepping rests on the lead-byte table, looked up after page 0 has been resolved to the current
 * page. The pointer functions stop at a terminating zero, while the offset functions work within a
 * given length.
 */
#include "render/text/code_page.h"

#include "render/text/language_values.h"

namespace text {

namespace {

struct LeadRange {
    unsigned char first;
    unsigned char last;
};

// rangeCount keeps the {0, 0} filler out of the search; otherwise a zero byte would count as a
// lead byte.
struct DoubleBytePage {
    int codePage;
    LeadRange ranges[2];
    int rangeCount;
};

// Lead-byte ranges of the double-byte pages the client meets.
constexpr DoubleBytePage kDoubleBytePages[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, 2},  // Japanese
    {936, {{0x81, 0xFE}, {0, 0}}, 1},        // simplified Chinese
    {949, {{0x81, 0xFE}, {0, 0}}, 1},        // Korean
    {950, {{0x81, 0xFE}, {0, 0}}, 1},        // traditional Chinese
};

const DoubleBytePage* FindPage(int codePage) {
    codePage = ResolveCodePage(codePage);
    for (const DoubleBytePage& page : kDoubleBytePages) {
        if (page.codePage == codePage) return &page;
    }
    return nullptr;
}

} // namespace

// Page 0 means the global g_codePage, or 1252 while that is 0 too.
int ResolveCodePage(int codePage) {
    if (codePage != 0) return codePage;
    if (g_codePage != 0) return g_codePage;
    return 1252;
}

bool IsDoubleByteCodePage(int codePage) { return FindPage(codePage) != nullptr; }

bool IsLeadByte(int codePage, unsigned char byte) {
    const DoubleBytePage* page = FindPage(codePage);
    if (page == nullptr) return false;
    for (int i = 0; i < page->rangeCount; ++i) {
        if (byte >= page->ranges[i].first && byte <= page->ranges[i].last) return true;
    }
    return false;
}

} // namespace text

const char* CharNextEx(int codePage, const char* p) {
    if (*p == '\0') return p;
    // A lead byte just before the terminator counts as one byte, so the step cannot jump over the
    // end of the string.
    if (text::IsLeadByte(codePage, static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
    return p + 1;
}

const char* CharPrevEx(int codePage, const char* start, const char* p) {
    // The walk has to begin at start, because a trail byte can have a lead byte's value and
    // looking back from p alone would be ambiguous. With p at or before start, the result is
    // start.
    while (*start != '\0' && start < p) {
        const char* next = CharNextEx(codePage, start);
        if (next >= p) break;
        start = next;
    }
    return start;
}

size_t NextCharOffset(int codePage, const char* text, size_t length, size_t offset) {
    if (offset >= length) return length;
    if (text::IsLeadByte(codePage, static_cast<unsigned char>(text[offset])) && offset + 1 < length)
        return offset + 2;
    return offset + 1;
}

size_t PrevCharOffset(int codePage, const char* text, size_t length, size_t offset) {
    if (offset > length) offset = length;
    size_t at = 0;
    while (at < offset) {
        size_t next = NextCharOffset(codePage, text, length, at);
        if (next >= offset) break;
        at = next;
    }
    return at;
}

// Returns the longest length within maxBytes that ends on a whole character. In page 950, the
// bytes 41 A4 A4 with a limit of 2 are cut to 1, since the second character would end at 3.
size_t CutAtCharBoundary(int codePage, const char* text, size_t length, size_t maxBytes) {
    if (length <= maxBytes) return length;
    size_t at = 0;
    while (at < maxBytes) {
        size_t next = NextCharOffset(codePage, text, length, at);
        if (next > maxBytes) break;
        at = next;
    }
    return at;
}
