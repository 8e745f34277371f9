#pragma once
// The replay files of the "Replay" folder: the list the selection window
// shows (sorted by name), the name of a new recording, the opening of the
// chosen file for playback, and the log-in mode's server list kept while a
// replay is chosen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "replay/replay_header.h"

class CReplayMgr;

struct CReplayFileEntry {
    int number = 0;  // the four digits of an automatic name, else 0
    std::string name;  // without the folder
};

class CReplayFileList {
public:
    static CReplayFileList& Instance();

    // False for none.
    bool SetReplayMgr(CReplayMgr* mgr);
    CReplayMgr* ReplayMgr() const { return m_mgr; }
    // The folder the files are listed from and written to ("Replay" in the
    // working folder).
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    const std::string& Folder() const { return m_folder; }
    // What makes a typed text usable as a file name (the client's file-name
    // cleaner); without one, a typed name is refused.
    void SetNameCleaner(std::function<void(std::string&)> cleaner) { m_cleaner = std::move(cleaner); }

    // Lists the folder's ".qrf" files by name; the selection is cleared.
    void ScanReplayFolder();
    int EntryCount() const { return int(m_entries.size()); }
    const std::vector<CReplayFileEntry>& Entries() const { return m_entries; }
    // The i-th entry's name; empty past the end.
    std::string GetEntryName(int i) const;
    // False for i < 0; else selects min(i, entries - 1).
    bool SetSelection(int i);
    int Selection() const { return m_selected; }

    // The recording window's switches: whether the typed name is used, and
    // whether a typed name already listed is refused (else its file is
    // replaced once the new one is whole).
    void SetUserDefinedName(bool on) { m_userDefinedName = on; }
    void SetRepeatedFileCheck(bool on) { m_repeatedFileCheck = on; }
    bool UserDefinedName() const { return m_userDefinedName; }
    bool RepeatedFileCheck() const { return m_repeatedFileCheck; }
    // With the user-defined name on, stores the cleaned text as the typed
    // name and answers it; a text that cleans to nothing or holds ".." is
    // not taken. Empty when nothing was taken.
    std::string SetTypedName(const std::string& text);
    bool TypedNameExists() const;
    // The path of a new recording: 1, or -2 when the typed name is listed
    // and the check is on (the typed name is then cleared).
    int MakeFileName();
    // MakeFileName's path, or empty when the name is taken.
    std::string ProposeRecordingPath();
    const std::string& Path() const { return m_path; }

    // Opens the selected file for playback through the replay manager: 1
    // on success, 0 without a manager, a selection or a readable file.
    int OpenReplayFile();
    // The opened file's header; null when none is open.
    const ReplayHeader* Header() const;
    // The opened file was refused after all (its header named something
    // this client cannot play).
    void ForgetOpened() { m_opened = false; }

    // The server list of the replay run (32-byte entries as the account
    // server sends them), at most 100.
    static constexpr size_t kMaxServers = 100;
    std::vector<std::array<uint8_t, 32>> m_servers;

private:
    CReplayMgr* m_mgr = nullptr;
    std::string m_folder = "Replay";
    std::function<void(std::string&)> m_cleaner;
    std::vector<CReplayFileEntry> m_entries;
    int m_selected = -1;
    std::string m_typedName, m_path;
    bool m_userDefinedName = true, m_repeatedFileCheck = true;
    bool m_opened = false;
};
