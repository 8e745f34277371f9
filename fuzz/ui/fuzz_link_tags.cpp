// Link markup from server texts: every tag operation on arbitrary text, and
// the text viewer appending it (message 29) with its link buttons made,
// scrolled and clicked. Each operation's result is held to a bound drawn
// from the input's size, so a reader that stalls or grows a text without
// end is caught; the clicks reach a page opener and a navigation that only
// count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/process.h"
#include "ui/controls/link_navigation.h"
#include "ui/controls/ui_text_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/controls/web_browser.h"
#include "ui/window/link_tags.h"
#include "../../tests/ui/fake_window_services.h"
#include "../../tests/ui/fixed_width_fonts.h"

namespace {

struct CountingNavigation final : ILinkNavigation {
    size_t calls = 0;
    void NavigateTo(const LinkNaviRequest&) override { ++calls; }
    void StartSearch(const std::string&, int, int) override { ++calls; }
};

constexpr int kWidthCodes[] = {0, UITextViewer::kOutlinedWidth, 38, 1, 7, 200, -5, 35};

void Check(bool condition) {
    if (!condition) std::abort();
}

// The links' shared browser.
struct OneBrowser final : IBrowserWindows {
    CWebBrowser browser;
    CWebBrowser* GetSharedBrowser(int, int) override { return &browser; }
};

struct World {
    FixedWidthFonts fonts{false};
    FakeWindowServices services;
    CountingNavigation navigation;
    OneBrowser browsers;
    UITextViewer viewer;
    World() {
        shell::Install<IWindowServices>(&services);
        shell::Install<IBrowserWindows>(&browsers);
        shell::Install<ILinkNavigation>(&navigation);
        platform::SetUrlOpener([](const std::string& url) {
            Check(platform::IsWebUrl(url));
            return true;
        });
        viewer.CreateAt(0, 0, 180, 90, 0);
    }
};

void TagOperations(const std::string& text) {
    using namespace link_tags;
    const size_t n = text.size();
    (void)HasLinkTags(text);
    Check(RemoveUrlTags(text).size() <= n);
    Check(RemoveNaviTags(text).size() <= n);
    Check(RemoveItemLinkTags(text).size() <= n);
    Check(StripInfoSpans(text).size() <= n);
    Check(StripColorCodes(text).size() <= n);
    // Each run may get a three-byte charset escape.
    Check(StripColorCodesLead(text, 0).size() <= 4 * n);
    std::vector<LinkRecord> records;
    ParseUrlLinks(text, records);
    ParseNaviLinks(text, records);
    ParseItemLinks(text, records);
    // The shortest link, "<URL></URL>", takes 11 bytes.
    Check(records.size() <= n / 11);
    for (const LinkRecord& r : records) {
        Check(r.position >= 0 && static_cast<size_t>(r.position) <= n);
        Check(r.shownText.size() + r.infoText.size() <= n);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    const uint8_t settings = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    TagOperations(text);

    UITextViewer& viewer = world.viewer;
    viewer.ResetContent();
    // The recording services would grow over a long run.
    world.services.deleted.clear();
    world.services.forgotten.clear();
    world.services.openedIds.clear();
    viewer.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()),
                   kWidthCodes[settings & 7], settings >> 3 & 1, settings >> 4 & 1);
    // Item names may add a line each; every other line holds a byte at least.
    Check(static_cast<size_t>(viewer.GetItemCount()) <= 2 * text.size() + 2);
    Check(viewer.m_links.size() <= text.size() / 11);
    viewer.SendMsg(nullptr, UIListBox::kMsgScrollV, static_cast<int8_t>(settings));
    if (settings & 0x20) {
        const std::vector<UITextButton*> links = viewer.m_links;
        for (UITextButton* link : links)
            viewer.SendMsg(link, UITextViewer::kMsgLinkClicked, link->m_id, link->m_commandParam);
    }
    if (settings & 0x40) viewer.OnDraw();
    return 0;
}
