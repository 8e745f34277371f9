/*
 * Lists the .qrf files of one folder and chooses the path to record to or play from.
 * ScanReplayFolder rebuilds the list, and the selection is an index into it, so each scan drops
 * the selection. MakeFileName scans again and settles on the typed name or on a free numbered one.
 * OpenReplayFile passes the selected file to the replay manager, and Header gives out that
 * manager's header only while the last open succeeded.
 */
#include "replay/replay_file_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/fs.h"
#include "replay/replay_recorder.h"

namespace {

constexpr const char kExtension[] = ".qrf";
constexpr size_t kAutomaticNameLength = 23, kNumberAt = 15, kNumberDigits = 4;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "QuorvaneReplay_0012.qrf" has 23 characters with its digits at 15 to 18, giving 12. The prefix
// is not compared. 0 means the name carries no number.
int NumberOf(const std::string& name) {
    if (name.size() != kAutomaticNameLength) return 0;
    int number = 0;
    for (size_t i = kNumberAt; i < kNumberAt + kNumberDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

} // namespace

CReplayFileList& CReplayFileList::Instance() {
    static CReplayFileList list;
    return list;
}

bool CReplayFileList::SetReplayMgr(CReplayMgr* mgr) {
    m_mgr = mgr;
    return mgr != nullptr;
}

void CReplayFileList::ScanReplayFolder() {
    m_entries.clear();
    m_selected = -1;
    std::vector<std::string> names = platform::ListDirectory(m_folder);
    // MakeFileName's search for a free number needs the names in ascending order.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) {
        if (!EndsWith(name, kExtension) || !platform::FileExists(platform::JoinPath(m_folder, name))) continue;
        // Read before the name is moved into the entry.
        const int number = NumberOf(name);
        m_entries.push_back({number, std::move(name)});
    }
}

std::string CReplayFileList::GetEntryName(int i) const {
    return i >= 0 && i < EntryCount() ? m_entries[size_t(i)].name : std::string();
}

bool CReplayFileList::SetSelection(int i) {
    if (i < 0) return false;
    // An index past the end selects the last entry; with an empty list this gives -1, no
    // selection, and still returns true.
    m_selected = std::min(i, EntryCount() - 1);
    return true;
}

std::string CReplayFileList::SetTypedName(const std::string& text) {
    if (!m_userDefinedName) return {};
    // Cleared first, so a refused name leaves none and MakeFileName falls back to a number.
    m_typedName.clear();
    std::string name = text;
    if (!m_cleaner) return {};
    m_cleaner(name);
    // Checked after the cleaner has run, on the text that will really be used.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) return {};
    m_typedName = name;
    return m_typedName;
}

bool CReplayFileList::TypedNameExists() const {
    const std::string file = m_typedName + kExtension;
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const CReplayFileEntry& e) { return e.name == file; });
}

int CReplayFileList::MakeFileName() {
    ScanReplayFolder();
    if (m_userDefinedName && !m_typedName.empty()) {
        if (m_repeatedFileCheck && TypedNameExists()) {
            // The clash also forgets the typed name, so calling again without a new one yields a
            // numbered name.
            m_typedName.clear();
            return -2;
        }
        m_path = platform::JoinPath(m_folder, m_typedName + kExtension);
        return 1;
    }
    // Finds the lowest gap in one pass: with 1, 2 and 4 present the counter stops at 3. Entries
    // numbered 0 never match.
    int counter = 1;
    for (const CReplayFileEntry& entry : m_entries)
        if (entry.number == counter) ++counter;
    char name[32] = {};
    std::snprintf(name, sizeof name, "QuorvaneReplay_%04d.qrf", counter % 10000);
    m_path = platform::JoinPath(m_folder, name);
    return 1;
}

std::string CReplayFileList::ProposeRecordingPath() { return MakeFileName() == 1 ? m_path : std::string(); }

int CReplayFileList::OpenReplayFile() {
    // Reset before any check, so after a failed open Header returns null.
    m_opened = false;
    if (!m_mgr || m_selected < 0 || m_selected >= EntryCount()) return 0;
    m_path = platform::JoinPath(m_folder, m_entries[size_t(m_selected)].name);
    // OpenForPlayback answers with text, and an empty one is taken as success.
    m_opened = m_mgr->OpenForPlayback(m_path).empty();
    return m_opened ? 1 : 0;
}

const ReplayHeader* CReplayFileList::Header() const { return m_opened && m_mgr ? &m_mgr->Header() : nullptr; }
