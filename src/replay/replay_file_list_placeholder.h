#pragma once
// PLACEHOLDER for the replay file list until the replay player is built: the
// ".qrf" files of the replay folder by name, the selected file's header,
// and the server list kept for the replay run. Nothing of a replay beyond
// its header is read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/replay_header.h"

class CReplayMgr;

class CReplayFileList {
public:
    static CReplayFileList& Instance();

    void SetReplayMgr(CReplayMgr* mgr) { m_mgr = mgr; }
    CReplayMgr* ReplayMgr() const { return m_mgr; }
    // The folder the files are listed from ("Replay" in the working folder).
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    // Lists the folder's ".qrf" files, sorted; the selection is cleared.
    void Refresh();
    int FileCount() const { return int(m_files.size()); }
    // The file's name without its folder; empty outside the list.
    std::string DisplayName(int index) const;
    void Select(int index) { m_selected = index; }
    // Opens the selected file and reads its header: 1 on success, 0 when
    // nothing is selected, the file is missing or shorter than a header.
    // `headerSize` is the size of the header the caller expects.
    int OpenReplayFile(int headerSize);
    const std::optional<ReplayHeader>& Header() const { return m_header; }

    // The server list of the replay run (32-byte entries as the account server sends them).
    std::vector<std::array<uint8_t, 32>> m_servers;

private:
    CReplayMgr* m_mgr = nullptr;
    std::string m_folder = "Replay";
    std::vector<std::string> m_files;
    int m_selected = -1;
    std::optional<ReplayHeader> m_header;
};
