/*
 * Checks the name of a saved file, makes its folder and writes the file whole, and quotes texts
 * that go into such files. WriteSavedFile adds the name check and the folder to
 * WriteWorkingFolderFile, which only resolves the path and writes. Names that come from scripts
 * must therefore enter through WriteSavedFile.
 */
#include "data/lua/saved_file_writer.h"

#include <cctype>
#include <cstdio>

#include "files/loose_path.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

namespace {

constexpr std::string_view kFolder = "SaveData";
constexpr std::string_view kExtension = ".lua";
constexpr size_t kMaxFileName = 64;

bool IsFileNameByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
}

}  // namespace

bool IsWritableSavedFileName(std::string_view name)
{
    // At least one byte must follow the separator, which keeps the index and the substr below
    // within the name.
    if (name.size() <= kFolder.size() + 1 ||
        !files::EqualsIgnoreAsciiCase(name.substr(0, kFolder.size()), kFolder))
        return false;
    const char separator = name[kFolder.size()];
    if (separator != '\\' && separator != '/')
        return false;
    const std::string_view file = name.substr(kFolder.size() + 1);
    // A bare ".lua" is refused by its length, and the subtraction for the extension cannot wrap
    // below zero.
    if (file.size() > kMaxFileName || file.size() <= kExtension.size() || file[0] == '.' ||
        !files::EqualsIgnoreAsciiCase(file.substr(file.size() - kExtension.size()), kExtension))
        return false;
    for (char c : file)
        if (!IsFileNameByte(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool WriteSavedFile(std::string_view name, std::string_view content)
{
    if (!IsWritableSavedFileName(name))
        return false;
    using files::LooseScope;
    const auto folder = files::ResolveLoosePath("", kFolder, LooseScope::InsideBase);
    if (!folder || !platform::CreatePrivateFolder(*folder))
        return false;
    return WriteWorkingFolderFile(name, content);
}

bool WriteWorkingFolderFile(std::string_view name, std::string_view content)
{
    const auto path = files::ResolveLoosePath("", name, files::LooseScope::InsideBase);
    return path && platform::WriteFileAtomic(*path, content.data(), content.size());
}

std::string LuaQuotedString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (b < 0x20 || b == 0x7F) {
            char escaped[8];
            // Lua reads up to three digits after the backslash, so the zeros matter: a line feed
            // before the text "5" gives \0105, while \105 would read back as "i".
            std::snprintf(escaped, sizeof escaped, "\\%03u", b);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
