#pragma once
// The small sample world the client runs in when no game data is installed,
// and the writing of it into a folder the user may since have edited.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sampleworld {

// One file of the sample world: its path below the world folder
// ('/'-separated) and its bytes.
struct SampleFile {
    std::string path;
    std::string bytes;
};

// Every file of the sample world: the data archive "data.lmf" with the
// sample tables and the logos (texture\scr_logo.bmp, texture\qvn_logo.bmp)
// packed in it, the client information "data/clientinfo.xml",
// the loose "System" scripts and the homunculus's AI scripts ("AI/AI.lua",
// "AI/USER_AI/AI.lua"). Nothing (with a message on stderr) when
// the tables cannot be written.
std::optional<std::vector<SampleFile>> BuildSampleWorld();

// A fingerprint of the files' names and bytes: it changes when the writers
// write something else.
uint64_t Fingerprint(const std::vector<SampleFile>& files);

struct WriteResult {
    std::vector<std::string> written;  // missing files now written
    std::vector<std::string> differing;  // existing files kept that differ from the sample
    std::vector<std::string> failed;   // files that could not be written
    std::vector<std::string> replaced;  // damaged files kept aside (NAME.damaged) and written anew
};

// Whether an archive of the sample world is whole: the client's archive
// reader opens it and reads every entry of it.
bool ArchiveIsWhole(const std::string& path);

// Writes the files that are missing below `root`. An existing file is never
// replaced, whatever it holds: it may carry the user's edits; only a damaged
// archive (one ArchiveIsWhole refuses: cut short, say), which nobody edits
// by hand and the client cannot use, is renamed to NAME.damaged (replacing
// an older one) and written anew.
WriteResult WriteMissingFiles(const std::string& root, const std::vector<SampleFile>& files);

}  // namespace sampleworld
