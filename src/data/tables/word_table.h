#pragma once
// A bounded table of words by index: an index outside the table, or one
// without a word of its own, gives the table's default word.
#include <cstddef>
#include <map>
#include <string>

class WordTable {
public:
    WordTable(size_t size, std::string defaultWord)
        : m_size(size), m_default(std::move(defaultWord))
    {
    }
    const std::string& Get(int index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= m_size)
            return m_default;
        const auto it = m_words.find(index);
        return it == m_words.end() ? m_default : it->second;
    }
    // A word outside the table is not kept.
    void Set(int index, std::string word)
    {
        if (index >= 0 && static_cast<size_t>(index) < m_size)
            m_words[index] = std::move(word);
    }

private:
    size_t m_size;
    std::string m_default;
    std::map<int, std::string> m_words;
};
