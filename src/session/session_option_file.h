#pragma once
// The player's option file, "SaveData\OptionInfo.lua": the head the option
// scripts write (the chat commands' on/off values) and the 30 option lines
// the session appends, each an assignment of one entry of "OptionInfoList".
#include <string>
#include <string_view>

// Display settings kept for the next start (the display mode is chosen by
// the renderer; these are carried over as they were read).
extern int g_displayDeviceCount;  // "DEVICECNT"
extern int g_displayModeCount;    // "MODECNT"
extern int g_spriteMode;          // "SPRITEMODE": 0 half size, 1 half height, else full
extern int g_textureMode;         // "TEXTUREMODE": 0 quarter, 1 half, else full

inline constexpr const char* kOptionFileName = "SaveData\\OptionInfo.lua";
// The longest option line, its line end included.
inline constexpr size_t kOptionLineMax = 199;
inline constexpr int kOptionLineCount = 30;

// One option line: OptionInfoList["key"] = value, ended by CR LF. The text
// form is a Lua string with its quote, backslash and control bytes escaped,
// so that the file reads back the same text; empty when the line would be
// longer than kOptionLineMax.
std::string OptionIntLine(std::string_view key, int value);
std::string OptionFloatLine(std::string_view key, float value);
std::string OptionTextLine(std::string_view key, std::string_view text);

// The texture divisor for the texture quality: 0 gives 4, 1 gives 2, any
// other value 1.
void ApplyTextureMode(int textureMode);
