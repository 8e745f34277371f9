#pragma once
// The action file a pet wears with an accessory (session_pet_acc.cpp).
#include <string>

class CLuaBridge;

// The data scripts' "GetPetAccActName" when its file exists, else the one
// accessory action every pet has.
std::string GetPetAccActName(CLuaBridge& lua, int accessory);
