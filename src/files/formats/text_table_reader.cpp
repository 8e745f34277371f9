/*
 * Cuts a text table in place: separators are overwritten with zeros, so each token is a pointer
 * into a buffer held in m_buffers. Load passes the file's bytes to LoadFromMemory, which copies
 * them and runs Tokenize on the copy.
 */
#include "files/formats/text_table_reader.h"

#include <cstring>

#include "files/file.h"

namespace {

bool StartsComment(const char* p) { return p[0] == '/' && p[1] == '/'; }

} // namespace

void CTextTableReader::Tokenize(char* buffer, size_t size, int mode, std::vector<char*>& tokens) {
    const bool keepLines = mode == kFieldsAndLines || mode == kMarkedFields;
    const bool markFields = mode == kMarkedFields;
    char* start = buffer;
    for (size_t i = 0; i < size; ++i) {
        char* p = buffer + i;
        switch (*p) {
        case '\n':
            start = p + 1;
            break;
        case '\r':
            *p = '\0';
            // Here start is the text after the line's last '#'. With "a#b" and a CR, kFields gives
            // a; kFieldsAndLines gives a, b; kMarkedFields gives a, null, b.
            if (keepLines && *start != '\0' && !StartsComment(start)) tokens.push_back(start);
            start = p + 1;
            break;
        case '#':
            // Inside a comment start stays put, so later '#' marks are skipped too, until the line
            // end moves it.
            if (StartsComment(start)) break;
            *p = '\0';
            tokens.push_back(start);
            if (markFields) tokens.push_back(nullptr);
            start = p + 1;
            break;
        default:
            break;
        }
    }
}

void CTextTableReader::LoadFromMemory(std::vector<char*>& tokens, const void* data, size_t size, int mode) {
    tokens.clear();
    tokens.reserve(kReservedTokens);
    auto buffer = std::make_unique<char[]>(size + 1);
    if (size > 0) std::memcpy(buffer.get(), data, size);
    buffer[size] = '\0';
    Tokenize(buffer.get(), size, mode, tokens);
    // Moving the pointer leaves the characters where they are, so the tokens stay valid.
    m_buffers.push_back(std::move(buffer));
}

bool CTextTableReader::Load(std::vector<char*>& tokens, const char* fileName, int mode) {
    tokens.clear();
    tokens.reserve(kReservedTokens);
    CFile file;
    if (!file.Open(fileName, CFile::kRead, true, false)) return false;
    LoadFromMemory(tokens, file.GetData(), file.GetSize(), mode);
    return true;
}
