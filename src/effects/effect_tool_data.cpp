/*
 * Reads a map's effect-tool script and has its tables handed to reader functions in the same
 * script state. Load turns the world file name into a key, loads that file unless its globals are
 * already there, and picks the readers by format version. SetEffectParam is the way back, passing
 * single parameters to the live effect manager.
 */
#include "effects/effect_tool_data.h"

#include <algorithm>

#include "data/lua/lua_bridge.h"
#include "effects/effect_mgr.h"
#include "platform/core/log.h"

namespace {

// Spelled out in ASCII ranges, so slashes, dots and bytes above 127 are refused whatever the
// locale.
bool IsKeyByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '@' || c == '-';
}

// The tool's helper files; where the game data has them they define the
// readers for every map's file.
constexpr const char* kHelperFiles[] = {"effectmsgid", "effectfunc", "EffectToolUtil_ver_2"};

} // namespace

std::optional<std::string> EffectToolMapKey(std::string_view worldFileName)
{
    if (worldFileName.size() < 4 || worldFileName.size() > kMostWorldNameBytes) return std::nullopt;
    std::string key(worldFileName);
    const size_t at = key.rfind('@');
    if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
    key = key.substr(0, key.find('.'));
    if (key.empty() || !std::all_of(key.begin(), key.end(), IsKeyByte)) return std::nullopt;
    return key;
}

// Lua names cannot hold '@', so it is dropped from the global's name though the file name keeps
// it: "1@tower" with "emitterInfo" gives "_1tower_emitterInfo".
std::string EffectToolName(const std::string& key, const char* suffix)
{
    std::string name = "_" + key + "_" + suffix;
    const size_t at = name.find('@');
    if (at != std::string::npos) name.erase(at, 1);
    return name;
}

CEffectToolData::CEffectToolData() : m_state(std::make_unique<CLuaBridge>()) {}

CEffectToolData::~CEffectToolData() = default;

bool CEffectToolData::Open()
{
    if (m_state->IsOpen()) return true;
    m_state->Open();
    if (!m_state->IsOpen()) return false;
    m_state->SetErrorsToLog(true);
    // Runs once per state. The results are ignored, as a helper file may be absent.
    for (const char* helper : kHelperFiles)
        m_state->LoadFile((std::string(kFolder) + helper).c_str(), true, false);
    return true;
}

// Either sign is enough: a first-format file may have no version value, and is then known by its
// emitter table.
bool CEffectToolData::IsLoaded(const std::string& key)
{
    return m_state->GetGlobalNumber(EffectToolName(key, "effect_version").c_str()) != -1 ||
           m_state->IsGlobalTable(EffectToolName(key, "emitterInfo").c_str());
}

bool CEffectToolData::Load(std::string_view worldFileName)
{
    const std::optional<std::string> key = EffectToolMapKey(worldFileName);
    if (!key) {
        if (!m_refusalLogged)
            platform::LogLine("effect-tool data: the map name is no plain file name; its data is not read");
        m_refusalLogged = true;
        return false;
    }
    if (!Open()) return false;
    // A map entered again is not read from disk twice, but the readers below still run, so that
    // its newly placed effects get their parameters.
    if (!IsLoaded(*key) && !m_state->LoadFile((kFolder + *key).c_str(), true, false)) return false;

    int version = m_state->GetGlobalNumber(EffectToolName(*key, "effect_version").c_str());
    if (version == -1) version = 0;  // no version value: the first format
    // Passes the table's name as a string, not the table itself.
    auto read = [&](const char* reader, const char* table) {
        m_state->CallByName(reader, "s", EffectToolName(*key, table));
    };
    if (version == 0 || version == 1) {
        read("ReadEmitterInfoz_ver_1_0", "emitterInfo");
        read("ReadEffectInfoz", "Effect");
    } else if (version == 2) {
        read("ReadEmitterInfoz", "emitterInfo");
        read("ReadMagicFloorInfoz", "magicfloorInfo");
        read("ReadEvilsPawInfoz", "evilsPawInfo");
        read("ReadAnimatedEmitterInfoz", "animatedEmitterInfo");
    }
    return true;
}

// Without a manager the parameter is dropped.
void EffectMgrParams::SetEffectParam(EffectParamTable table, int effectId, int n, int parameter,
                                     const std::vector<double>& values, const std::string& text)
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance())
        manager->SetToolParam(table, effectId, n, parameter, values, text);
}
