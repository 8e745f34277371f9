#pragma once
// The process-wide cache of the animations skinned models play: 10 rows
// (taken from the models' file names) of 5 columns (the actions "stand",
// "move", "attack", "dead" and "damage"), each slot loaded on first use
// from a file holding exactly one animation. Column 0 is the row's own
// model file, named by the job its row stands for.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/gr2_instance.h"
#include "platform/skinned/skinned.h"

// The names of the jobs' model files (the session's job-name table).
class IJobNames {
public:
    virtual ~IJobNames() = default;
    // Empty for a job without a name.
    virtual std::string GetJobName(int job) const = 0;
};

class CGrannyAnimCache {
public:
    static constexpr int kRows = 100, kColumns = 20;
    static constexpr int kUsedRows = 10, kUsedColumns = 5;
    static const char* const kColumnNames[kUsedColumns];
    static const int kRowJobs[kUsedRows];

    CGrannyAnimCache() = default;
    ~CGrannyAnimCache() { Free(); }
    CGrannyAnimCache(const CGrannyAnimCache&) = delete;
    CGrannyAnimCache& operator=(const CGrannyAnimCache&) = delete;

    // Takes the job names column 0's files are named from.
    void Init(const IJobNames& jobNames) { m_jobNames = &jobNames; }
    // Reads a skinned model file and rebuilds the cache's instance record
    // from it; a file with animations gives its single animation to the
    // slot (row, column). False when the file is missing or unreadable or
    // its animation cannot be had.
    bool LoadFile(const std::string& path, int row, int column);
    // The slot's animation, loaded on first use; null for a row above 9, a
    // column above 4, row 1 (never loaded), a missing file or a file
    // without exactly one animation.
    const skinned::Animation* GetAnimation(int row, int column);
    // The only animation of the file "<path up to its first '.'><suffix>.gr2".
    const skinned::Animation* LoadSingleAnimation(const GrannyInstanceRecord* record, std::string path,
                                                  const std::string& suffix);
    // The file "%s%s.gr2"; it is kept for the whole run (its animations stay
    // in the slots). Null when missing or unreadable.
    const skinned::File* ReadGrannyFile(const std::string& path, const std::string& suffix);
    void Free();

    // The file name of the slot (empty outside the table or without a job
    // name).
    std::string SlotFileName(int row, int column) const;
    const GrannyInstanceRecord* Record() const { return m_record.get(); }
    // How many files were opened for reading, for tests.
    int FilesRead() const { return m_filesRead; }

private:
    std::unique_ptr<skinned::File> ReadFile(const std::string& path, bool* opened = nullptr);

    const skinned::Animation* m_slots[kRows][kColumns] = {};
    const IJobNames* m_jobNames = nullptr;
    std::unique_ptr<skinned::File> m_lastFile;
    std::vector<std::unique_ptr<skinned::File>> m_animationFiles;
    std::string m_nameBuffer;
    std::unique_ptr<GrannyInstanceRecord> m_record;
    GrannySizes m_sizes;
    std::unique_ptr<skinned::LocalPose> m_localPose;
    int m_deformFlag = 0;
    int m_filesRead = 0;
};

// The one cache of the program.
CGrannyAnimCache& GetGrannyAnimCache();
