#pragma once
// The mail windows' rules that need no window: the list's pages, the body
// buffer a letter is sent with, the Coin amount typed into the form, and the
// body text of an opened letter rebuilt from its bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace mail {

constexpr int kRowsPerPage = 7;
// The form's fields as the letter request holds them, less their zero.
constexpr int kReceiverBytes = 23, kTitleBytes = 39, kBodyBytes = 198, kCoinDigits = 9;
// At most this many pieces of a segmented body are read.
constexpr int kMostSegments = 14;

// Pages of a list of that many letters (0 for none).
int PageCount(size_t entries);
// The page shown: the page asked for, kept within 1..pages.
int ShownPage(int page, int pages);

// One length byte, the body's bytes and a closing zero; the body is cut to
// kBodyBytes on a character boundary first.
std::string BodyBuffer(const std::string& body);

// The Coin amount of the typed text (its ',' separators ignored), cut to
// what the purse holds; never below 0.
int32_t ConfirmedCoin(const char* typed, int64_t purse);

// The text of an opened letter from its `length` bytes: a length byte and
// that many bytes, or a run of segments (1..34 bytes of text, 35 a line
// break, anything else nothing), read while the segment lies inside the
// bytes and for at most kMostSegments segments.
std::string LetterText(const uint8_t* bytes, size_t length);

} // namespace mail
