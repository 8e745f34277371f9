/*
 * Takes link tags, info blocks and colour codes out of text, and records where links sit in it.
 * The removers copy the stretches between markers into a new string, while the parsers walk the
 * same openers and closers to fill LinkRecords. Both sides must treat unclosed markers alike,
 * since a record's position is a byte offset into the text as shown, with its own tag pair and the
 * info blocks gone.
 */
#include "ui/window/link_tags.h"

#include <algorithm>

#include "render/text/font_escape.h"
#include "render/text/text_dc.h"
#include "ui/window/ui_window.h"

namespace link_tags {

namespace {

// '^' and the six bytes after it.
constexpr size_t kColorCodeLength = 7;

} // namespace

// Only openers are looked for, so an opener without its closer counts as well.
bool HasLinkTags(const std::string& text) {
    return text.find(kUrlOpen) != std::string::npos || text.find(kItemLinkOpen) != std::string::npos ||
           text.find(kNaviOpen) != std::string::npos;
}

// Drops the markers and keeps what they enclose: with "<A>" and "</A>", "x<A>y</A>z" becomes
// "xyz". Pairs do not nest; an opener is matched with the first closer after it, and a second
// opener between them stays as text.
std::string RemoveTagPair(const std::string& text, const std::string& open, const std::string& close) {
    // find() matches an empty string at every position, so an empty opener would mark nothing.
    if (open.empty()) return text;
    size_t b = text.find(open);
    if (b == std::string::npos) return text;
    std::string result;
    size_t rest = 0;
    while (b != std::string::npos) {
        const size_t inner = b + open.size();
        const size_t d = text.find(close, inner);
        // No closer: the rest stays as it is.
        if (d == std::string::npos) break;
        result.append(text, rest, b - rest);
        result.append(text, inner, d - inner);
        rest = d + close.size();
        b = text.find(open, rest);
    }
    // `rest` is just past the last complete pair, so this adds the tail, including an opener left
    // unclosed.
    result.append(text, rest, std::string::npos);
    return result;
}

std::string RemoveUrlTags(const std::string& text) { return RemoveTagPair(text, kUrlOpen, kUrlClose); }
std::string RemoveNaviTags(const std::string& text) { return RemoveTagPair(text, kNaviOpen, kNaviClose); }
std::string RemoveItemLinkTags(const std::string& text) {
    return RemoveTagPair(text, kItemLinkOpen, kItemLinkClose);
}

// Unlike RemoveTagPair, this drops the enclosed text along with its markers.
std::string StripInfoSpans(const std::string& text) {
    const std::string open = kInfoOpen, close = kInfoClose;
    size_t c = text.find(open);
    if (c == std::string::npos) return text;
    std::string result;
    size_t rest = 0;
    while (c != std::string::npos) {
        // The closer is looked for after the opener: one standing before it
        // would repeat the text between them.
        const size_t s = text.find(close, c + open.size());
        if (s == std::string::npos) break;
        result.append(text, rest, c - rest);
        rest = s + close.size();
        c = text.find(open, rest);
    }
    result.append(text, rest, std::string::npos);
    return result;
}

// Appends to `records` without clearing it, so several kinds of link can be gathered in one list.
// `position` runs along the shown text: with "ab" before the first link, "Shop" shown in it and
// "cd" before the second, the records get 2 and 2 + 4 + 2 = 8. Colour codes are not taken out and
// count towards it.
void ParseTaggedLinks(const std::string& text, const std::string& open, const std::string& close,
                      std::vector<LinkRecord>& records) {
    if (open.empty() || close.empty()) return;
    const std::string infoOpen = kInfoOpen, infoClose = kInfoClose;
    size_t rest = 0;
    size_t b = text.find(open);
    if (b == std::string::npos) return;
    size_t position = StripInfoSpans(text.substr(0, b)).size();
    while (b != std::string::npos) {
        const size_t inner = b + open.size();
        const size_t h = text.find(close, inner);
        // An unclosed link ends the scan; records already added stay.
        if (h == std::string::npos) return;
        const std::string content = text.substr(inner, h - inner);
        LinkRecord record;
        const size_t m = content.find(infoOpen);
        if (m != std::string::npos) {
            // The info block is searched for inside this link's content only, so a closer beyond
            // the link cannot match.
            const size_t infoEnd = content.find(infoClose, m + infoOpen.size());
            // A block without its closer ends the scan, as in the shown text.
            if (infoEnd == std::string::npos) return;
            record.shownText = content.substr(0, m);
            record.infoText = content.substr(m + infoOpen.size(), infoEnd - m - infoOpen.size());
        } else {
            record.shownText = content;
        }
        // The field is 32 bits wide, so a larger offset is held at INT32_MAX instead of wrapping.
        record.position = static_cast<int32_t>(std::min<size_t>(position, INT32_MAX));
        position += record.shownText.size();
        records.push_back(std::move(record));
        rest = h + close.size();
        b = text.find(open, rest);
        // Adds the shown length of the text up to the next opener, or to the end when none is
        // left. Info blocks there are stripped first because they take no room in the shown text.
        position += StripInfoSpans(text.substr(rest, b == std::string::npos ? std::string::npos : b - rest)).size();
    }
}

void ParseUrlLinks(const std::string& text, std::vector<LinkRecord>& records) {
    ParseTaggedLinks(text, kUrlOpen, kUrlClose, records);
}
void ParseNaviLinks(const std::string& text, std::vector<LinkRecord>& records) {
    ParseTaggedLinks(text, kNaviOpen, kNaviClose, records);
}
void ParseItemLinks(const std::string& text, std::vector<LinkRecord>& records) {
    ParseTaggedLinks(text, kItemLinkOpen, kItemLinkClose, records);
}

std::string StripColorCodes(const std::string& text) {
    std::string result;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* code = UIWindow::FindColorCode(p, end);
        // The search stops at a zero byte: the rest is kept as it is.
        if (code >= end) {
            result.append(p, end);
            break;
        }
        result.append(p, code);
        // Skips the whole code: in "a^ff0000b" the code starts at 1, and copying resumes at 8 with
        // "b".
        p = code + kColorCodeLength;
    }
    return result;
}

// Strips colour codes from the first `length` bytes, or from the whole text when `length` is 0 or
// less. The first charset escape found in that range is put before each run left between codes:
// with escape E, runs "ab" and "cd" come out as "EabEcd".
std::string StripColorCodesLead(const std::string& text, int length) {
    const size_t n = length > 0 ? std::min(text.size(), static_cast<size_t>(length)) : text.size();
    const char* begin = text.data();
    const char* end = begin + n;
    const int escape = FindCharsetEscape(begin, static_cast<int>(n), FontEscapeMode());
    // The escape is cut short where fewer than kEscapeLength bytes remain in the range.
    const std::string prefix =
        escape >= 0 && static_cast<size_t>(escape) < n
            ? std::string(begin + escape, std::min<size_t>(kEscapeLength, n - static_cast<size_t>(escape)))
            : std::string();
    std::string result;
    const char* run = begin;
    while (run < end) {
        const char* body = run;
        // Steps over the code that opens this run, so the search below finds the next one and not
        // the same again; near the end it skips only what is left.
        if (*run == '^') body = run + std::min<size_t>(kColorCodeLength, static_cast<size_t>(end - run));
        const char* next = body < end ? UIWindow::FindColorCode(body, end) : end;
        // Codes standing back to back leave an empty run, which gets no prefix.
        if (next > body) {
            result += prefix;
            result.append(body, next);
        }
        run = next;
    }
    return result;
}

} // namespace link_tags
