#pragma once
// Lists of tips, each a list of text lines: the guild tips ("GuildTip.txt")
// shown by the guild-tip window. File grammar: a line feed ends a line of the
// current tip; a '#' ends a line and closes the tip; lines after the last '#'
// belong to no tip. Carriage returns stay in the lines.
#include <cstddef>
#include <string>
#include <vector>

using Tip = std::vector<std::string>;

// The tips of a tip file's bytes.
std::vector<Tip> ParseTipText(const char* text, size_t size);

class CTipList {
public:
    // Reads "GuildTip.txt" once: from the program's folder on disk as a text
    // file for the default service, else through the file layer (the
    // language folder's copy first). 1 when the file was read, 0 otherwise;
    // a failed load is not retried.
    int LoadGuildTips();
    // The tips, loading first when no load was tried yet.
    std::vector<Tip> GetGuildTips();

    bool IsLoaded() const { return m_loaded; }

private:
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

// The guild tips of the program.
extern CTipList g_guildTips;
