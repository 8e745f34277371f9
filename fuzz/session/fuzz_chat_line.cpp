// Chat lines are typed by the player and also pasted: parsing any bytes must
// stay inside the line and give an offset within it, or -1.
#include "session/session.h"
#include "session/session_windows.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class DiscardingWindows final : public ISessionWindows {
public:
    void SendUiMessage(int, intptr_t, intptr_t, intptr_t) override {}
    void SendWindowMessage(int, int, intptr_t, intptr_t) override {}
    void InvalidateWindow(int) override {}
    void RedrawPlayerInfoWnds() override {}
    void SetChatMsg(const char*) override {}
    bool IsGameMode() override { return false; }
    void RefreshGameHpDisplay(int32_t) override {}
    void ApplyBasicInfoLayout() override {}
    bool HasStatusIcon(int) override { return false; }
    void RefreshItemWindows() override {}
    void RefreshExchangeWindow() override {}
    void ShowAmmoState(bool) override {}
};

CSession& ParsingSession() {
    static CSession* s_session = [] {
        static DiscardingWindows s_windows;
        auto* s = new CSession;
        s->InitChatCommandTables(0);
        shell::Install<ISessionWindows>(&s_windows);
        return s;
    }();
    return *s_session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);  // stops at the first NUL
    std::string args[3];
    int id = -99;
    const int offset = ParsingSession().ParseChatCommand(line.c_str(), id, args);
    if (id < 0 || id > 215) std::abort();
    if (offset < -1 || offset > int(std::char_traits<char>::length(line.c_str()))) std::abort();
    return 0;
}
