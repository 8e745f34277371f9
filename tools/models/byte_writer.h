#pragma once
// Little-endian appending of the fields the model writers need.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "models/model_data.h"

namespace models {

class ByteWriter {
public:
    template <class T> void Put(T value) {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    }
    void Floats(const float* values, int count) {
        for (int i = 0; i < count; ++i) Put(values[i]);
    }
    // `name` in a NUL-padded field of `size` bytes (cut to size - 1).
    void Name(const std::string& name, size_t size = 40) {
        const size_t n = name.size() < size - 1 ? name.size() : size - 1;
        m_bytes.insert(m_bytes.end(), name.begin(), name.begin() + long(n));
        m_bytes.insert(m_bytes.end(), size - n, 0);
    }
    void Zeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
    // A face record: 24 bytes, or 20 without the smoothing group.
    void PutFace(const Face& f, bool withSmoothGroup) {
        for (uint16_t v : f.vertex) Put(v);
        for (uint16_t t : f.texVertex) Put(t);
        Put(f.texture);
        Zeros(2);
        Put(f.twoSided);
        if (withSmoothGroup) Put(f.smoothGroup);
    }
    void PutFaces(const std::vector<Face>& faces, bool withSmoothGroup) {
        Put(int32_t(faces.size()));
        for (const Face& f : faces) PutFace(f, withSmoothGroup);
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace models
