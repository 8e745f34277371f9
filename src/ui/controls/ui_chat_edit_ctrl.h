#pragma once
// The chat line with its recall of sent lines, and the whisper-name box with
// its list of recently used names. Both keep the edit field's focus model:
// while focused, the text lives in the language object's input line.
#include <string>
#include <vector>

#include "ui/controls/ui_edit_ctrl.h"

// Up and Down (messages 18 and 19) walk back and forth through the lines the
// owning window sent; Down past the newest brings back the line that was
// being typed when the walk began.
class UIChatEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kHistoryLines = 30;

    UIChatEditCtrl() { m_history.reserve(kHistoryLines); }

    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Called by the owning window when it sends the current text: a new line
    // is appended (the oldest of a full history goes), a recalled line
    // replaces the entry it came from. The control then shows the entry after
    // it, or an empty line past the newest.
    void StoreHistory();

    const std::vector<std::string>& History() const { return m_history; }
    int HistoryPosition() const { return m_position; }
    bool IsBrowsing() const { return m_position != static_cast<int>(m_history.size()); }

private:
    void ShowEntry(const std::string& text);

    std::vector<std::string> m_history;  // oldest first
    std::string m_savedLine;             // what was typed when the walk began
    int m_position = 0;                  // == size while not walking
    bool m_storedOnEnter = false;        // the owner stored the line during Enter
};

// Up and Down walk through the names whispered to; a name is stored when the
// box loses the focus, once.
class UIWhisperEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kNames = 30;

    void OnSetFocus() override;
    void OnKillFocus() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // An empty text also puts the walk after the newest name.
    void SetText(const char* text) override;

    // Adds a name to the list unless it is there already (empty: the walk
    // goes after the newest name). Also used from outside the box.
    void StoreName(const std::string& name);

    const std::vector<std::string>& Names() const { return m_names; }
    int NamePosition() const { return m_position; }

private:
    void ShowName(const std::string& name);

    std::vector<std::string> m_names;  // oldest first
    int m_position = 0;
};
