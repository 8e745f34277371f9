// qv-sample-world FOLDER
// Writes the small sample world the client runs in when no game data is
// installed: the client information file, the data archive "data.lmf" with
// the sample tables packed in it, and the loose "System" scripts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/pak_writer.h"
#include "sample_tables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClientInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Sample client information: one account server on this machine. -->
<clientinfo>
  <servicetype>korea</servicetype>
  <servertype>primary</servertype>
  <connection>
    <display>Local test server</display>
    <address>127.0.0.1</address>
    <port>6900</port>
    <version>1</version>
    <langtype>0</langtype>
  </connection>
</clientinfo>
)";

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The archive name of a staged file: its path below the staging folder with
// backslashes, as the client asks for it ("data\item.txt").
std::string ArchiveName(const fs::path& relative) {
    std::string name = relative.generic_string();
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path stage = root / ".staging";
    std::error_code ec;
    fs::remove_all(stage, ec);
    fs::create_directories(stage, ec);
    if (ec || !tables::WriteSampleTables(stage.string())) {
        std::fprintf(stderr, "cannot write the sample tables below %s\n", stage.c_str());
        return 1;
    }

    archive::PakWriter pak(0x200);
    for (const auto& entry : fs::recursive_directory_iterator(stage / "data")) {
        if (!entry.is_regular_file()) continue;
        pak.Add(ArchiveName(fs::relative(entry.path(), stage)), ReadAll(entry.path()), 1);
    }
    if (!pak.WriteFile((root / "data.lmf").string())) {
        std::fprintf(stderr, "cannot write %s\n", (root / "data.lmf").c_str());
        return 1;
    }
    fs::create_directories(root / "data", ec);
    fs::remove_all(root / "System", ec);
    fs::copy(stage / "System", root / "System", fs::copy_options::recursive, ec);
    if (ec || !WriteText(root / "clientinfo.xml", kClientInfo)) {
        std::fprintf(stderr, "cannot write the loose files below %s\n", root.c_str());
        return 1;
    }
    fs::remove_all(stage, ec);
    std::printf("sample world written to %s (%zu archive entries)\n", root.c_str(), pak.GetCount());
    return 0;
}
