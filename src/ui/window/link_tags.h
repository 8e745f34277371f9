#pragma once
// The link markup of shown texts. A link is an opening tag, the words to
// show, an optional "<INFO>" parameters "</INFO>" block and its closing tag:
// "<URL>" web links, "<NAVI>" navigation links, "<ITEMLINK>" item links.
// Tags are exact, case-sensitive byte strings; links do not nest.
//
// A tag without its closer ends the scan: the rest of the text stays as it
// is (tags included) and yields no link, so a cut-off text is still shown
// and never stalls a reader.
#include <cstdint>
#include <string>
#include <vector>

namespace link_tags {

inline constexpr char kUrlOpen[] = "<URL>", kUrlClose[] = "</URL>";
inline constexpr char kNaviOpen[] = "<NAVI>", kNaviClose[] = "</NAVI>";
inline constexpr char kItemLinkOpen[] = "<ITEMLINK>", kItemLinkClose[] = "</ITEMLINK>";
inline constexpr char kInfoOpen[] = "<INFO>", kInfoClose[] = "</INFO>";

// One link found in a text.
struct LinkRecord {
    // Byte offset of the link's words in the shown text (tags and
    // parameter blocks removed).
    int32_t position = 0;
    // The caller's; the parser leaves them.
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string shownText;
    std::string infoText;
};

// True when the text holds "<URL>", "<ITEMLINK>" or "<NAVI>".
bool HasLinkTags(const std::string& text);
// Each opening/closing pair removed, what lay between kept.
std::string RemoveTagPair(const std::string& text, const std::string& open, const std::string& close);
std::string RemoveUrlTags(const std::string& text);
std::string RemoveNaviTags(const std::string& text);
std::string RemoveItemLinkTags(const std::string& text);
// Every "<INFO>" ... "</INFO>" block removed with its contents.
std::string StripInfoSpans(const std::string& text);
// Appends one record per complete link of that kind, in text order.
void ParseTaggedLinks(const std::string& text, const std::string& open, const std::string& close,
                      std::vector<LinkRecord>& records);
void ParseUrlLinks(const std::string& text, std::vector<LinkRecord>& records);
void ParseNaviLinks(const std::string& text, std::vector<LinkRecord>& records);
void ParseItemLinks(const std::string& text, std::vector<LinkRecord>& records);
// Every valid colour code (a caret and six hex digits) removed; a caret
// without them stays.
std::string StripColorCodes(const std::string& text);
// The text cut into the runs the colour-code text routine draws (each run
// begins at a colour code; a caret at a run's start is skipped with the six
// bytes after it), each run prefixed with the text's charset escape when it
// holds one, joined again. `length` 0 takes the whole text.
std::string StripColorCodesLead(const std::string& text, int length);

} // namespace link_tags
