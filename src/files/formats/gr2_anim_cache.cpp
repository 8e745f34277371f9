/*
 * Looks animations up by row and column and loads them on first request. GetAnimation checks the
 * slot table, has SlotFileName build a path and lets LoadFile fill the slot. LoadFile reads an
 * animated file twice: one copy backs the instance record and gives way to the next load, the
 * other stays in m_animationFiles because the slot points into it. The record, name buffer and
 * pose are shared, so loads must not overlap.
 */
#include "files/formats/gr2_anim_cache.h"

#include <cstdio>

#include "files/data_path.h"
#include "files/file.h"
#include "files/file_error.h"

const char* const CGrannyAnimCache::kColumnNames[kUsedColumns] = {"stand", "move", "attack", "dead", "damage"};
// Rows 3 to 6 share job 1000, so their column 0 names one file, yet each row fills its own slot.
const int CGrannyAnimCache::kRowJobs[kUsedRows] = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};

CGrannyAnimCache& GetGrannyAnimCache() {
    static CGrannyAnimCache s_cache;
    return s_cache;
}

// A missing file and one that cannot be parsed both give null; only the opened flag tells them
// apart. Files that fail to parse are counted too.
std::unique_ptr<skinned::File> CGrannyAnimCache::ReadFile(const std::string& path, bool* opened) {
    CFile file;
    const bool open = file.Open(path);
    if (opened) *opened = open;
    if (!open) return nullptr;
    ++m_filesRead;
    return skinned::ReadFileFromMemory(file.GetData(), file.GetSize());
}

std::string CGrannyAnimCache::SlotFileName(int row, int column) const {
    if (row < 0 || row >= kUsedRows || column < 0 || column >= kUsedColumns) return {};
    // Row 0, column 2 gives model\3dmob_bone\0_attack.gr2, while column 0 needs Init to have
    // supplied the job names.
    if (column == 0) {
        const std::string job = m_jobNames ? m_jobNames->GetJobName(kRowJobs[row]) : std::string();
        return job.empty() ? std::string() : "model\\3dmob\\" + job;
    }
    return "model\\3dmob_bone\\" + std::to_string(row) + "_" + kColumnNames[column] + ".gr2";
}

const skinned::Animation* CGrannyAnimCache::GetAnimation(int row, int column) {
    if (row >= 0 && row < kRows && column >= 0 && column < kColumns && m_slots[row][column])
        return m_slots[row][column];
    m_nameBuffer.clear();
    const std::string name = SlotFileName(row, column);
    if (name.empty() || !FileExists(name)) return nullptr;
    if (row != 1) LoadFile(name, row, column);
    // SlotFileName gives no name outside 10 by 5, so the indices are in range here. A failed load
    // leaves null and the next request tries again.
    return m_slots[row][column];
}

bool CGrannyAnimCache::LoadFile(const std::string& path, int row, int column) {
    if (!GrannyVersionsMatch()) {
        ShowFileError("doesn't match the .h file used during compilation");
        return false;
    }
    m_sizes = {};
    m_deformFlag = 0;
    std::unique_ptr<skinned::File> file = ReadFile(path);
    if (!file) return false;
    const skinned::FileInfo* info = skinned::GetFileInfo(file.get());
    m_nameBuffer = path;
    if (!info) {
        ShowFileError("Unable to access file data .gr2");
        return false;
    }
    // The old record points at meshes inside m_lastFile, so it must go before that file is
    // replaced.
    m_record.reset();
    m_record = BuildInstanceRecord(*info, nullptr, m_sizes);
    m_lastFile = std::move(file);
    if (!info->animations.empty()) {
        const skinned::Animation* animation = LoadSingleAnimation(m_record.get(), m_nameBuffer, "");
        const bool inTable = row >= 0 && row < kRows && column >= 0 && column < kColumns;
        if (inTable) m_slots[row][column] = animation;
        if (!animation) return false;
    }
    m_localPose = std::make_unique<skinned::LocalPose>(m_sizes.largestBoneCount);
    m_deformFlag = m_sizes.largestDeformBytes ? 4 : 0;
    return true;
}

// LoadFile passes m_nameBuffer, which ReadGrannyFile overwrites, so path has to stay a copy. A
// file without a model has no record and therefore yields no animation.
const skinned::Animation* CGrannyAnimCache::LoadSingleAnimation(const GrannyInstanceRecord* record,
                                                                std::string path, const std::string& suffix) {
    const size_t dot = path.find('.');
    if (dot != std::string::npos) path.resize(dot);
    const skinned::File* file = ReadGrannyFile(path, suffix);
    if (!file) return nullptr;
    const skinned::FileInfo* info = skinned::GetFileInfo(file);
    if (!info) return nullptr;
    if (record && record->instance && info->animations.size() == 1) return &info->animations[0];
    ShowFileError("This sample only supports single-animation files");
    return nullptr;
}

const skinned::File* CGrannyAnimCache::ReadGrannyFile(const std::string& path, const std::string& suffix) {
    m_nameBuffer = path + suffix + ".gr2";
    bool opened = false;
    std::unique_ptr<skinned::File> file = ReadFile(m_nameBuffer, &opened);
    if (!opened) ShowFileError("Cannot find File : " + m_nameBuffer);
    if (!file) return nullptr;
    m_animationFiles.push_back(std::move(file));
    return m_animationFiles.back().get();
}

// Pointers handed out by GetAnimation are invalid after this, as the files they point into are
// gone.
void CGrannyAnimCache::Free() {
    m_record.reset();
    for (auto& row : m_slots)
        for (auto& slot : row) slot = nullptr;
    m_localPose.reset();
    m_lastFile.reset();
    m_animationFiles.clear();
}
