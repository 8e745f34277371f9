/*
 * Keeps a list of lower-cased words and looks for them at the character starts of a text.
 * AddTokens trims and folds the reader's tokens in place and stores pointers to them, so the words
 * live only as long as the reader's buffers. Checking and masking fold a copy of the text the same
 * way and step through it by g_codePage, which must therefore be set before words are loaded.
 */
#include "text/word_filter.h"

#include <cstring>

#include "render/text/code_page.h"
#include "text/file_queries.h"
#include "text/language_globals.h"

CBadWordFilter g_badWordFilter;

namespace {

// The next character of a NUL-terminated text; never past its end.
const char* NextChar(const char* p) { return CharNextEx(g_codePage, p); }

} // namespace

void LowerCaseText(char* text) {
    for (char* p = text; *p != '\0';) {
        char* next = const_cast<char*>(NextChar(p));
        const auto byte = static_cast<unsigned char>(*p);
        // The second byte of a double-byte character can have the value of a capital; only
        // characters of one byte are changed. The length stays the same.
        if (next == p + 1 && byte >= 'A' && byte <= 'Z') *p = static_cast<char>(byte + 32);
        p = next;
    }
}

void LowerCaseText(std::string& text) { LowerCaseText(text.data()); }

int CountTextChars(const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; p = NextChar(p)) ++count;
    return count;
}

bool CBadWordFilter::Load(const char* fileName) {
    std::vector<char*> tokens;
    if (!m_reader.Load(tokens, text::LocalizedDataPath(fileName), CTextTableReader::kFieldsAndLines)) return false;
    AddTokens(tokens);
    return true;
}

void CBadWordFilter::LoadFromMemory(const void* data, size_t size) {
    std::vector<char*> tokens;
    m_reader.LoadFromMemory(tokens, data, size, CTextTableReader::kFieldsAndLines);
    AddTokens(tokens);
}

void CBadWordFilter::AddTokens(const std::vector<char*>& tokens) {
    for (char* token : tokens) {
        if (token == nullptr) continue;
        while (*token == ' ' || *token == '\t') ++token;
        size_t length = std::strlen(token);
        while (length > 0 && token[length - 1] == ' ') --length;
        // An empty word would match at every position and make every non-empty text fail.
        if (length == 0) continue;
        // Overwrites a trailing space or the old terminator, so it stays inside the token: "  Bad
        // " is stored as "bad".
        token[length] = '\0';
        LowerCaseText(token);
        m_words.push_back(token);
    }
}

bool CBadWordFilter::IsClean(const char* text) const {
    std::string folded = text;
    LowerCaseText(folded);
    for (const char* p = folded.c_str(); *p != '\0'; p = NextChar(p)) {
        for (const char* word : m_words) {
            // The comparison stops at the text's NUL, so a word longer than the rest neither
            // matches nor reads beyond it.
            if (std::strncmp(p, word, std::strlen(word)) == 0) return false;
        }
    }
    return true;
}

void CBadWordFilter::MaskBadWords(std::string& text) const {
    // Work on the text up to its first NUL, as the C-string callers see it.
    std::string w(text.c_str());
    LowerCaseText(w);
    size_t p = 0;
    while (p < w.size()) {
        const char* match = nullptr;
        for (const char* word : m_words) {
            // The first match in list order wins, not the longest: with "ab" listed before "abc",
            // the text "abc" becomes "**c".
            if (w.compare(p, std::strlen(word), word) == 0) {
                match = word;
                break;
            }
        }
        int steps = 1;
        if (match != nullptr) {
            const size_t wordLength = std::strlen(match);
            // Counted in characters, not bytes: a word of two double-byte characters is 4 bytes
            // long but becomes "**", and the text shrinks by 2.
            steps = CountTextChars(match);
            // The first occurrence: the one at p unless an earlier one starts
            // in the middle of a character.
            const size_t at = w.find(match, 0, wordLength);
            w.replace(at, wordLength, static_cast<size_t>(steps), '*');
        }
        // Steps over the stars just written, or over one character when nothing matched; the size
        // check holds because the text may have shrunk.
        for (int i = 0; i < steps && p < w.size(); ++i) {
            p = static_cast<size_t>(NextChar(w.c_str() + p) - w.c_str());
        }
    }
    text = std::move(w);
}

void CBadWordFilter::MaskBadWords(char* text) const {
    std::string masked = text;
    MaskBadWords(masked);
    // Never longer than the text: it fits where the text was.
    std::memcpy(text, masked.c_str(), masked.size() + 1);
}
