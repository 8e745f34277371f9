#pragma once
// The operator's bargain-sale tool (window 269): look an item up by name,
// give an amount, the start's month, day, hour and minute and a duration
// in hours, register the sale and delete it again. The window sends its
// requests itself; the server's answers come back as message 64 and every
// step is reported as a line of the chat window's log. The server opens and
// closes the window.
#include <cstdint>
#include <ctime>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;

namespace bargain {

// The form's checks of the add button, in their order: the refusal's text
// and the field to select (an index into the seven fields), or text 0.
struct Refusal {
    int text = 0;
    int field = 0;
};
// fields: name, amount, month, day, hour, minute, duration.
Refusal CheckForm(const std::string (&fields)[7]);
// The calendar second of that month, day, hour and minute (second 0) in
// the year and daylight-saving rule of `now`, local time.
std::time_t StartTime(std::time_t now, int month, int day, int hour, int minute);

} // namespace bargain

class UIBargainSaleToolWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBargainSaleWnd;
    static constexpr int kMsgCommand = 6, kMsgAnswer = 64;
    static constexpr int kClose = 164, kSearch = 284, kAdd = 428, kDelete = 174;
    static constexpr int kName = 0, kAmount = 1, kMonth = 2, kDay = 3, kHour = 4, kMinute = 5, kDuration = 6;
    static constexpr int kFieldCount = 7;
    // The colour of the log's lines (0x00BBGGRR).
    static constexpr uint32_t kLogColour = 0x969696;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIStaticText* m_itemIdText = nullptr;
    UIEditCtrl* m_edits[kFieldCount] = {};
    UIBitmapButton* m_searchButton = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    int m_itemValue = 0;
    int64_t m_startTime = 0;

private:
    void Search();
    void Add();
    void OnAnswer(int kind, intptr_t b, intptr_t c);
    // The six fields after the name editable (or read-only and greyed), and
    // add and delete enabled (or disabled).
    void SetUnlocked(bool unlocked);
    void SetFieldsEditable(bool editable);
    void EmptyForm();
    void Log(const std::string& line);
    void RefuseField(int text, int field);
    void Send(const uint8_t* bytes, int length);
    std::string Field(int field);
};

void RegisterBargainSaleToolWnd();
void UnregisterBargainSaleToolWnd();
