// The file names of item pictures and guild emblems, and the colour of an
// item's name.
#include <cstdlib>

#include "data/items/item_info_mgr.h"
#include "files/emblem_file.h"
#include "files/server_key_name.h"
#include "session/session.h"

namespace {
// "유저인터페이스\item\" in the client code page.
constexpr const char* kItemPictureFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";
} // namespace

std::string CSession::MakeItemBmpName(const char* resourceName) {
    std::string name = kItemPictureFolder;
    if (resourceName) name += resourceName;
    return name + ".bmp";
}

std::string CSession::MakeItemBmpNameById(const char* itemIdText, bool identified) const {
    const char* resourceName = "";
    const CItemInfoMgr* items = CItemInfoMgr::GetInstance();
    if (items && itemIdText) {
        const auto& rows = items->GetRows();
        auto it = rows.find(static_cast<int32_t>(std::strtol(itemIdText, nullptr, 10)));
        if (it != rows.end())
            resourceName = identified ? it->second.m_identifiedResName.c_str() : it->second.m_unidentifiedResName.c_str();
    }
    return MakeItemBmpName(resourceName);
}

uint32_t CSession::GetItemNameColor(const ITEM_INFO& item) {
    constexpr uint32_t kUnidentified = 0xFFAAAAAA, kWearState2 = 0xFFFFFF00, kPlain = 0xFFFFFFFF;
    if (!item.m_isIdentified) return kUnidentified;
    if (const uint32_t cards = item.GetNameColor()) return cards;
    return item.m_wearState == 2 ? kWearState2 : kPlain;
}

std::string CSession::MakeEmblemFileName(int32_t guildId, int32_t emblemVersion) const {
    if (emblemVersion <= 0)
        return "..\\data\\texture\\effect\\flagGraffiti" + std::to_string(guildId) + ".ebm";
    // The server name comes from the account server: it becomes one plain
    // file name part, and the whole must stay a plain emblem file name.
    std::string name = login::SafeServerKeyName(m_serverName) + "_" + std::to_string(guildId) + "_" +
                       std::to_string(emblemVersion) + ".ebm";
    return game::IsEmblemFileName(name) ? name : std::string();
}
