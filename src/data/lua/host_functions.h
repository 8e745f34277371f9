#pragma once
// The host functions that the Lua bridge registers as globals: through them
// the game's Lua data files write chat window definitions, skill lists,
// chat-command switches, emotion requests, effect parameters, teleport-service
// lists and entry queues into the client, and the player's saved files
// ("c_WriteSavedFile", saved_file_writer.h) into the "SaveData" folder.
#include <string>

struct lua_State;

void RegisterHostFunctions(lua_State* L);

// True when a relative path stays inside the folder it is relative to: not
// empty-rooted, no drive letter, no ".." part.
bool IsContainedRelativePath(const std::string& path);

// Moves "oldFolder\file" to "newFolder\file" (relative to the working folder)
// when the target is missing and the source exists, creating the new folder.
// Paths that leave the working folder are refused. True when moved.
bool ChangeDirectoryOfData(const std::string& file, const std::string& oldFolder,
                           const std::string& newFolder);
