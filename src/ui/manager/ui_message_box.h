#pragma once
// The message boxes the manager shows: a framed box with its text in a text
// viewer, an optional picture and a count-down, answering with the id of the
// button that closed it (147 OK, 148 Cancel, 150 Yes, 151 No). Its picture
// buttons sit at the bottom right by box kind; Enter and Esc press its
// default and cancel buttons, and a command (message 6) with a button id
// answers.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_folder.h"
#include "ui/window/ui_window.h"

class UIBarGraph2;
class UIBitmapButton;
class UITextViewer;
class UIWindowMgr;

// A picture button of the interface folder's `name` + ".bmp" (hover "_a",
// pressed "_b"), sized to its pictures, added to `parent` at (x, y).
UIBitmapButton* AddPictureButton(UIWindow& parent, const char* name, int id, int x, int y);

// The text of a count-down format for the seconds left: the first "%d"
// becomes the number and "%%" a percent sign; every other byte stays.
std::string FormatCountdown(const std::string& format, int seconds);

// Whole seconds of a time-out, rounded up.
int CountdownSeconds(uint32_t timeoutMs);

class UIMessageBox : public UIFrameWnd {
public:
    static constexpr int kMsgReplaceText = 57, kMsgReplaceFormat = 67;

    explicit UIMessageBox(UIWindowMgr& manager) : m_manager(manager) {}

    // Creates the box at its size and place with the text, the picture (or
    // none) and the Enter and Esc answers of `kind`. `modal` 1: the box
    // answers into the manager's modal result; 0: it closes itself.
    void Setup(const char* text, int kind, int flag, int timeoutMs, const char* title, int width, int height,
               int modal, const char* picture);
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The lines shown, top first.
    std::vector<std::string> ShownLines() const;

    UITextViewer* m_textViewer = nullptr;  // a child of the box
    int m_counting = 0;
    uint32_t m_startTime = 0, m_endTime = 0;
    int m_secondsLeft = 0;
    std::string m_textFormat;
    std::string m_text;
    std::string m_title;
    int m_modal = 0;

protected:
    UIWindowMgr& m_manager;
    // The viewer's wrap width in bytes.
    int m_wrapBytes = 0;

    void StartCountdown(int timeoutMs);
    // The text viewer over (x, y, width, height), the text wrapped at
    // `wrapBytes`.
    void AddTextViewer(int x, int y, int width, int height, int wrapBytes);
    // Runs the count-down one step; true when it just ended.
    bool StepCountdown();
    void ShowText(const std::string& text);
    void Answer(int buttonId);
};

// The box that answers Yes (150) by itself when its count-down ends.
class UIMessageBoxAutoreturn : public UIMessageBox {
public:
    // The interface folder's name is stored in the game data's code page.
    static constexpr const char* kPicture = QV_UI_FOLDER "win_msgbox.bmp";

    explicit UIMessageBoxAutoreturn(UIWindowMgr& manager) : UIMessageBox(manager) {}
    void Setup(const char* text, int timeoutMs);
    void OnProcess() override;
    void OnDraw() override;

    // Elapsed share of the count-down in percent, shown by the gauge.
    int m_percent = 0;
    UIBarGraph2* m_progressBar = nullptr;  // a child of the box
};
