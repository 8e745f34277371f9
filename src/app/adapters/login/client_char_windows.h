#pragma once
// The character windows' neighbours in the client: the current mode, the
// window manager's login boxes, the connection, the sound manager, the
// settings store, the word filter, the session's look helpers and the
// resource manager's sprites, actions and palettes.
#include "login/char_window_neighbours.h"
#include "app/adapters/login/client_login_windows.h"

class IBitmapSource;

class ClientCharWindows final : public login::ICharWindowNeighbours, public ICharFigureSource {
public:
    explicit ClientCharWindows(IBitmapSource& pictures);

    intptr_t SendModeMsg(int message, intptr_t a, intptr_t b) override;
    int ErrorMsg(const std::string& text, int kind) override;
    bool IsModalBoxOpen() override;
    int RunEmailAddressBox() override;
    std::string MsgStr(int id) override;
    int ServiceType() override;
    void SendPacket(const std::vector<uint8_t>& packet) override;
    void PlayButtonSound() override;
    std::optional<uint32_t> ReadCurrentSlot() override;
    void WriteCurrentSlot(uint32_t slot) override;
    bool IsNameClean(const std::string& name) override;
    std::string ReservedNameWord() override;
    ICharFigureSource& Figures() override { return *this; }
    bool IsJobLookMissing(int job, int sex) override;
    uint32_t NowMs() override;
    int64_t UnixTime() override;
    // PLACEHOLDER: the pop-up menu (window 18) is not built; the entries'
    // keys are kept by the login mode, so mode message 24 still works, but
    // no menu opens.
    void AddSelectMenuEntry(int key, const std::string& text, bool first) override;
    void CloseSelectMenu() override;
    bool IsSelectMenuOpen() override;
    int MouseButtonState() override;
    void DrawRobe(UIWindow& window, int job, int sex, uint32_t robe, int x, int y) override;

    // ICharFigureSource
    CActRes* Act(const std::string& name) override;
    CSprRes* Spr(const std::string& name) override;
    const uint32_t* Palette(const std::string& name) override;
    const CActMotion* OverlayMotion(const CActRes* head, const CActRes* headgear, int action, int motion,
                                    uint32_t start, int* motionOut) override;
    CActRes* AccessoryAct(int sex, const std::string& word) override;
    CSprRes* AccessorySpr(int sex, const std::string& word) override;

private:
    ClientLoginWindows m_boxes;
};
