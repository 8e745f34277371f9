// The guild emblem cache: one file per server and guild in "_tmpEmblem",
// the newest version the server sent.
#include "data/tables/guild_info.h"
#include "files/emblem_file.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"
#include "session/session.h"

void CSession::SaveEmblemFile(const void* data, size_t length, int32_t guildId, int32_t emblemVersion) {
    SaveEmblemFileIn(platform::CurrentDirectory(), data, length, guildId, emblemVersion);
}

void CSession::SaveEmblemFileIn(const std::string& baseFolder, const void* data, size_t length, int32_t guildId,
                                int32_t emblemVersion) {
    if (guildId == g_guildInfo.m_guildId) g_guildInfo.m_emblemVersion = emblemVersion;
    // The same name the resource manager reads the emblem back by; none
    // for a version the cache does not keep.
    const std::string name = MakeEmblemFileName(guildId, emblemVersion);
    if (!game::IsEmblemFileName(name) || !platform::CreatePrivateFolder(baseFolder, game::kEmblemFolder)) return;
    const std::string folder = platform::JoinPath(baseFolder, game::kEmblemFolder);
    // Older versions of this guild on this server: the exact name up to the
    // version, a version of digits only. Other guilds and servers stay.
    const std::string prefix = name.substr(0, name.rfind('_') + 1);
    for (const std::string& entry : platform::ListDirectory(folder)) {
        if (entry == name || entry.compare(0, prefix.size(), prefix) != 0 || !game::IsEmblemFileName(entry)) continue;
        const std::string version = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
        if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos) continue;
        platform::RemoveFile(platform::JoinPath(folder, entry));
    }
    platform::WriteFileAtomic(platform::JoinPath(folder, name), data, length);
}
