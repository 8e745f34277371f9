#include "text/tip_list.h"

std::optional<std::string> CTipList::ReadTipOfTheDaySource() {
    if (!m_files) return std::nullopt;
    switch (m_files->ServiceType()) {
    case 0:
        return m_files->ReadDiskText("tipOfTheday.txt");
    case 19:
        return m_files->ReadDiskText(m_files->ArabicInterfaceChosen() ? "tipoftheday.txt" : "tipOfTheday_Eng.txt");
    default:
        return m_files->ReadLocalized("tipofday.txt");
    }
}

bool CTipList::LoadTipOfTheDay() {
    m_loaded = true;
    std::optional<std::string> text = ReadTipOfTheDaySource();
    if (!text) return false;
    m_tips = ParseTips(*text);
    return true;
}

const Tip& CTipList::GetTip(int n) {
    if (!m_loaded) LoadTipOfTheDay();
    // A list with nothing in it (no file, or a file without a closed tip)
    // answers an empty tip.
    static const Tip kNoTip;
    if (m_tips.empty()) return kNoTip;
    if (n < 0 || static_cast<size_t>(n) >= m_tips.size()) n = 0;
    return m_tips[static_cast<size_t>(n)];
}
