#pragma once
// Companion AI hosts running a script whose AI does nothing, so that the
// game mode takes them for running scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>

#include "actors/ai/mercenary_ai.h"

namespace gametest {

inline bool LoadIdleAi(std::initializer_list<CMercenaryAI*> hosts) {
    const std::string script = (std::filesystem::temp_directory_path() /
                                ("qv_idle_ai_" + std::to_string(::getpid()) + ".lua")).string();
    std::ofstream(script) << "function AI(id) end\n";
    bool loaded = true;
    for (CMercenaryAI* host : hosts) loaded = host->Load(script) && loaded;
    std::filesystem::remove(script);
    return loaded;
}

} // namespace gametest
