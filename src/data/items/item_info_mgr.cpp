/*
 * Collects item names, description lines and two numbers per item id from a Lua table script and
 * lends their texts to an item table. Init runs the script, whose calls land in the free callbacks
 * at the end; these check their arguments, find the manager through GetInstance and store through
 * its setters, which share Row. The rows own the characters while SetItemInfo hands out bare
 * pointers into them, so whoever fills a table must also hold ShareRows for as long as the table
 * is used.
 */
#include "data/items/item_info_mgr.h"

#include <algorithm>
#include <lua.hpp>

#include "data/lua/lua_call_values.h"
#include "data/lua/table_script.h"

CItemInfoMgr::CItemInfoMgr() : m_itemInfo(std::make_shared<Rows>()) { m_isCreated = true; }

CItemInfoMgr::~CItemInfoMgr() = default;

// An id not seen yet gets a default row, so the setters may come in any order. The reference
// belongs to the current map and a later call may replace that map, so fetch it anew for each
// change.
CItemInfoMgr::lcData& CItemInfoMgr::Row(int32_t id)
{
    // The item table may still point into rows handed out before: change a
    // private copy instead of moving their characters.
    if (m_itemInfo.use_count() > 1)
        m_itemInfo = std::make_shared<Rows>(*m_itemInfo);
    return (*m_itemInfo)[id];
}

void CItemInfoMgr::SetItemNumbers(int32_t id, int32_t slotCount, int32_t classNumber)
{
    lcData& row = Row(id);
    row.m_slotCount = slotCount;
    row.m_classNumber = classNumber;
}

void CItemInfoMgr::SetUnidentifiedNames(int32_t id, const char* name, const char* resName)
{
    lcData& row = Row(id);
    row.m_unidentifiedName = name;
    row.m_unidentifiedResName = resName;
}

void CItemInfoMgr::SetIdentifiedNames(int32_t id, const char* name, const char* resName)
{
    lcData& row = Row(id);
    row.m_identifiedName = name;
    row.m_identifiedResName = resName;
}

void CItemInfoMgr::AddUnidentifiedDesc(int32_t id, const char* line)
{
    // Lines pile up in call order, so running a script twice doubles them, while the name and
    // number setters overwrite.
    Row(id).m_unidentifiedDesc.emplace_back(line);
}

void CItemInfoMgr::AddIdentifiedDesc(int32_t id, const char* line)
{
    Row(id).m_identifiedDesc.emplace_back(line);
}

bool CItemInfoMgr::Init(const char* fileName)
{
    return RunTableScript(fileName, "main",
                          {{"AddItem", ItemInfo_AddItem},
                           {"AddItemUnidentifiedDesc", ItemInfo_AddItemUnidentifiedDesc},
                           {"AddItemIdentifiedDesc", ItemInfo_AddItemIdentifiedDesc}},
                          "CItemInfoMgr");
}

void CItemInfoMgr::SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const
{
    for (const auto& [id, row] : *m_itemInfo) {
        // A row that only received description lines still has empty names and zero numbers, and
        // these replace what the table held for the id.
        ITEM_DESC& desc = table[id];
        desc.m_identifiedName = row.m_identifiedName.c_str();
        desc.m_identifiedResName = row.m_identifiedResName.c_str();
        std::for_each(row.m_identifiedDesc.begin(), row.m_identifiedDesc.end(),
                      lcMyInsertDesc{&desc.m_identifiedDesc});
        desc.m_unidentifiedName = row.m_unidentifiedName.c_str();
        desc.m_unidentifiedResName = row.m_unidentifiedResName.c_str();
        std::for_each(row.m_unidentifiedDesc.begin(), row.m_unidentifiedDesc.end(),
                      lcMyInsertDesc{&desc.m_unidentifiedDesc});
        desc.m_slotCount = row.m_slotCount;
        desc.m_classNumber = row.m_classNumber;
    }
}

// The callbacks. Every argument is tested before any C++ object is made;
// nothing here raises a Lua error.

int ItemInfo_AddItem(lua_State* L)
{
    CItemInfoMgr* mgr = CItemInfoMgr::GetInstance();
    // The check comes before the reads, so a refused call leaves the rows untouched; the 2 tells
    // Lua to take two results from the stack.
    if (!CheckTableScriptArgs(L, "nssssnn"))
        return 2;
    const auto at = [](int n) { return TableScriptArgIndex(n, 7); };
    const int32_t id = TruncToInt32(lua_tonumber(L, at(1)));
    const char* unidentifiedName = lua_tostring(L, at(2));
    const char* unidentifiedResName = lua_tostring(L, at(3));
    const char* identifiedName = lua_tostring(L, at(4));
    const char* identifiedResName = lua_tostring(L, at(5));
    const int32_t slotCount = TruncToInt32(lua_tonumber(L, at(6)));
    const int32_t classNumber = TruncToInt32(lua_tonumber(L, at(7)));
    // Without a manager the values are dropped, yet the script gets the same answer as after a
    // stored item.
    if (mgr) {
        mgr->SetItemNumbers(id, slotCount, classNumber);
        mgr->SetUnidentifiedNames(id, unidentifiedName, unidentifiedResName);
        mgr->SetIdentifiedNames(id, identifiedName, identifiedResName);
    }
    return TableScriptGood(L);
}

// Body of both description callbacks; the flag only picks the list that the line goes to.
static int AddDesc(lua_State* L, bool identified)
{
    CItemInfoMgr* mgr = CItemInfoMgr::GetInstance();
    if (!CheckTableScriptArgs(L, "ns"))
        return 2;
    // Counted from the top of the stack: the line was pushed last, the id just before it.
    const int32_t id = TruncToInt32(lua_tonumber(L, -2));
    const char* line = lua_tostring(L, -1);
    if (mgr) {
        if (identified)
            mgr->AddIdentifiedDesc(id, line);
        else
            mgr->AddUnidentifiedDesc(id, line);
    }
    return TableScriptGood(L);
}

int ItemInfo_AddItemUnidentifiedDesc(lua_State* L) { return AddDesc(L, false); }
int ItemInfo_AddItemIdentifiedDesc(lua_State* L) { return AddDesc(L, true); }
