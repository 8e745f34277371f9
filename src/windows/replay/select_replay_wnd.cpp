/*
 * Lists the recorded files, shows what the chosen one holds and starts it. A row press or a key
 * reaches SendMsg, and ShowFileInfo opens the file, puts its header into five text lines and
 * closes it. Play goes through the same step, then opens the file again and leaves it open when it
 * tells the login mode that a replay is chosen. The rows have to stand in the order of
 * CReplayFileList, since the row number is what selects the file there.
 */
#include "windows/replay/select_replay_wnd.h"

#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "text/checked_format.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/replay/replay_controls.h"

using namespace select_replay;

namespace {

constexpr int kTitleText = 2084, kInfoLabel = 2085, kListLabel = 2086;
constexpr int kServiceText = 1964, kCharacterText = 1965, kMapText = 1966, kRecordTimeText = 1967,
              kPlayTimeText = 1968, kNoFileText = 1969, kServerMismatchText = 1970, kQuitQuestion = 17;
constexpr int kLocalServerType = 2;
constexpr int kLoginQuit = 2, kLoginNothing = 10025, kLoginReplayChosen = 10027;
constexpr int kSoundMaxDistance = 250, kSoundMinDistance = 40;
constexpr uint32_t kInfoBox = 0xFFE7E7E7, kLabelColour = 0xFF000000;
// "메시지" and "버튼소리.wav".
constexpr char kBoxTitle[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
constexpr char kButtonSound[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";

void Box(int text) {
    if (IWindowServices* services = GetWindowServices()) services->ShowMessageBox(MsgStr(text), kBoxTitle, 280, 120);
}

void ToLogin(int message) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, 0, 0);
}

} // namespace

namespace select_replay {

// The names cover types 0 to 5; a type outside them, as a damaged header may hold, gives "Data
// Error" instead of a read past the table.
std::string ServerTypeName(int serverType) {
    static const char* const kNames[] = {"Primary", "Tirvel", "Local", "InstantEvent", "PVP", "PK"};
    return serverType >= 0 && serverType < int(std::size(kNames)) ? kNames[serverType] : "Data Error";
}

} // namespace select_replay

UISelectReplayDataWnd::UISelectReplayDataWnd() { m_id = 186; }

void UISelectReplayDataWnd::OnCreate(int cx, int cy) {
    m_list = new UIReplayListBox;
    // The list ends at cy - 43, which leaves room for the buttons at cy - 25.
    m_list->CreateAt(6, 127, cx - 12, cy - 170, 0);
    m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = 240;
    m_list->m_id = kListId;
    m_list->m_curSel = -1;  // no row until one is pressed or the list is done
    AddChild(m_list);
    AddPictureButton(*this, "btn_ok", kPlayButton, 189, cy - 25);
    // Cancel shares its place with the play button and starts hidden, so that the two don't cover
    // each other.
    AddPictureButton(*this, "btn_cancel", kCancelButton, 189, cy - 25)->SetShow(false);
    m_exitButton = AddPictureButton(*this, "login_interface\\btn_exit", kExitButton, 234, cy - 25);
    AddPictureButton(*this, (std::string(replay_wnd::kFolder) + "btn_selectserver").c_str(), kServerButton, 6, cy - 25)
        ->SetShow(false);
    for (size_t i = 0; i < m_texts.size(); ++i) {
        auto* text = new UIStaticText;
        text->Create(cx - 12, 15);
        // The lines stand 15 apart, from 35 for the first to 95 for the fifth, over the box that
        // OnDraw fills from y 32.
        text->Move(12, 35 + 15 * int(i));
        text->SetTextColor(100, 100, 200);
        AddChild(text);
        m_texts[i] = text;
    }
    m_defaultId = kPlayButton;
}

void UISelectReplayDataWnd::OnDraw() {
    DrawSysBox();
    DrawTitleBar(false, MsgStr(kTitleText));
    FillBox(6, 32, 268, 77, kInfoBox);
    TextOutWithColor(6, 19, MsgStr(kInfoLabel), 0, 0, 12, kLabelColour, false);
    TextOutWithColor(6, 112, MsgStr(kListLabel), 0, 0, 12, kLabelColour, false);
}

// Adds one row at a time; a name added out of the file list's order would make its row open
// another file.
void UISelectReplayDataWnd::AddFile(const std::string& name) {
    if (m_list) m_list->AddItem(name.c_str());
}

const std::string& UISelectReplayDataWnd::InfoText(int i) const {
    static const std::string kNone;
    return i >= 0 && i < int(m_texts.size()) && m_texts[size_t(i)] ? m_texts[size_t(i)]->GetText() : kNone;
}

void UISelectReplayDataWnd::SetTexts(const std::array<std::string, 5>& lines) {
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (m_texts[i]) m_texts[i]->SetText(lines[i].c_str());
    Invalidate();
}

// The chosen row's file is opened and closed again at once: its header
// stays for the texts.
void UISelectReplayDataWnd::ShowFileInfo() {
    CReplayFileList& files = CReplayFileList::Instance();
    const int row = m_list ? m_list->m_curSel : -1;
    // The tests run in this order for a reason: without a list the row is -1, so the item count is
    // not asked of a null pointer, and the file list is handed just rows that exist.
    if (row < 0 || row >= m_list->GetItemCount() || !files.SetSelection(row)) {
        // The empty braces make five empty strings, which wipe the lines of the file shown before.
        SetTexts({});
        return;
    }
    CReplayMgr* mgr = files.ReplayMgr();
    const bool opened = files.OpenReplayFile() == 1;
    // Closes after a failed opening too, so that looking through the rows leaves no file open.
    if (mgr) mgr->CloseFile();
    const ReplayHeader* header = opened && mgr ? &mgr->Header() : nullptr;
    if (!header) {
        SetTexts({"", MsgStr(kNoFileText), "", "", ""});
        return;
    }
    // Both words are packed by bytes. A date of 0x0F0307E8 gives 2024, 3 and 15; a time of
    // 0x1E2D0C00 gives 12, 45 and 30, its lowest byte not being shown.
    const uint32_t date = header->dateWord, time = header->timeWord;
    // A negative play time counts as 0. 7384000 ms are 7384 s, shown as 2, 3 and 4.
    const uint32_t played = uint32_t(header->playTimeMs > 0 ? header->playTimeMs : 0) / 1000;
    SetTexts({
        text::CheckedFormat(MsgStr(kServiceText), {std::string(ServerTypeName(header->serverType))}),
        text::CheckedFormat(MsgStr(kCharacterText), {std::string(header->playerName)}),
        text::CheckedFormat(MsgStr(kMapText), {std::string(header->mapName)}),
        text::CheckedFormat(MsgStr(kRecordTimeText),
                            {int(date & 0xFFFF), int(date >> 16 & 0xFF), int(date >> 24), int(time >> 8 & 0xFF),
                             int(time >> 16 & 0xFF), int(time >> 24)}),
        text::CheckedFormat(MsgStr(kPlayTimeText), {int(played / 3600), int(played / 60 % 60), int(played % 60)}),
    });
}

void UISelectReplayDataWnd::Play() {
    if (!m_list || m_list->m_curSel < 0 || m_list->m_curSel >= m_list->GetItemCount()) return;
    // Selects the row's file in the file list, which the opening below relies on; it also closes
    // that file, hence the second opening.
    ShowFileInfo();
    CReplayFileList& files = CReplayFileList::Instance();
    if (files.OpenReplayFile() != 1) {
        Box(kNoFileText);
        return;
    }
    const ReplayHeader& header = *files.Header();
    const int clientType = g_serverType;
    // A client of type 2 takes a recording of every type; the others take just their own. A client
    // of type 1 refuses a recording of type 0.
    if (header.serverType != clientType && clientType != kLocalServerType) {
        // A refused file must not stay open or count as the opened one, as the player goes on
        // choosing in this window.
        files.ReplayMgr()->CloseFile();
        files.ForgetOpened();
        Box(kServerMismatchText);
        return;
    }
    // The file is left open on this path.
    ToLogin(kLoginReplayChosen);
    g_windowMgr.CloseWindowById(m_id);
    if (IWindowMgrSounds* sounds = g_windowMgr.Owners().sounds)
        sounds->PlayWave(kButtonSound, 0, 0, 0, kSoundMaxDistance, kSoundMinDistance, 1.0f);
}

intptr_t UISelectReplayDataWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case replay_wnd::kMsgCommand:
        switch (a) {
        case kPlayButton: Play(); return 0;
        case kCancelButton:
        case kServerButton:
            // Leaving without a choice puts the replay manager back to idle before the login mode
            // hears of it.
            if (CReplayMgr* mgr = CReplayFileList::Instance().ReplayMgr()) mgr->SetState(CReplayState::kIdle);
            g_windowMgr.CloseWindowById(m_id);
            ToLogin(kLoginNothing);
            return 0;
        case kExitButton:
            // The question is put first; without a yes nothing is sent and the window stays.
            if (g_windowMgr.ErrorMsg(MsgStr(kQuitQuestion), 2) == UIWindowMgr::kAnswerYes) {
                ToLogin(kLoginQuit);
                g_windowMgr.CloseWindowById(m_id);
            }
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgKeyUp:
    case kMsgKeyDown:
    case kMsgListSelect:
        // The list handles the key or selection first, so that ShowFileInfo reads the row it has
        // moved to.
        if (m_list) m_list->SendMsg(sender, message, a, b, c, d);
        ShowFileInfo();
        return 0;
    // The list has already set its row when it sends this, so just the texts are left to do.
    case replay_wnd::kMsgListClick: ShowFileInfo(); return 0;
    case kMsgKeepExit:
        // Puts the exit button back to x 234, its place from OnCreate, and keeps its height on the
        // window.
        if (m_exitButton) m_exitButton->Move(234, m_exitButton->m_y);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
