#pragma once
// Tips of the day: a list of tips, each a few lines of text, read on first
// use from a text file chosen by service type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the tip file comes from: the service type, the interface language
// chosen at login, and the two ways of reading a file.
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

using Tip = std::vector<std::string>;

// Splits tip-file text: a line ends at LF or '#', and '#' also ends the tip.
// Text after the last '#' is dropped; a CR before an LF stays in the line.
std::vector<Tip> ParseTips(std::string_view text);

class CTipList {
public:
    explicit CTipList(ITipFiles& files) : m_files(files) {}

    // Marks the list as loaded (also when nothing can be read); true when a
    // file was read.
    bool LoadTipOfTheDay();
    // Loads the list on the first call; tip n, or the first tip when n is
    // negative or not below the count. The list must not be empty.
    const Tip& GetTip(int n);

    bool IsLoaded() const { return m_loaded; }
    size_t Count() const { return m_tips.size(); }

private:
    std::optional<std::string> ReadSource();

    ITipFiles& m_files;
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};
