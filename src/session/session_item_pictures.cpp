// The file names of item pictures.
#include <cstdlib>

#include "data/items/item_info_mgr.h"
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
