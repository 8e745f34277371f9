#pragma once
// The one way the client opens a file it writes. A data folder, a skin or a
// server may have planted links where the client writes; nothing written
// here ever goes through one, and nothing leaves the folder it was meant for.
//
// A file is addressed as `base` / `folder` / `name`:
//  - `base` is taken as the user set it up (the client's folder, the
//    settings home): links in it are followed, missing parts are made 0700.
//  - `folder` ('/'-separated, may be empty) lies below it: each part is a
//    plain name, never a link, and is made 0700 when missing.
//  - `name` is one plain entry name; the file is never a link and never
//    anything but a regular file. A new file is made 0600.
// Names that are empty, ".", ".." or hold a '/' where one plain name is
// expected are refused.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

enum class WriteMode {
    kNew,       // a new file: a name already taken (even by a dangling link) is refused with EEXIST
    kTruncate,  // an existing file is emptied
    kAppend,    // an existing file is written at its end
};

// An open descriptor for writing, or -1 with errno set.
int OpenFileForWriting(const std::string& base, std::string_view folder, std::string_view name, WriteMode mode);
// The same for a path. A relative path lies below the current folder, every
// folder in it checked as `folder`; of an absolute path the file's own
// folder is `folder` and what stands above it `base`.
int OpenFileForWriting(const std::string& path, WriteMode mode);
// A stdio stream over OpenFileForWriting, or nullptr.
std::FILE* OpenStreamForWriting(const std::string& path, WriteMode mode);

// `base` / `folder` made as above; true when it is a real folder afterwards.
bool CreatePrivateFolder(const std::string& base, std::string_view folder);
// A folder path split the same way.
bool CreatePrivateFolder(const std::string& path);
// The same, and a folder of the user's that others may enter or read (made
// by an older client, say) is closed to them: 0700 from then on. True when
// the folder exists and only its owner can reach it.
bool MakePrivateFolder(const std::string& path);

// A plain entry name: not empty, ".", "..", and without '/' or a zero byte.
bool IsPlainEntryName(std::string_view name);

}  // namespace platform
