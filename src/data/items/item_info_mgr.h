#pragma once
// The item descriptions of the table script "System/iteminfo.lub": read once
// at start-up, kept as rows, and written into the item table on request.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/items/item_desc.h"
#include "data/global_manager.h"

struct lua_State;

class CItemInfoMgr : public GlobalManager<CItemInfoMgr> {
public:
    class lcData {
    public:
        virtual ~lcData() = default;
        std::string m_unidentifiedName;
        std::string m_unidentifiedResName;
        std::vector<std::string> m_unidentifiedDesc;
        std::string m_identifiedName;
        std::string m_identifiedResName;
        std::vector<std::string> m_identifiedDesc;
        int32_t m_slotCount = 0;
        int32_t m_classNumber = 0;
    };
    using Rows = std::map<int32_t, lcData>;

    // Appends the characters of each line it is given to one record's list.
    struct lcMyInsertDesc {
        std::vector<const char*>* m_list;
        void operator()(const std::string& line) const { m_list->push_back(line.c_str()); }
    };

    virtual ~CItemInfoMgr();

    // Runs the table script (its callbacks AddItem, AddItemUnidentifiedDesc,
    // AddItemIdentifiedDesc); problems are shown captioned "CItemInfoMgr".
    bool Init(const char* fileName = "System/iteminfo.lub");

    // Writes every row into the table (records are created when missing;
    // description lines are appended after those already there).
    void SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const;

    // The rows the item table's texts point into; whoever holds this keeps
    // them alive, even past DestroyInstance.
    std::shared_ptr<const Rows> ShareRows() const { return m_itemInfo; }
    const Rows& GetRows() const { return *m_itemInfo; }

    void SetItemNumbers(int32_t id, int32_t slotCount, int32_t classNumber);
    void SetUnidentifiedNames(int32_t id, const char* name, const char* resName);
    void SetIdentifiedNames(int32_t id, const char* name, const char* resName);
    void AddUnidentifiedDesc(int32_t id, const char* line);
    void AddIdentifiedDesc(int32_t id, const char* line);

private:
    friend class GlobalManager<CItemInfoMgr>;
    CItemInfoMgr();
    lcData& Row(int32_t id);

    std::shared_ptr<Rows> m_itemInfo;
};

// The Lua callbacks of the script, following the table-script convention.
int ItemInfo_AddItem(lua_State* L);
int ItemInfo_AddItemUnidentifiedDesc(lua_State* L);
int ItemInfo_AddItemIdentifiedDesc(lua_State* L);
