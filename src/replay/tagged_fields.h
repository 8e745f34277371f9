#pragma once
// The fields of one snapshot list, named once in a table that the list's
// writer and its reader share: what is written is what is read back, and
// this is the one checked reader of every fixed record and text of those
// lists. A number or block is taken only when the record is exactly its
// width, a text only when it is no longer than its limit, and a text always
// ends in a zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "replay/tagged_record.h"

// One field of a list: `width` raw little-endian bytes at `at`, a fixed
// name block of `width` bytes (its last byte always made a zero on reading),
// a text read back up to `width` bytes, or a text kept in a zeroed buffer
// of `width` bytes (written without its zero, read back up to `width` - 1).
struct ChunkField {
    enum Kind { kRaw, kName, kText, kBufferText } kind = kRaw;
    uint16_t tag = 0;
    void* at = nullptr;
    uint32_t width = 0;
};

// The fields of one list in the writer's order.
class ChunkFields {
public:
    template <typename T>
    ChunkFields& Raw(uint16_t tag, T& field) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        m_fields.push_back({ChunkField::kRaw, tag, &field, uint32_t(sizeof field)});
        return *this;
    }
    // `count` 4-byte words from `firstTag` on, one record each.
    template <typename T>
    ChunkFields& Words(uint16_t firstTag, T* words, int count) {
        static_assert(sizeof(T) == 4);
        for (int i = 0; i < count; ++i) Raw(uint16_t(firstTag + i), words[i]);
        return *this;
    }
    template <size_t N>
    ChunkFields& Name(uint16_t tag, char (&name)[N]) {
        m_fields.push_back({ChunkField::kName, tag, name, uint32_t(N)});
        return *this;
    }
    ChunkFields& Text(uint16_t tag, std::string& text, size_t limit) {
        m_fields.push_back({ChunkField::kText, tag, &text, uint32_t(limit)});
        return *this;
    }
    template <size_t N>
    ChunkFields& BufferText(uint16_t tag, char (&text)[N]) {
        static_assert(N > 1);
        m_fields.push_back({ChunkField::kBufferText, tag, text, uint32_t(N)});
        return *this;
    }

    void Write(std::vector<uint8_t>& list) const {
        for (const ChunkField& f : m_fields) {
            if (f.kind == ChunkField::kBufferText) {
                const char* text = static_cast<const char*>(f.at);
                AppendTaggedRecord(list, f.tag, text, uint32_t(strnlen(text, f.width - 1)));
                continue;
            }
            if (f.kind != ChunkField::kText) {
                AppendTaggedRecord(list, f.tag, f.at, f.width);
                continue;
            }
            const std::string& text = *static_cast<const std::string*>(f.at);
            AppendTaggedRecord(list, f.tag, text.data(), uint32_t(std::min<size_t>(text.size(), f.width)));
        }
    }

    // True when the record is one of these fields and fits it: a number or
    // block of exactly its width, a text of at most its limit (cut at its
    // first zero). Anything else leaves the field as it was.
    bool Read(const TaggedRecord& record) const {
        for (const ChunkField& f : m_fields) {
            if (f.tag != record.header.tag) continue;
            if (f.kind == ChunkField::kText) return ReadText(record, *static_cast<std::string*>(f.at), f.width);
            if (f.kind == ChunkField::kBufferText) return ReadBufferText(record, static_cast<char*>(f.at), f.width);
            if (!record.CopyTo(f.at, f.width)) return false;
            if (f.kind == ChunkField::kName) static_cast<char*>(f.at)[f.width - 1] = 0;
            return true;
        }
        return false;
    }

    static bool ReadText(const TaggedRecord& record, std::string& text, size_t limit) {
        if (record.header.length > limit) return false;
        return record.ReadText(text);
    }
    static bool ReadBufferText(const TaggedRecord& record, char* buffer, size_t size) {
        if (record.header.length > size - 1) return false;
        std::memset(buffer, 0, size);
        std::memcpy(buffer, record.data, record.header.length);
        return true;
    }

private:
    std::vector<ChunkField> m_fields;
};

// A whole list of the fields: the opening record, the fields, the closing
// record.
inline std::vector<uint8_t> WriteTaggedFieldList(uint16_t openTag, const ChunkFields& fields) {
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, openTag, nullptr, 0);
    fields.Write(list);
    AppendTaggedRecord(list, static_cast<uint16_t>(openTag + 1), nullptr, 0);
    return list;
}

// Reads a list, handing each record to `apply`: the position after the
// last record read, or -1 when the data is empty or does not open with the
// tag.
template <typename Apply>
int ReadTaggedChunk(const std::vector<uint8_t>& chunk, uint16_t openTag, Apply&& apply) {
    if (chunk.empty()) return -1;
    const TaggedListResult read = ReadTaggedRecordList(chunk, openTag, apply);
    return read.Opened() ? static_cast<int>(read.consumed) : -1;
}
