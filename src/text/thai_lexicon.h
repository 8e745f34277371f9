#pragma once
// The Thai word-break lexicon ("..\ftwrk.lex", beside the data folder): a
// 280-byte header with the word and node counts, their check value and the
// body length (little-endian), then the body, kept in memory as read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CThaiLexicon {
public:
    static constexpr size_t kHeaderSize = 280;
    static constexpr size_t kWordCountAt = 260;
    static constexpr size_t kNodeCountAt = 264;
    static constexpr size_t kCheckAt = 268;
    static constexpr size_t kBodyLengthAt = 272;

    // Reads the file through the file layer (data-folder prefix). True when
    // it was read whole and its check value (node count + 2 x word count)
    // matched; on any failure the lexicon is empty and not loaded.
    bool Load(const char* fileName);
    // The same for a file's bytes.
    bool LoadFromMemory(const uint8_t* data, size_t size);

    bool IsLoaded() const { return m_loaded; }
    uint32_t WordCount() const { return m_wordCount; }
    uint32_t NodeCount() const { return m_nodeCount; }
    const std::vector<uint8_t>& Body() const { return m_body; }

private:
    void Unload();

    uint32_t m_wordCount = 0;
    uint32_t m_nodeCount = 0;
    std::vector<uint8_t> m_body;
    bool m_loaded = false;
};

// Holds the one lexicon of the run.
class CThaiWordBreak {
public:
    static constexpr const char* kLexiconFile = "..\\ftwrk.lex";
    // Drops any lexicon held and loads a new one; true when a lexicon object
    // exists afterwards (loaded or not).
    bool Init();
    const CThaiLexicon* GetLexicon() const { return m_lexicon.get(); }

private:
    std::unique_ptr<CThaiLexicon> m_lexicon;
};

// The word-break object of the program.
extern CThaiWordBreak g_thaiWordBreak;
