/*
 * Lists a folder's replay files and loads the header of the chosen one. Refresh rebuilds the name
 * list and drops the selection, and OpenReplayFile checks the stored index against the current
 * list before it builds a path from it.
 */
#include "replay/replay_file_list_placeholder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

CReplayFileList& CReplayFileList::Instance() {
    static CReplayFileList list;
    return list;
}

void CReplayFileList::Refresh() {
    m_files.clear();
    m_selected = -1;
    std::error_code error;
    // The error_code forms end the loop on a missing folder instead of throwing, which leaves an
    // empty list.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (it->is_regular_file(error) && path.extension() == ".qrf") m_files.push_back(path.filename().string());
    }
    std::sort(m_files.begin(), m_files.end());
}

std::string CReplayFileList::DisplayName(int index) const {
    return index >= 0 && index < FileCount() ? m_files[size_t(index)] : std::string();
}

int CReplayFileList::OpenReplayFile(int headerSize) {
    // Dropped before the checks, so a failed open leaves no header from the previous file.
    m_header.reset();
    if (m_selected < 0 || m_selected >= FileCount() || headerSize <= 0) return 0;
    std::ifstream file(std::filesystem::path(m_folder) / m_files[size_t(m_selected)], std::ios::binary);
    std::vector<uint8_t> bytes(ReplayHeader::kSize);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) return 0;
    m_header = ReadReplayHeader(bytes.data(), bytes.size());
    return m_header ? 1 : 0;
}
