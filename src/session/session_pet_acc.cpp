// The action file a pet wears with an accessory: the data scripts name it;
// a name the scripts don't give or whose file is missing falls back to the
// one accessory action every pet has.
#include "session/pet_acc_act_name.h"

#include <optional>

#include "data/lua/lua_bridge.h"
#include "files/res_mgr.h"

namespace {

// 몬스터\pirtek_방독면.act in the data's code page.
constexpr const char* kFallbackPetAccAct = "\xb8\xf3\xbd\xba\xc5\xcd\\pirtek_\xb9\xe6\xb5\xb6\xb8\xe9.act";

} // namespace

std::string GetPetAccActName(CLuaBridge& lua, int accessory)
{
    std::optional<std::string> name;
    CResMgr* resources = GetResMgr();
    if (lua.IsOpen() && lua.CallByName("GetPetAccActName", "d>s", accessory, &name) && name && resources &&
        resources->Exists(name->c_str()))
        return *name;
    return kFallbackPetAccAct;
}
