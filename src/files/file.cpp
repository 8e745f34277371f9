/*
 * Gives one interface over two backings: a memory block that the file manager fetches whole, or a
 * stdio stream for writing. At most one of m_data and m_handle is set, and Read and Seek test the
 * handle first. Open closes what was open before, and a failed Open leaves neither set, so later
 * reads, writes and seeks return false.
 */
#include "files/file.h"

#include <cstring>

#include "files/data_path.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

bool CFile::Open(std::string_view path, int mode, bool useDataPath, bool looseOnly) {
    Close();
    if (mode == kRead) {
        m_name = useDataPath ? MakeDataPath(path) : std::string(path);
        m_position = 0;
        uint32_t size = 0;
        // Names under the data folder must stay inside the base folder.
        const auto scope = useDataPath ? files::LooseScope::InsideBase : files::LooseScope::ProgramPath;
        m_data = GetFileMgr().GetData(m_name, &size, looseOnly, scope);
        m_size = m_data ? size : 0;
        return m_data != nullptr;
    }
    if ((mode & kWrite) == 0) return false;

    m_name = std::string(path);
    const std::string host = GetFileMgr().HostPath(path, files::LooseScope::ProgramPath);
    // The file goes into a folder that is there already, never through a link.
    const size_t slash = host.rfind('/');
    const bool folderThere = slash == std::string::npos || platform::DirectoryExists(host.substr(0, slash));
    // An empty host path means the name was refused; the handle then stays null and the error
    // below reports it.
    if (!host.empty() && folderThere) m_handle = platform::OpenStreamForWriting(host, platform::WriteMode::kTruncate);
    if (!m_handle) {
        ShowFileError(m_name);
        return false;
    }
    // The stream keeps its own position: neither m_size nor m_position follows later writes or
    // seeks.
    m_size = 0; // created empty
    m_position = 0;
    return true;
}

bool CFile::Read(void* destination, uint32_t n) {
    if (m_handle) return std::fread(destination, 1, n, m_handle) == n;
    if (!m_data) return false;
    // Summed in 64 bits because position 10 plus 0xFFFFFFFF bytes would wrap to 9 in 32 bits and
    // pass.
    if (uint64_t(m_position) + n > m_size) return false;
    if (n) std::memcpy(destination, m_data.get() + m_position, n);
    m_position += n;
    return true;
}

bool CFile::Write(const void* source, uint32_t n) {
    if (!m_handle) return false;
    return std::fwrite(source, 1, n, m_handle) == n;
}

bool CFile::Seek(int32_t distance, int origin) {
    if (m_handle) {
        static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
        if (origin < 0 || origin > 2) return false;
        return std::fseek(m_handle, distance, whence[origin]) == 0;
    }
    if (!m_data) return false;
    // 32-bit arithmetic: a negative distance from the end moves back.
    switch (origin) {
    case kBegin: m_position = uint32_t(distance); break;
    case kCurrent: m_position = m_position + uint32_t(distance); break;
    case kEnd: m_position = m_size + uint32_t(distance); break;
    default: break;
    }
    // In a file of 100 bytes, -4 from the end gives 96. A move to before the start wraps to a huge
    // value, so it too ends at the file's end with false.
    if (m_position <= m_size) return true;
    m_position = m_size;
    return false;
}

void CFile::Close() {
    if (m_handle) std::fclose(m_handle);
    m_handle = nullptr;
    m_data.reset();
    m_size = 0;
    m_position = 0;
}
