// Screenshots: the date stamp drawn onto the frame, then the render target
// saved under the start folder's "ScreenShot" folder.
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"
#include "files/formats/bitmap_source.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render/text/screen_text.h"
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/mode_screen_neighbours.h"
#include "shell/util.h"
#include "files/sanitize_file_name.h"
#include "shell/ui_messages.h"

namespace {

// Indexed by LocalTime's weekday, where Sunday is 0.
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// One capital letter per decimal digit of the account id.
const char kAccountLetters[] = "KQVZRMTXLW";

// Starts at 0 in each run; names already on disk are stepped over when a picture is saved.
int g_screenShotCounter = 0;

// Keeps the last nine decimal digits at most, without leading zeros: 1203 becomes "QVKZ".
std::string AccountIdInLetters(uint32_t id) {
    std::string digits = std::to_string(id % 1000000000u);
    for (char& c : digits) c = kAccountLetters[c - '0'];
    return digits;
}

// For service type 0 the account letters end the stamp, and without an account the stamp is empty.
// Other types get date and time only.
std::string StampText(const LocalTime& t, int serviceType, uint32_t accountId) {
    const char* weekday = kWeekdays[t.weekday >= 0 && t.weekday < 7 ? t.weekday : 0];
    std::string out;
    if (serviceType != 0)
        return StringFormat(out, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.year, t.month, t.day, weekday, t.hour,
                            t.minute, t.second);
    if (accountId == 0) return {};
    return StringFormat(out, "%d/%02d/%02d/%s  %02d: %02d: %02d     %s", t.year, t.month, t.day, weekday, t.hour,
                        t.minute, t.second, AccountIdInLetters(accountId).c_str());
}

} // namespace

// Runs only when a screenshot was requested. It stamps the frame first, so the text is part of the
// saved picture, then finds a free name, saves, and reports the file in the chat.
void CMode::TakeScreenShot() {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!m_isScreenShotRequested || !n || !g_renderer) return;
    CRenderer& r = *g_renderer;
    const std::string stamp = StampText(n->localTime.Now(), n->session.ServiceType(), n->session.AccountId());
    const int h = r.m_height;
    // Four passes in colour 0, one pixel to each side, outline the white text; white comes last to
    // lie on top.
    const ScreenTextPass passes[5] = {{5, h - 16, 0}, {3, h - 16, 0}, {4, h - 15, 0}, {4, h - 17, 0}, {4, h - 16, 0xFFFFFF}};
    DrawScreenTextPasses(r, stamp.c_str(), passes, 5);
    // Cleared before the file work, so a folder that cannot be made does not bring a new attempt
    // on every call.
    m_isScreenShotRequested = 0;

    const std::string folder = g_startFolder + "/ScreenShot";
    if (!platform::CreatePrivateFolder(folder)) return;
    std::string server = n->session.ServerName();
    // The server name and prefix become part of a file name, so both are cleaned before they are
    // joined to the path.
    SanitizeFileName(server);
    SanitizeFileName(m_screenShotPrefix);
    std::string base = folder + "/" + m_screenShotPrefix + "screen";
    std::string extension = ".jpg";
    const bool ctrl = n->input.IsCtrlHeld();
    // Service type 15 leaves the server name out.
    if (n->session.ServiceType() != 15) {
        base += server;
        if (ctrl) extension = ".bmp";
    }
    // A dangling link takes a number like any file; the write itself makes a
    // new file, so nothing that appears meanwhile is overwritten.
    std::string name;
    // The counter moves on with each try, taken or not, so the next screenshot starts after this
    // number. It is padded to three digits, 7 giving "007", and simply grows wider from 1000.
    do {
        std::string number;
        name = base + StringFormat(number, "%03d", g_screenShotCounter++) + extension;
    } while (platform::NameTaken(name));

    TexBitmap logo;
    const bool hasLogo = n->bitmaps.LoadBitmap("scr_logo.bmp", logo);
    // The logo is optional: if it does not load, null is passed and the picture is still saved.
    const TexBitmap* stamped = hasLogo ? &logo : nullptr;
    const bool saved = ctrl ? SaveScreenShot(r, name, stamped, platform::WriteMode::kNew)
                            : SaveScreenShotJpeg(r, name, stamped, platform::WriteMode::kNew);
    if (saved) {
        const std::string line = name + " is Saved.";
        // The message carries a bare pointer into `line`, which dies with this block; a receiver
        // that keeps the text must copy it.
        n->windows.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0xFF00);
    }
    // A prefix serves one picture; the next has none unless it is set again.
    m_screenShotPrefix.clear();
}
