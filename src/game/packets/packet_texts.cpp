/*
 * Takes strings out of raw packets and prepares text for display or for use as a file name. The
 * packet readers stop at the packet's length as well as at a zero, so an unterminated string
 * cannot lead them past the end. Counting and filling "%s" share one walk over the format, so both
 * agree on which "%s" are conversions. No function keeps state between calls.
 */
#include "game/packets/packet_texts.h"

#include <cstdio>

#include "render/text/charset.h"
#include "render/text/code_page.h"

namespace game {

std::string PacketTail(const uint8_t* packet, int length, int offset) {
    // Checked before the subtraction below, which would wrap to a huge size_t if the offset lay
    // past the end.
    if (!packet || offset < 0 || length <= offset) return {};
    const char* start = reinterpret_cast<const char*>(packet + offset);
    const size_t size = size_t(length - offset);
    size_t end = 0;
    while (end < size && start[end] != 0) ++end;
    return std::string(start, end);
}

std::string CutText(std::string text, size_t maxBytes) {
    if (text.size() > maxBytes) text.resize(CutAtCharBoundary(0, text.data(), text.size(), maxBytes));
    return text;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    // Unsigned matters: as signed values, bytes from 0x80 up would be below 0x20 and refuse every
    // non-ASCII name.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

namespace {

// Walks a format by characters: `text` gets each plain character, `conversion`
// each "%s" and "%%" (by its second byte).
template <class Plain, class Conversion>
void WalkFormat(std::string_view format, Plain plain, Conversion conversion) {
    const int codePage = text::ResolveCodePage(0);
    for (size_t i = 0; i < format.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(format[i]);
        // A lead byte that ends the format has no partner and falls through to be passed on alone.
        if (text::IsLeadByte(codePage, c) && i + 1 < format.size()) {
            plain(format.substr(i, 2));  // the trail byte is part of the character
            ++i;
        } else if (c == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == '%')) {
            conversion(format[++i]);
        } else {
            plain(format.substr(i, 1));
        }
    }
}

}  // namespace

int CountTextConversions(std::string_view format) {
    int count = 0;
    WalkFormat(format, [](std::string_view) {}, [&count](char kind) { count += kind == 's'; });
    return count;
}

std::string FillTextConversions(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    // "%s has %d%%" with "Ann" gives "Ann has %d%".
    WalkFormat(format, [&out](std::string_view piece) { out += piece; },
               [&](char kind) {
                   if (kind == '%') out += '%';
                   else if (next < args.size()) out += args[next++];
                   else ++next;
               });
    return out;
}

std::vector<std::string> PacketStrings(const uint8_t* packet, int length, int offset, int count) {
    std::vector<std::string> out;
    int at = offset;
    for (int i = 0; i < count; ++i) {
        int end = at;
        while (end >= 0 && end < length && packet[end] != 0) ++end;
        // Moving `at` to the end makes all later strings empty too, so the result has exactly
        // `count` entries and callers can index it.
        if (at < 0 || at >= length || end >= length) {
            out.emplace_back();  // missing or running past the packet
            at = length;
            continue;
        }
        out.emplace_back(reinterpret_cast<const char*>(packet + at), size_t(end - at));
        at = end + 1;
    }
    return out;
}

std::string CharsetEscape(uint16_t languageId) {
    char escape[8] = {};
    // The mask keeps the number to two digits: charset 129 gives "|81".
    std::snprintf(escape, sizeof escape, "|%02x", GetCharsetFromLangId(languageId) & 0xFF);
    return escape;
}

} // namespace game
