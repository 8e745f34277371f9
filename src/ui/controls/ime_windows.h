#pragma once
// The IME's windows, drawn by the client itself: the page of candidates
// (window 51), the composition text (window 52) and the phonetic reading of
// traditional-Chinese input (window 85); and an edit control that hands
// wheel turns to its parent. The window manager creates, owns and closes
// them by window id.
#include <array>
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

constexpr int kMsgSetCandidates = 65;
constexpr int kMsgSetComposition = 66;
constexpr int kCandidatesPerPage = 9;

// The candidate page the window procedure sends with message 65.
struct CandidatePage {
    int32_t selection = 0;  // within the page, 0 to 8
    int32_t page = 0;
    int32_t lastPage = 0;
    int32_t count = 0;      // candidates on the page, 0 to 9
};

class UICandidateWnd : public UIFrameWnd {
public:
    // Message 65: a = const std::string[9] (the page's texts), b = const
    // CandidatePage*; the window copies them, sizes itself and redraws.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void OnCreate(int width, int height) override;
    void OnDraw() override;

    const std::array<std::string, kCandidatesPerPage>& Texts() const { return m_texts; }
    const CandidatePage& Page() const { return m_page; }

    static constexpr uint32_t kActiveArrow = 0xFF9F70;    // (112, 159, 255)
    static constexpr uint32_t kInactiveArrow = 0xD2D2D2;  // (210, 210, 210)
    static constexpr uint32_t kSelectedText = 0x0000FF;   // (255, 0, 0)

private:
    std::string Label(int i) const;
    int LabelWidth(int i);

    std::array<std::string, kCandidatesPerPage> m_texts;
    CandidatePage m_page;
};

class UICompositionWnd : public UIFrameWnd {
public:
    // Message 66: a = the NUL-terminated text (null: nothing happens).
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void OnCreate(int width, int height) override;
    void OnDraw() override;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class UIKeyStrokeWnd : public UIFrameWnd {
public:
    void OnCreate(int width, int height) override;
    // Only for language kind 4: the four reading slots of `g_language`.
    void OnDraw() override;
};

// PLACEHOLDER of the toolkit's edit control: only the wheel hand-over.
class UIEditCtrlWheel : public UIWindow {
public:
    void OnWheel(int delta) override;
};

// The page of the language object's candidates that holds the selection,
// as message 65 carries it.
struct CandidatePageMessage {
    std::array<std::string, kCandidatesPerPage> texts;
    CandidatePage page;
};
class CLanguage;
CandidatePageMessage BuildCandidatePage(CLanguage& language);

// Opens, refreshes or closes windows 51 and 85 after the language object
// handled an IME message.
class IImeWindowHost {
public:
    virtual ~IImeWindowHost() = default;
    virtual UIWindow* OpenWindowById(int id) = 0;
    virtual void CloseWindowById(int id) = 0;
};
void RefreshImeWindows(CLanguage& language, IImeWindowHost& windows);
