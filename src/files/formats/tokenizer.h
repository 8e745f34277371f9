#pragma once
// The words of one line of a text file: separated by white space, "//" ends
// the line, and two-byte characters are never split (see SplitWords).
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class CTokenizer {
public:
    static constexpr size_t kMaxLine = 1023;

    // Reads one line of at most kMaxLine characters and splits it. A longer
    // line fails the stream (its first kMaxLine characters are split).
    void ReadLine(std::istream& in);
    void Split(const char* line);

    size_t Count() const { return m_words.size(); }
    // Word i. Out of range: reports the index error and the line's words,
    // and gives an empty word, so no reader gets past its line.
    const std::string& operator[](size_t i) const;

private:
    std::vector<std::string> m_words;
};
