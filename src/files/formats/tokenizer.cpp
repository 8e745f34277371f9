/*
 * Splits a line into words through SplitWords and hands them out by index, with a reported error
 * for an index past the last word.
 */
#include "files/formats/tokenizer.h"

#include "files/file_error.h"
#include "shell/util.h"

void CTokenizer::ReadLine(std::istream& in) {
    char line[kMaxLine + 1] = {};
    in.getline(line, sizeof line);
    Split(line);
}

void CTokenizer::Split(const char* line) { SplitWords(m_words, line); }

const std::string& CTokenizer::operator[](size_t i) const {
    // Static because the reference returned must outlive the call.
    static const std::string kEmpty;
    if (i < m_words.size()) return m_words[i];
    ShowFileError("Error in CTokenizer :: operator []");
    for (const std::string& word : m_words) ShowFileError(word);
    return kEmpty;
}
