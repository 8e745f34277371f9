// Start-up loading: every table of the session in its fixed order, and the
// tables that follow the language of the texts.
#include "data/items/item_tables.h"
#include "session/session.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "text/word_filter.h"

int g_tableLoadCount = 0;

namespace {

// The forbidden words of the current language only.
void LoadForbiddenWords() {
    g_badWordFilter.Clear();
    g_badWordFilter.Load("manner.txt");  // a missing list masks nothing
}

}  // namespace

bool CSession::LoadTables(int serviceType) {
    ++g_tableLoadCount;
    InitBodyHitSounds();
    LoadMp3NameTable();
    LoadIndoorMapTable();
    LoadViewPointTable();
    InitSkillEffectTables();
    LoadMsgStringTable();
    LoadForbiddenWords();
    LoadXmlTables();  // the pets' and monsters' talk and the monsters' skill actions
    LoadMapNameTable();  // a missing table leaves every map "unknown"
    // The item texts point into the buffers of this load: the earlier
    // load's buffers are freed with the records that used them.
    LoadItemTables();
    LoadFogTable();
    // The data and saved-setting scripts, before the job tables read them.
    LoadLuaDataFiles(g_serverType);
    LoadWeaponHitSounds();  // after the data scripts, which name the weapons' sounds
    InitAttackSounds();
    InitJobSpriteNames(serviceType);
    InitJobNames(serviceType);
    LoadShadowFactors();
    InitChatCommandTables(serviceType);
    InitDefaults();
    ResetCharacterState();
    ClearItemsAndEquipment();
    LoadEmotionShortcuts();
    LoadBuyingStoreItemList();  // a missing list offers nothing to a buying store
    m_worldMapScaled = 0;
    m_worldMapPageCount = -1;
    return LoadMapPosTable();
}

void CSession::ReloadLanguageTables() {
    LoadMsgStringTable();
    LoadForbiddenWords();
    LoadXmlTables();
    LoadMapNameTable();
    LoadItemTables();
}
