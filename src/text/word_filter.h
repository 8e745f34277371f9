#pragma once
// The forbidden-word filter: one list of words that players may not use in
// names, titles, mail and chat. A listed word is found anywhere in a text
// (also inside longer words), at character starts only, without regard to
// the case of ASCII letters; masking turns it into one '*' per character.
// Texts and words of any length are handled. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "files/formats/text_table_reader.h"

// Lower-cases the ASCII capitals of a text in the client code page
// (`g_codePage`); bytes of multibyte characters never change.
void LowerCaseText(char* text);
void LowerCaseText(std::string& text);
// The number of characters of a text in the client code page.
int CountTextChars(const char* text);

class CBadWordFilter {
public:
    // Appends the words of a word file ("manner.txt"), read through the file
    // layer (the language folder's copy first); false when it cannot be read.
    // The list is never cleared: a second load adds its words again.
    bool Load(const char* fileName);
    // The same for a word file already in memory.
    void LoadFromMemory(const void* data, size_t size);

    // True when no listed word occurs in the text; an empty text is clean.
    bool IsClean(const char* text) const;
    bool HasBadWord(const char* text) const { return !IsClean(text); }
    // Lower-cases the text and masks every listed word in it; the result is
    // never longer than the text. Callers mask only after HasBadWord.
    void MaskBadWords(std::string& text) const;
    void MaskBadWords(char* text) const;

    const std::vector<const char*>& GetWords() const { return m_words; }
    // Drops every word and the buffers they point into (at exit).
    void Clear() {
        m_words.clear();
        m_reader.FreeBuffers();
    }

private:
    void AddTokens(const std::vector<char*>& tokens);

    // The words point into the reader's buffers, kept for the whole run.
    CTextTableReader m_reader;
    std::vector<const char*> m_words;
};

// The one forbidden-word filter of the program.
extern CBadWordFilter g_badWordFilter;
