#include "data/tables/session_data_tables.h"

#include <vector>

#include "data/lua/data_file.h"
#include "data/lua/neighbours.h"
#include "data/tables/map_property_mgr.h"
#include "data/tables/word_cp949_texts.h"

namespace {

constexpr size_t kJobTableSize = 21068;
constexpr size_t kHeadTableSize = 100;

}  // namespace

// The defaults are bytes in the data's code page made at build time: the
// session is made before the program starts, and converting the words then
// would load the converter ahead of everything else.
SessionDataTables::SessionDataTables()
    : m_jobSprWords(kJobTableSize, kBeginnerWord),
      m_sexWords(2, std::string()),
      m_accessoryWords(2000, kAccessoryDefault),
      m_shieldWords(5, std::string()),
      m_weaponWords(31, std::string()),
      m_imfJobWords(kJobTableSize, std::string()),
      m_maleHeadWords(kHeadTableSize, std::string()),
      m_femaleHeadWords(kHeadTableSize, std::string()),
      m_jobPathWords(kJobTableSize, kBeginnerFolder),
      m_bodyPaletteWords(kJobTableSize, kBeginnerWord)
{
    m_sexWords.Set(0, kFemaleWord);
    m_sexWords.Set(1, kMaleWord);
}

SessionDataTables::~SessionDataTables() { m_luaBridge.Close(); }

void SessionDataTables::LoadMapInfoTable()
{
    CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance();
    std::vector<char> bytes;
    if (!ReadDataFile("MapInfoTable.scp", true, false, bytes)) {
        if (DataServiceType() != 0)
            CMapPropertyMgr::Clear();
        else
            DataErrorBox("Load MapInfoTable Failed!");
        return;
    }
    if (mgr)
        LoadMapInfoTableBytes(*mgr, bytes.data(), bytes.size());
}

int SessionDataTables::GetRealWeaponId(int weaponClass)
{
    int32_t real = 0;
    if (!m_luaBridge.IsOpen() || !m_luaBridge.CallByName("GetRealWeaponId", "d>d", weaponClass, &real))
        return weaponClass;
    return real;
}

std::string SessionDataTables::WeaponWord(int weaponClass)
{
    return m_weaponWords.Get(GetRealWeaponId(weaponClass));
}

std::string SessionDataTables::WeaponNameByItem(int itemId)
{
    // The item tables' number of the weapon is the session's to find; until
    // it is, the item id itself is asked for.
    std::string name;
    if (!m_luaBridge.IsOpen() ||
        !m_luaBridge.CallByName("ReqWeaponNameByClassNum", "d>s", itemId, &name))
        return {};
    return name;
}

std::string SessionDataTables::HeadWord(int sex, int head)
{
    if (sex == 1)
        return m_maleHeadWords.Get(head);
    if (sex == 0)
        return m_femaleHeadWords.Get(head);
    return {};
}

void SessionDataTables::FixHeadNumber(int& head, int job)
{
    if (head == 0)
        head = job >= 1 && job <= 6 ? job + 1 : 1;
}

bool SessionDataTables::CanShowShield(int, int shieldClass)
{
    // Without the session record's job table (which overrides this), every
    // job may show the shield classes 1 to 4.
    return shieldClass >= 1 && shieldClass <= 4;
}

int32_t SessionDataTables::TakePendingGuildMoney()
{
    const int32_t amount = m_pendingGuildMoney;
    m_pendingGuildMoney = 0;
    return amount;
}
