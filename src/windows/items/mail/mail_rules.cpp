/*
 * Page arithmetic, limits on typed input and the decoding of letter bodies, as plain functions
 * that keep no state between calls.
 */
#include "windows/items/mail/mail_rules.h"

#include <algorithm>

#include "shell/util.h"

namespace mail {

namespace {

constexpr uint8_t kLineBreakSegment = 35;

// The first `limit` bytes of a code-page text, not splitting a two-byte
// character.
std::string CutOnCharacter(const std::string& text, size_t limit) {
    size_t at = 0;
    while (at < text.size()) {
        // A byte with its high bit set takes the next byte with it, so with limit 2 an 'A' before
        // such a pair leaves just the 'A'.
        const size_t step = (uint8_t(text[at]) & 0x80) && at + 1 < text.size() ? 2 : 1;
        if (at + step > limit) break;
        at += step;
    }
    return text.substr(0, at);
}

} // namespace

int PageCount(size_t entries) { return int((entries + kRowsPerPage - 1) / kRowsPerPage); }

// The inner max turns 0 pages into 1, since clamp needs its upper bound not below its lower.
int ShownPage(int page, int pages) { return std::clamp(page, 1, std::max(pages, 1)); }

std::string BodyBuffer(const std::string& body) {
    const std::string kept = CutOnCharacter(body, kBodyBytes);
    std::string buffer(1, char(uint8_t(kept.size())));
    buffer += kept;
    buffer.push_back('\0');
    return buffer;
}

int32_t ConfirmedCoin(const char* typed, int64_t purse) {
    const int64_t amount = ParseThousands(typed ? typed : "");
    return int32_t(std::clamp<int64_t>(amount, 0, std::max<int64_t>(purse, 0)));
}

std::string LetterText(const uint8_t* bytes, size_t length) {
    if (!bytes || length == 0) return {};
    const size_t first = bytes[0];
    // The plain form is tried first: 2 'H' 'i' 35 3 'y' 'o' 'u' is 8 bytes long, not 3, so it is
    // read as segments and gives Hi, a line break and you.
    if (length == first + 1) return std::string(reinterpret_cast<const char*>(bytes + 1), first);
    std::string text;
    if (first == 0) return text;
    size_t at = 0;
    for (int segment = 0; segment < kMostSegments && at < length; ++segment) {
        const uint8_t n = bytes[at];
        if (n == kLineBreakSegment) {
            text += "\r\n";
            at += 1;
        } else if (n >= 1 && n < kLineBreakSegment) {
            // A segment reaching past the bytes ends the body.
            if (at + 1 + n > length) break;
            text.append(reinterpret_cast<const char*>(bytes + at + 1), n);
            at += 1 + size_t(n);
        } else {
            at += 1;
        }
    }
    return text;
}

} // namespace mail
