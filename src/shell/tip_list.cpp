/*
 * Reads the tips file once and serves tips by index. GetTip triggers the load, ReadSource picks
 * the file by service type, and ParseTips cuts its text into tips.
 */
#include "shell/tip_list.h"

#include <cassert>

std::vector<Tip> ParseTips(std::string_view text) {
    std::vector<Tip> tips;
    Tip current;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '#') continue;
        current.emplace_back(text.substr(lineStart, i - lineStart));
        lineStart = i + 1;
        // "a\nb#\nc#" gives {"a", "b"} and {"", "c"}: the line break after a '#' adds an empty
        // first line to the next tip.
        if (c == '#') {
            tips.push_back(std::move(current));
            current.clear();
        }
    }
    return tips;
}

std::optional<std::string> CTipList::ReadSource() {
    switch (m_files.ServiceType()) {
    case 0:
        return m_files.ReadDiskText("tipOfTheday.txt");
    case 19:
        return m_files.ReadDiskText(m_files.ArabicInterfaceChosen() ? "tipoftheday.txt" : "tipOfTheday_Eng.txt");
    default:
        return m_files.ReadLocalized("tipofday.txt");
    }
}

bool CTipList::LoadTipOfTheDay() {
    // Set before the read, so a missing file is not tried again on every GetTip.
    m_loaded = true;
    std::optional<std::string> text = ReadSource();
    if (!text) return false;
    m_tips = ParseTips(*text);
    return true;
}

const Tip& CTipList::GetTip(int n) {
    if (!m_loaded) LoadTipOfTheDay();
    assert(!m_tips.empty() && "callers show a tip only when the list has one");
    if (n < 0 || static_cast<size_t>(n) >= m_tips.size()) n = 0;
    return m_tips[static_cast<size_t>(n)];
}
