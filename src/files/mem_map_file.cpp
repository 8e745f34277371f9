#include "files/mem_map_file.h"

#include <algorithm>

CMemMapFile::~CMemMapFile() { Close(); }

bool CMemMapFile::Open(const std::string& path) {
    Close();
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) return false;
    // Reads go straight into our buffer: no second copy, and no stale stdio
    // buffer when the file changes under us.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    if (std::fseek(m_file, 0, SEEK_END) != 0) {
        Close();
        return false;
    }
    const long long end = ftello(m_file);
    if (end < 0) {
        Close();
        return false;
    }
    m_fileSize = uint64_t(end);
    if (!m_mappingAllowed) return false;
    // An empty file cannot be mapped; it has nothing to read either.
    if (m_fileSize == 0 || !m_map.Open(path)) {
        m_mappingAllowed = false;
        return false;
    }
    if (m_map.Size() != m_fileSize) {
        // The file changed under us; trust only what both agree on.
        m_fileSize = std::min<uint64_t>(m_fileSize, m_map.Size());
    }
    return true;
}

void CMemMapFile::Close() {
    m_map.Close();
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_fileSize = 0;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
}

void CMemMapFile::DisableMapping() {
    m_mappingAllowed = false;
    m_map.Close();
}

const uint8_t* CMemMapFile::Read(uint64_t offset, uint64_t size) {
    if (!RangeInside(offset, size, m_fileSize)) return nullptr;
    if (m_map.IsOpen()) return m_map.Data() + offset;
    if (!m_file) return nullptr;
    if (size > m_buffer.max_size()) return nullptr;
    if (m_buffer.size() < size) m_buffer.resize(size_t(size));
    if (size == 0) return m_buffer.empty() ? nullptr : m_buffer.data();
    if (fseeko(m_file, off_t(offset), SEEK_SET) != 0) return nullptr;
    // A short read is a failure, never a block with stale bytes at its end.
    if (std::fread(m_buffer.data(), 1, size_t(size), m_file) != size) return nullptr;
    return m_buffer.data();
}
