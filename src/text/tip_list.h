#pragma once
// Lists of tips, each a list of text lines: the guild tips ("GuildTip.txt")
// shown by the guild-tip window. File grammar: a line feed ends a line of the
// current tip; a '#' ends a line and closes the tip; lines after the last '#'
// belong to no tip. Carriage returns stay in the lines.
//
// The tips of the day use the same record and grammar, read from a file
// chosen by service type (see ITipFiles).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Tip = std::vector<std::string>;

// The tips of a tip file's bytes.
std::vector<Tip> ParseTipText(const char* text, size_t size);
inline std::vector<Tip> ParseTips(std::string_view text) { return ParseTipText(text.data(), text.size()); }

// Where the tip-of-the-day file comes from: the service type, the interface
// language chosen at login, and the two ways of reading a file.
class ITipFiles {
public:
    virtual ~ITipFiles() = default;
    virtual int ServiceType() = 0;
    virtual bool ArabicInterfaceChosen() = 0;
    // A file in the working folder, read whole in text mode (CR LF becomes
    // LF); nothing when it is missing.
    virtual std::optional<std::string> ReadDiskText(const std::string& name) = 0;
    // The language's own copy of a data file, read through the file layer;
    // nothing when it does not exist there.
    virtual std::optional<std::string> ReadLocalized(const std::string& name) = 0;
};

class CTipList {
public:
    // The guild tips' list.
    CTipList() = default;
    // The tips of the day's list, read through `files`.
    explicit CTipList(ITipFiles& files) : m_files(&files) {}

    // Tips of the day. Marks the list as loaded (also when nothing can be
    // read); true when a file was read. A list made without tip files reads
    // nothing.
    bool LoadTipOfTheDay();
    // Loads the list on the first call; tip n, or the first tip when n is
    // negative or not below the count; an empty tip (no lines) when the list
    // has none.
    const Tip& GetTip(int n);
    size_t Count() const { return m_tips.size(); }

    // Reads "GuildTip.txt" once: from the program's folder on disk as a text
    // file for the default service, else through the file layer (the
    // language folder's copy first). 1 when the file was read, 0 otherwise;
    // a failed load is not retried.
    int LoadGuildTips();
    // The tips, loading first when no load was tried yet.
    std::vector<Tip> GetGuildTips();

    bool IsLoaded() const { return m_loaded; }

private:
    std::optional<std::string> ReadTipOfTheDaySource();

    ITipFiles* m_files = nullptr;
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

// The guild tips of the program.
extern CTipList g_guildTips;
