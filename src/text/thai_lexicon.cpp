/*
 * Reads the lexicon file into memory and accepts it only when the header's numbers agree and the
 * body fits in the file. Init makes the lexicon object, Load fetches the bytes and LoadFromMemory
 * checks and copies them.
 */
#include "text/thai_lexicon.h"

#include "files/file.h"

CThaiWordBreak g_thaiWordBreak;

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

void CThaiLexicon::Unload() {
    m_wordCount = m_nodeCount = 0;
    m_body.clear();
    // Clearing alone would keep the buffer's capacity.
    m_body.shrink_to_fit();
    m_loaded = false;
}

bool CThaiLexicon::Load(const char* fileName) {
    CFile file;
    if (!file.Open(fileName, CFile::kRead, true, false)) {
        Unload();
        return false;
    }
    return LoadFromMemory(file.GetData(), file.GetSize());
}

bool CThaiLexicon::LoadFromMemory(const uint8_t* data, size_t size) {
    // Done before any check, so a refused file leaves no older lexicon behind; `data` must
    // therefore not point into the held body.
    Unload();
    // Also keeps the subtraction of the header size below from wrapping.
    if (data == nullptr || size < kHeaderSize) return false;
    const uint32_t words = ReadU32(data + kWordCountAt);
    const uint32_t nodes = ReadU32(data + kNodeCountAt);
    // For example, 10 nodes and 5 words need a check value of 20.
    const uint32_t check = ReadU32(data + kCheckAt);
    const uint32_t bodyLength = ReadU32(data + kBodyLengthAt);
    // The check value in full width: a sum that only matches after wrapping
    // around is refused.
    if (static_cast<uint64_t>(nodes) + 2 * static_cast<uint64_t>(words) != check) return false;
    // The body must be in the file before anything is allocated for it.
    if (bodyLength > size - kHeaderSize) return false;
    m_body.assign(data + kHeaderSize, data + kHeaderSize + bodyLength);
    m_wordCount = words;
    m_nodeCount = nodes;
    m_loaded = true;
    return true;
}

bool CThaiWordBreak::Init() {
    m_lexicon.reset();
    m_lexicon = std::make_unique<CThaiLexicon>();
    // The result is dropped, so users must ask the lexicon's IsLoaded.
    m_lexicon->Load(kLexiconFile);
    return m_lexicon != nullptr;
}

