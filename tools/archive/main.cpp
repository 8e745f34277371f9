// qv-archive: packs a folder into an archive, lists an archive, extracts one
// or all entries. Reading goes through the client's own archive reader.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <iconv.h>

#include "archive/pak_writer.h"
#include "files/data_path.h"
#include "files/loose_path.h"
#include "files/mem_map_file.h"
#include "files/pak.h"
#include "files/pak_format.h"
#include "platform/core/fs.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 so that callers can return it directly; failures while working on files give 1
// instead.
int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  qv-archive pack <folder> <archive> [--version N] [--compress|--store]\n"
                 "             [--scramble none|full|head] [--prefix TEXT] [--bias N]\n"
                 "      names are the files' paths below <folder> with backslashes, in CP949,\n"
                 "      after TEXT (for example --prefix 'data\\'); version 0x200 by default;\n"
                 "      version 1 archives (0x100 to 0x103) scramble by extension\n"
                 "  qv-archive list <archive>\n"
                 "  qv-archive extract <archive> <folder> [name]\n"
                 "      name as list prints it, in any letter case\n");
    return 2;
}

// An empty result for a non-empty text means that it could not be converted. Plain ASCII is
// returned as it is, without needing iconv. CP949 takes at most two bytes for a character, so the
// buffer is ample: a three-byte Hangul syllable gets 14 bytes, uses 2 and leaves ol at 12, and the
// resize keeps the 2.
std::string Utf8ToCp949(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii) return text;
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == (iconv_t)-1) return {};
    std::string in = text, out(text.size() * 2 + 8, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // Input left over counts as failure too, so a partly converted name is never returned.
    if (r == (size_t)-1 || il) return {};
    out.resize(out.size() - ol);
    return out;
}

// Base 0 lets the prefix choose the notation: 0x200 and 512 are the same number, and 010 is 8.
// Trailing text such as "12x" is refused, and *out is set only on success.
bool ParseNumber(const char* text, uint32_t* out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 0);
    if (!end || *end || v > UINT32_MAX) return false;
    *out = uint32_t(v);
    return true;
}

// The options apply to all files alike, and for settings given twice the last one counts. Entries
// are gathered in memory and the archive is written only at the end, so an error on any file
// leaves the target untouched.
int Pack(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string folder = argv[2], target = argv[3];
    uint32_t version = 0x200, bias = 0x3A;
    uint8_t flags = pak_format::kFlagCompressed;
    std::string prefix;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option that needs a value but stands last matches none of these branches and ends in
        // the usage text.
        if (arg == "--version" && hasValue) {
            if (!ParseNumber(argv[++i], &version)) return Usage();
        } else if (arg == "--bias" && hasValue) {
            if (!ParseNumber(argv[++i], &bias)) return Usage();
        } else if (arg == "--compress") {
            flags |= pak_format::kFlagCompressed;
        } else if (arg == "--store") {
            flags &= uint8_t(~pak_format::kFlagCompressed);
        } else if (arg == "--scramble" && hasValue) {
            const std::string kind = argv[++i];
            // Keeps only the compression bit, so a repeated --scramble replaces the earlier kind
            // instead of adding to it, and --store works before or after it.
            flags &= pak_format::kFlagCompressed;
            if (kind == "full") flags |= pak_format::kFlagScrambleFull;
            else if (kind == "head") flags |= pak_format::kFlagScrambleHead;
            else if (kind != "none") return Usage();
        } else if (arg == "--prefix" && hasValue) {
            prefix = argv[++i];
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "qv-archive: %s is not a folder\n", folder.c_str());
        return 1;
    }
    // A failed step of the walk sets ec and ends the loop; the test after it then stops the run,
    // so a partly walked folder is not packed.
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "qv-archive: cannot walk %s\n", folder.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting gives the same entry order for the same files.
    std::sort(files.begin(), files.end());

    archive::PakWriter writer(version);
    writer.SetCountBias(bias);
    for (const fs::path& p : files) {
        std::string rel = fs::relative(p, folder).generic_string();
        for (char& c : rel) if (c == '/') c = '\\';
        // The prefix is joined as given, with no separator put in: 'data\' and sprite/a.spr give
        // data\sprite\a.spr, while 'data' would give datasprite\a.spr.
        const std::string name = Utf8ToCp949(prefix + rel);
        if (name.empty()) {
            std::fprintf(stderr, "qv-archive: %s has no CP949 name\n", rel.c_str());
            return 1;
        }
        auto data = platform::ReadFile(p.string());
        if (!data) {
            std::fprintf(stderr, "qv-archive: cannot read %s\n", p.c_str());
            return 1;
        }
        // Add reports nothing itself: a compression failure shows up when WriteFile returns false.
        writer.Add(name, *data, flags);
    }
    if (!writer.WriteFile(target)) {
        std::fprintf(stderr, "qv-archive: cannot write %s\n", target.c_str());
        return 1;
    }
    std::printf("%zu entries written to %s\n", writer.GetCount(), target.c_str());
    return 0;
}

// Both objects belong to the caller. The archive is opened on a pointer to the file, so callers
// declare the file first, which makes it outlive the archive.
bool OpenArchive(const std::string& path, CMemMapFile& file, CLPak& pak) {
    file.Open(path);
    if (!pak.Open(&file)) {
        std::fprintf(stderr, "qv-archive: %s is not a readable archive\n", path.c_str());
        return false;
    }
    return true;
}

// A name as text for the terminal: bytes below 0x20 and DEL are shown as
// \xHH, never sent raw.
std::string Printable(const std::string& name) {
    // Works on the UTF-8 form, where all bytes of a multi-byte character are 0x80 or more, so
    // escaping never splits a character.
    std::string out;
    for (unsigned char c : files::Cp949ToUtf8(name)) {
        if (c < 0x20 || c == 0x7F) {
            // Four characters such as \x1B and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool HasControlBytes(const std::string& name) {
    // Without the cast, the bytes of Korean names would be negative where char is signed, and
    // would count as control bytes.
    return std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x20; });
}

int List(int argc, char** argv) {
    if (argc != 3) return Usage();
    CMemMapFile file;
    CLPak pak;
    if (!OpenArchive(argv[2], file, pak)) return 1;
    std::printf("version 0x%X, %u entries\n", pak.GetVersion(), pak.GetCount());
    // The columns are real, compressed and stored size, flags and name; stored can exceed
    // compressed because scrambled data is padded to whole 8-byte blocks.
    for (const CPakEntry& e : pak.GetEntries())
        std::printf("%10u %10u %10u  %u  %s\n", e.m_realSize, e.m_compressedSize, e.m_storedSize,
                    unsigned(e.m_flags), Printable(e.m_key.GetName()).c_str());
    return 0;
}

// Writes one entry below `root`; names that would leave it are refused, and
// no element of the way may be a symbolic link.
bool ExtractEntry(CLPak& pak, const CPakEntry& e, const fs::path& root) {
    const std::string& name = e.m_key.GetName();
    if (!IsSafeDataName(name) || HasControlBytes(name)) {
        std::fprintf(stderr, "qv-archive: refusing entry name %s\n", Printable(name).c_str());
        return false;
    }
    std::string rel = files::Cp949ToUtf8(name);
    // Done after the conversion because in UTF-8 a backslash byte can only be a backslash, never
    // part of another character.
    for (char& c : rel) if (c == '\\') c = '/';
    fs::path target = root;
    std::error_code ec;
    // Each step of the way is tested as it is added: for data/a.spr first root/data, then
    // root/data/a.spr. A part that does not exist yet is not a link and passes. The root itself is
    // not tested, so it may be a link.
    for (const fs::path& part : fs::path(rel)) {
        if (part.empty() || part == ".") continue;
        target /= part;
        if (fs::is_symlink(target, ec)) {
            std::fprintf(stderr, "qv-archive: %s passes a symbolic link\n", Printable(name).c_str());
            return false;
        }
    }
    // The real size is only a claim until the entry is checked: nothing is
    // allocated for an entry that cannot be read.
    std::vector<uint8_t> data;
    // The 8 extra bytes keep the buffer non-empty for an entry of real size 0, so an empty buffer
    // below means that CheckEntry refused. Only the real size is written to disk.
    if (pak.CheckEntry(e)) data.resize(size_t(e.m_realSize) + 8);
    if (data.empty() || !pak.ReadEntry(e, data.data())) {
        std::fprintf(stderr, "qv-archive: cannot read entry %s\n", Printable(name).c_str());
        return false;
    }
    fs::create_directories(target.parent_path(), ec);
    if (!platform::WriteFile(target.string(), data.data(), e.m_realSize)) {
        std::fprintf(stderr, "qv-archive: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

int Extract(int argc, char** argv) {
    if (argc != 4 && argc != 5) return Usage();
    CMemMapFile file;
    CLPak pak;
    if (!OpenArchive(argv[2], file, pak)) return 1;
    const fs::path root = argv[3];
    std::error_code ec;
    fs::create_directories(root, ec);
    // Covers both a folder that was already there and one that could not be created, so ec needs
    // no test.
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "qv-archive: cannot create %s\n", argv[3]);
        return 1;
    }
    if (argc == 5) {
        // Names are given as `list` prints them (UTF-8) or as their CP949
        // bytes.
        CPakEntry e;
        const std::string converted = Utf8ToCp949(argv[4]);
        // The converted name is tried first. An argument that is not valid UTF-8 converts to
        // nothing, and then only the lookup by its raw bytes runs.
        const bool found = (!converted.empty() && pak.FindEntry(CNameKey(converted), &e)) ||
                           pak.FindEntry(CNameKey(argv[4]), &e);
        if (!found) {
            std::fprintf(stderr, "qv-archive: no entry %s\n", argv[4]);
            return 1;
        }
        return ExtractEntry(pak, e, root) ? 0 : 1;
    }
    // A failed entry does not stop the others, but it does make the exit code 1.
    int failures = 0;
    for (const CPakEntry& e : pak.GetEntries())
        if (!ExtractEntry(pak, e, root)) ++failures;
    return failures ? 1 : 0;
}

} // namespace

// The commands get the whole argument list, so their own arguments start at argv[2].
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "pack") return Pack(argc, argv);
    if (cmd == "list") return List(argc, argv);
    if (cmd == "extract") return Extract(argc, argv);
    return Usage();
}
