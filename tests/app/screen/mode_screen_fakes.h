/*
 * The fakes answer from public fields that a test sets before the call, and append the calls they
 * record to lists that the test reads afterwards. The window fake owns the windows it accepts,
 * while action and sprite resources stay with the test and are just lent out. The stream keeps its
 * volume and log private behind a mutex, because a fade may run on its own thread while the test
 * polls the log.
 */
#pragma once
// Fakes of the modes' frame-drawing neighbours: a clock that moves when
// told, a window manager that keeps windows and records messages, a
// session, input, resources and pictures set by the test.
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/formats/bitmap_source.h"
#include "shell/mode_screen_neighbours.h"
#include "ui/window/ui_window.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct RecordedMessage {
    int message;
    intptr_t a;
    intptr_t b;
    std::string text;
};

class FakeModeWindows final : public IModeWindows {
public:
    void DispatchUiMessage(int message, intptr_t a, intptr_t b) override {
        // Message 1 carries a C string in a. It is copied at once, as the caller's buffer may be
        // gone when the test looks, and must not be null; a itself is then stored as 0.
        messages.push_back({message, message == 1 ? 0 : a, b, message == 1 ? reinterpret_cast<const char*>(a) : ""});
    }
    // Takes ownership when it returns true. On refusal the window stays the caller's and nothing
    // is recorded.
    bool AddWindow(UIWindow* window) override {
        if (refuse) return false;
        windows.emplace_back(window);
        return true;
    }
    void BringToTop(UIWindow* window) override { broughtToTop.push_back(window); }
    void QueueWindowDelete(UIWindow* window) override {
        // Erasing the owning pointer destroys the window right here, so other pointers to it
        // dangle afterwards. The counter goes up even if no window matched.
        std::erase_if(windows, [&](const auto& w) { return w.get() == window; });
        ++deleted;
    }
    void DrawBitmapAt(int x, int y, const char* name) override { bitmaps.push_back(std::to_string(x) + "," + std::to_string(y) + " " + name); }

    bool refuse = false;
    std::vector<RecordedMessage> messages;
    std::vector<std::unique_ptr<UIWindow>> windows;
    // Not owned, and kept after a window is deleted: fit for counting and comparing, not for
    // dereferencing later.
    std::vector<UIWindow*> broughtToTop;
    std::vector<std::string> bitmaps;
    int deleted = 0;
};

class FakeModeSession final : public IModeSession {
public:
    std::string ReplaceUnderscores(const std::string& text) override {
        std::string out = text;
        for (char& c : out)
            if (c == '_') c = ' ';
        return out;
    }
    uint32_t AccountId() override { return accountId; }
    std::string ServerName() override { return serverName; }
    int ServiceType() override { return serviceType; }
    uint32_t accountId = 0;
    std::string serverName;
    int serviceType = 1;
};

class FakeModeInput final : public IModeInput {
public:
    int MouseX() override { return x; }
    int MouseY() override { return y; }
    int PrimaryButton() override { return button; }
    bool IsCtrlHeld() override { return ctrl; }
    int x = 100, y = 50, button = 0;
    bool ctrl = false;
};

class FakeModeResources final : public IModeResources {
public:
    CActRes* GetAction(const char*) override { return act; }
    CSprRes* GetSprite(const char*) override { return spr; }
    // Borrowed from the test and returned whatever name is asked for; null until a test sets it.
    CActRes* act = nullptr;
    CSprRes* spr = nullptr;
};

class FakeBitmaps final : public IBitmapSource {
public:
    bool LoadBitmap(const char* name, TexBitmap& out) override {
        // Logged before the check, so a failed load counts as asked too; out is left untouched in
        // that case.
        asked.push_back(name);
        if (!has) return false;
        out = picture;
        return true;
    }
    bool has = false;
    TexBitmap picture;
    std::vector<std::string> asked;
};

class FixedLocalClock final : public ILocalClock {
public:
    LocalTime Now() override { return time; }
    LocalTime time{2026, 3, 7, 6, 9, 5, 3};
};

class FakeMusicVolume final : public IMusicVolume {
public:
    int GetMusicVolume() override { return volume; }
    int volume = 0;
};

// A stream that logs its calls ("v5" volume set, "p1" pause, "p0" resume).
class FakeStream final : public IMusicStream {
public:
    explicit FakeStream(int start) : m_volume(start) {}
    int GetStreamVolume() override {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_volume;
    }
    void SetStreamVolume(int v) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_volume = v;
        m_log.push_back("v" + std::to_string(v));
    }
    void PauseStream(int pause) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_log.push_back("p" + std::to_string(pause));
    }
    // Returns a copy made under the lock, so a test can poll while a fade thread is still
    // appending.
    std::vector<std::string> Log() {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_log;
    }

private:
    std::mutex m_lock;
    int m_volume;
    std::vector<std::string> m_log;
};
