// The window layout in the settings store: the value names in their order,
// loading (first-run defaults when the key is missing) and saving.
#include "ui/manager/window_layout_store.h"

#include "platform/core/settings.h"
#include "ui/manager/ui_window_mgr.h"

#include <bit>
#include <cmath>

namespace {

// The literal does not fit a positive int32_t. The cast keeps its bits and makes the value
// negative, matching the signed field it is stored in.
constexpr int32_t kDimmedMinimap = static_cast<int32_t>(0xAAFFFFFF);
constexpr uint32_t kFullMinimap = 0xFFFFFFFF;
// The default zoom is also the upper bound LoadWindowLayout accepts, so raising it widens the
// accepted range as well. UIWindowLayout starts minimapZoom at the same 4.0, which is what a
// missing value leaves in place.
constexpr float kDefaultMinimapZoom = 4.0f, kLeastMinimapZoom = 1.0f;

// Collects name and address pairs in call order. An entry points at the live field instead of
// copying it, so loading writes straight through it, and the list must not outlive the objects it
// was built from.
class ValueList {
public:
    std::vector<LayoutValue> values;

    // Without a fallback, a missing value leaves the field holding whatever it had before the
    // load.
    void Int(const std::string& name, int32_t& field, std::optional<int32_t> ifUnreadable = std::nullopt) {
        values.push_back({name, LayoutValue::Kind::Int, &field, ifUnreadable});
    }
    // The kind has to match the field's real type: the address is kept as void*, and loading and
    // saving cast it back by kind alone.
    void Flag(const std::string& name, uint8_t& field) { values.push_back({name, LayoutValue::Kind::Flag, &field, {}}); }
    void Float(const std::string& name, float& field) { values.push_back({name, LayoutValue::Kind::Float, &field, {}}); }

    // Takes the base rectangle, so a record of any type derived from LayoutRect fits. The prefix
    // "CHOOSEWNDINFO" gives CHOOSEWNDINFO.X, .Y, .W and .H.
    void Rect(const std::string& prefix, LayoutRect& r) {
        Int(prefix + ".X", r.x);
        Int(prefix + ".Y", r.y);
        Int(prefix + ".W", r.w);
        Int(prefix + ".H", r.h);
    }
    // A rectangle and its shown flag, which reads as 0 when missing.
    template <class Record>
    void Shown(const std::string& prefix, Record& r) {
        Rect(prefix, r);
        // The fallback of 0 closes the window even if the flag was set before the load, while a
        // missing coordinate above keeps its old value.
        Int(prefix + ".SHOW", r.show, 0);
    }
    void Collapsible(const std::string& prefix, CollapsibleWndInfo& r) {
        Rect(prefix, r);
        Int(prefix + ".ORGHEIGHT", r.orgHeight);
        Int(prefix + ".SHOW", r.show, 0);
    }
};

} // namespace

// "Software\Game" becomes HKEY_LOCAL_MACHINE\Software\Game\UIRectInfo. The program key needs no
// backslash at either end, since both separators are added here.
std::string WindowLayoutKey(const std::string& programKey) {
    return "HKEY_LOCAL_MACHINE\\" + programKey + "\\UIRectInfo";
}

// Loading and saving both walk this list, so a value added here is handled in both directions.
// Renaming an entry makes a value saved under the old name load as missing. Records not listed,
// such as guild, clan and petInfo, are not stored, and a load from an existing key leaves them as
// they are.
std::vector<LayoutValue> WindowLayoutValues(UIWindowMgr& mgr) {
    UIWindowLayout& l = mgr.m_layout;
    ValueList v;
    v.Float("m_minimapZoomWnd", l.minimapZoom);
    v.Int("M_ISDRAGALL", mgr.m_isDragAll, 1);
    // The member starts at 1, but an existing key without this value turns it to 0.
    v.Int("M_ISDRAWCOMPASS", l.isDrawCompass, 0);
    v.Int("M_MINIMAPARGB", mgr.m_minimapArgb, kDimmedMinimap);
    v.Int("M_CHATWNDSTATUS", l.chatWndStatus);
    v.Int("M_CHATWNDHEIGHT", mgr.m_chatHeight);
    // These two replace the chat position that SetScreenSize computes, so the screen size has to
    // be set before the layout is loaded.
    v.Int("M_CHATWNDX", mgr.m_chatX);
    v.Int("M_CHATWNDY", mgr.m_chatY);
    v.Int("M_CHATWNDSHOW", mgr.m_chatShown);

    v.Rect("SAYDIALOGWNDINFO", l.sayDialog);
    v.Rect("CHOOSEWNDINFO", l.choose);
    v.Rect("BASICINFOWNDINFO", l.basicInfo);
    v.Int("BASICINFOWNDINFO.ISSHOW", l.basicInfo.isShow);
    v.Rect("ITEMWNDINFO", l.item);
    v.Int("ITEMWNDINFO.ORGHEIGHT", l.item.orgHeight);
    v.Int("ITEMWNDINFO.CURTAB", l.item.curTab);
    v.Int("ITEMWNDINFO.CURRADIO1", l.item.curRadio1);
    v.Int("ITEMWNDINFO.CURRADIO2", l.item.curRadio2);
    v.Int("ITEMWNDINFO.CURRADIO3", l.item.curRadio3);
    // Unlike the records added through Shown, this flag has no fallback and stays unchanged when
    // its value is missing.
    v.Int("ITEMWNDINFO.SHOW", l.item.show);
    v.Rect("QUESTWNDINFO", l.quest);
    v.Int("QUESTWNDINFO.ORGHEIGHT", l.quest.orgHeight);
    v.Int("QUESTWNDINFO.CURTAB", l.quest.curTab);
    v.Int("QUESTWNDINFO.SHOW", l.quest.show);
    v.Int("QUESTWNDINFO.QUESTDISPLAY", l.quest.questDisplay);
    v.Int("QUESTDISPWNDINFO.QUESTDISPLAY", l.questDisp.questDisplay);
    v.Collapsible("STATUSWNDINFO", l.status);
    v.Collapsible("EQUIPWNDINFO", l.equip);
    v.Collapsible("OPTIONWNDINFO", l.option);
    v.Shown("SHORTENITEMWNDINFO", l.shortenItem);
    v.Shown("SHORTCUTWNDINFO", l.shortcut);
    v.Rect("CHATROOMWNDINFO", l.chatRoom);
    v.Rect("ITEMSTOREWNDINFO", l.itemStore);
    v.Flag("ITEMSTOREWNDINFO.subWnd", l.itemStore.subWnd);
    // Gives ITEMSTOREWNDINFO_0.X to ITEMSTOREWNDINFO_6.H, 28 values, placed between the subWnd and
    // findWnd flags.
    for (int i = 0; i < ITEMSTORESUBWNDINFO::kCount; ++i)
        v.Rect("ITEMSTOREWNDINFO_" + std::to_string(i), l.itemStoreSub[i]);
    v.Flag("ITEMSTOREWNDINFO.findWnd", l.itemStore.findWnd);
    v.Rect("ITEMSTOREFINDWNDINFO", l.itemStoreFind);
    v.Rect("BOOKINGLISTWNDINFO", l.bookingList);
    v.Rect("BOOKINGMBWNDINFO", l.bookingMb);
    v.Rect("BOOKINGWNDINFO", l.booking);
    v.Rect("BOOKINGMBCHECKWNDINFO", l.bookingMbCheck);
    v.Rect("ITEMSHOPWNDINFO", l.itemShop);
    v.Rect("ITEMSELLWNDINFO", l.itemSell);
    v.Rect("ITEMPURCHASEWNDINFO", l.itemPurchase);
    v.Shown("MESSENGERGROUPWNDINFO", l.messengerGroup);
    v.Int("MESSENGERGROUPWNDINFO.RADIO", l.messengerGroup.radio, 1);
    v.Rect("EXCHANGEACCEPTWNDINFO", l.exchangeAccept);
    v.Shown("SKILLLISTWNDINFO", l.skillList);
    v.Shown("MERCHANTITEMWNDINFO", l.merchantItem);
    v.Rect("MERCHANTMIRRORITEMWNDINFO", l.merchantMirrorItem);
    v.Rect("MERCHANTSHOPMAKEWNDINFO", l.merchantShopMake);
    v.Rect("MERCHANTITEMSHOPWNDINFO", l.merchantItemShop);
    v.Rect("MERCHANTITEMMYSHOPWNDINFO", l.merchantItemMyShop);
    v.Rect("MERCHANTITEMPURCHASEWNDINFO", l.merchantItemPurchase);
    v.Rect("ITEMCOLLECTIONWNDINFO", l.itemCollection);
    v.Rect("COMBINEDCARDITEMCOLLECTIONWNDINFO", l.combinedCardItemCollection);
    v.Rect("ITEMPARAMCHANGEDISPLAYWNDINFO", l.itemParamChangeDisplay);
    v.Rect("PARTYSETTINGWNDINFO", l.partySetting);
    v.Rect("DETAILLEVELWNDINFO", l.detailLevel);
    v.Rect("WHISPERWNDINFO", l.whisper);
    v.Rect("FRIENDOPTIONWNDINFO", l.friendOption);
    v.Rect("ITEMCOMPOSITIONWNDINFO", l.itemComposition);
    v.Rect("ITEMIDENTIFYWNDINFO", l.itemIdentify);
    v.Rect("SUBCHATWNDST", l.subChatSt);
    v.Rect("SUBCHATWNDBT", l.subChatBt);
    v.Flag("CHATWNDSTICKON", l.chatWndStickOn);
    v.Flag("ONSTSUBCHAT", l.onStSubChat);
    v.Flag("ONBTSUBCHAT", l.onBtSubChat);
    // These are program-wide variables, so a load changes them whichever manager it runs for.
    v.Int("MEMORIALDUNWND.X", g_memorialDunWndX);
    v.Int("MEMORIALDUNWND.Y", g_memorialDunWndY);
    v.Rect("QUICKSLOTWNDINFO", l.quickSlot);
    v.Rect("BATTLEFIELDWNDINFO", l.battlefield);
    v.Rect("GUILDHELPERWNDINFO", l.guildHelper);
    // The buying store records share the merchant record types, so their own prefixes are what
    // keeps the two sets apart in the store.
    v.Rect("BUYINGSTOREMAKEWNDINFO", l.buyingStoreMake);
    v.Rect("BUYINGSTOREMIRRORITEMWNDINFO", l.buyingStoreMirrorItem);
    v.Rect("BUYINGSTOREITEMMYSHOPWNDINFO", l.buyingStoreItemMyShop);
    v.Rect("BUYINGSTOREITEMSHOPWNDINFO", l.buyingStoreItemShop);
    v.Rect("BUYINGSTOREITEMSELLWNDINFO", l.buyingStoreItemSell);
    v.Rect("BUYINGSTOREMIRRORSELLLISTWNDINFO", l.buyingStoreMirrorSellList);
    v.Rect("REPLAYRECCONTROLWNDINFO", l.replayRecControl);
    v.Rect("NAVIGATIONWNDINFO", l.navigation);
    v.Flag("NAVIGATIONWNDINFO.ISSCREEN", l.navigation.isScreen);
    return v.values;
}

// --- The manager's side ---

void UIWindowMgr::SetScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_chatX = 0;
    // Puts the chat window at the bottom left: a height of 768 with a chat height of 120 gives
    // 648. It uses the chat height current at the call.
    m_chatY = height - m_chatHeight;
}

void UIWindowMgr::LoadWindowLayout(const platform::SettingsStore& store, const std::string& key) {
    // Only a missing key brings the first-run defaults, which need the size from SetScreenSize. An
    // existing key with values missing falls back value by value instead.
    if (!store.KeyExists(key)) {
        m_layout.InitDefaultWindowLayout(m_screenWidth, m_screenHeight);
        return;
    }
    for (const LayoutValue& value : WindowLayoutValues(*this)) {
        const std::optional<uint32_t> stored = store.GetNumber(key, value.name);
        switch (value.kind) {
        case LayoutValue::Kind::Int:
            // The cast keeps the bits, so a stored 0xFFFFFFFF loads as -1 and negative positions
            // survive a save and load.
            if (stored) *static_cast<int32_t*>(value.field) = static_cast<int32_t>(*stored);
            else if (value.ifUnreadable) *static_cast<int32_t*>(value.field) = *value.ifUnreadable;
            break;
        case LayoutValue::Kind::Flag:
            // Only the low byte counts: 0x101 loads as 1 and 0x100 as 0.
            if (stored) *static_cast<uint8_t*>(value.field) = static_cast<uint8_t>(*stored & 0xFF);
            break;
        case LayoutValue::Kind::Float:
            // The number is read as a bit pattern, not converted: 0x40000000 is 2.0 and is kept,
            // 0x40A00000 is 5.0 and becomes 4.0.
            if (stored) {
                // A zoom outside the minimap's 1 to 4 (or no number) is the default.
                const float zoom = std::bit_cast<float>(*stored);
                *static_cast<float*>(value.field) =
                    std::isfinite(zoom) && zoom >= kLeastMinimapZoom && zoom <= kDefaultMinimapZoom
                        ? zoom
                        : kDefaultMinimapZoom;
            }
            break;
        }
    }
    m_isDragAll = m_isDragAll != 0 ? 1 : 0;
    // Only two values remain after a load. The comparison is unsigned because the full value is -1
    // in the signed field; 0x80FFFFFF, for example, becomes the dimmed one.
    if (static_cast<uint32_t>(m_minimapArgb) != kFullMinimap) m_minimapArgb = kDimmedMinimap;
}

void UIWindowMgr::SaveWindowLayout(platform::SettingsStore& store, const std::string& key) {
    // Once the key is kept, the next load finds it and skips the first-run defaults.
    store.CreateKey(key);
    for (const LayoutValue& value : WindowLayoutValues(*this)) {
        uint32_t stored = 0;
        switch (value.kind) {
        case LayoutValue::Kind::Int: stored = static_cast<uint32_t>(*static_cast<const int32_t*>(value.field)); break;
        // A flag that was loaded as 5 is written back as 1.
        case LayoutValue::Kind::Flag: stored = *static_cast<const uint8_t*>(value.field) != 0 ? 1 : 0; break;
        case LayoutValue::Kind::Float: stored = std::bit_cast<uint32_t>(*static_cast<const float*>(value.field)); break;
        }
        store.SetNumber(key, value.name, stored);
    }
    store.Save();  // an unwritable store keeps nothing; nothing is shown
}
