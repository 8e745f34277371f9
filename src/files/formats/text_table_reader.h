#pragma once
// The reader of the ".txt" data tables. A file is read whole into a buffer
// that the reader keeps, and cut in place into tokens: pointers into that
// buffer, valid until FreeBuffers or the reader's end.
//
// Grammar: '#' ends a field; a line ends with CR (a LF only moves the token
// start on); text that starts with "//" at a line start or right after a '#'
// is a comment to the line end; text after the last CR or '#' of the file is
// dropped.
#include <cstddef>
#include <memory>
#include <vector>

class CTextTableReader {
public:
    enum Mode {
        kFields = 0,         // '#'-ended fields only
        kFieldsAndLines = 1, // also the rest of each line after its last '#'
        kMarkedFields = 2,   // as 1, with a null token after every '#'-ended field
    };

    CTextTableReader() = default;
    ~CTextTableReader() = default;
    CTextTableReader(const CTextTableReader&) = delete;
    CTextTableReader& operator=(const CTextTableReader&) = delete;

    // Replaces the contents of `tokens` with the tokens of the file, read
    // through the file layer under the name given (text::LocalizedDataPath
    // names the language folder's copy). False, with an empty list, when the
    // file cannot be opened.
    bool Load(std::vector<char*>& tokens, const char* fileName, int mode);

    // Cuts bytes already in memory; the reader keeps its own copy.
    void LoadFromMemory(std::vector<char*>& tokens, const void* data, size_t size, int mode);

    // Frees every buffer; every token handed out before becomes invalid.
    void FreeBuffers() { m_buffers.clear(); }
    size_t GetBufferCount() const { return m_buffers.size(); }

    // Cuts `size` bytes at `buffer` (followed by one more byte, which must be
    // zero) in place and appends the tokens.
    static void Tokenize(char* buffer, size_t size, int mode, std::vector<char*>& tokens);

    // Room reserved at once for large tables.
    static constexpr size_t kReservedTokens = 4096;

private:
    std::vector<std::unique_ptr<char[]>> m_buffers;
};
