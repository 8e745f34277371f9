#pragma once
// The window layout block: one small record per kind of remembered window
// (its rectangle and a few settings of its own), the first-run defaults, and
// for every record its reset default and its validity rule. A window gets
// the address of its record when it opens, checks it with IsValid(screen
// width, screen height), resets an unusable one with SetDefault and then
// takes its size and place from it; while it lives it writes its state back.
// All fields are signed 32-bit unless said otherwise; a record starts zeroed.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace layout {

// 0 <= x <= sw - w and 0 <= y <= sh - h.
bool OnScreen(int x, int y, int w, int h, int sw, int sh);

// The size part of a rectangle rule; every rule also wants the rectangle on
// the screen.
enum class SizeRule : uint8_t {
    Exact,    // w = a and h = b, on screen with (a, b)
    Minimum,  // w >= a and h >= b, on screen with its own size
    Positive, // w > 0 and h > 0, on screen with its own size
};

struct RectRule {
    SizeRule rule = SizeRule::Positive;
    int a = 0, b = 0;
};

// One coordinate of a default: fixed, from the screen's far edge (W - a),
// centred for the 640 x 480 design (a + (W - 640 or 480) / 2) or scaled
// (a * W / 640 or 480).
enum class From : uint8_t { Fixed, FarEdge, Centred, Scaled };

struct Coord {
    From from = From::Fixed;
    int a = 0;
};

struct RectDefault {
    Coord x, y;
    int w = 0, h = 0;
};

int Resolve(Coord c, int screen, int base);

constexpr RectRule Exact(int a, int b) { return {SizeRule::Exact, a, b}; }
constexpr RectRule Minimum(int a, int b) { return {SizeRule::Minimum, a, b}; }
constexpr RectRule kPositive{SizeRule::Positive, 0, 0};
constexpr RectDefault At(int x, int y, int w, int h) { return {{From::Fixed, x}, {From::Fixed, y}, w, h}; }

// The size of the guild and clan windows; nothing changes it.
constexpr int kGuildWidth = 400, kGuildHeight = 317;

} // namespace layout

struct LayoutRect {
    int32_t x = 0, y = 0, w = 0, h = 0;

    void Set(int nx, int ny, int nw, int nh) { x = nx, y = ny, w = nw, h = nh; }
    bool Fits(layout::RectRule rule, int sw, int sh) const;
};

// A record that is only a rectangle, with its reset default and rule.
template <layout::RectDefault D, layout::RectRule R>
struct RectWndInfo : LayoutRect {
    void SetDefault(int sw, int sh) {
        Set(layout::Resolve(D.x, sw, 640), layout::Resolve(D.y, sh, 480), D.w, D.h);
    }
    bool IsValid(int sw, int sh) const { return Fits(R, sw, sh); }
};

// As the rectangle record, with the window's shown flag after it.
template <layout::RectDefault D, layout::RectRule R>
struct ShownRectWndInfo : RectWndInfo<D, R> {
    int32_t show = 0;
    void SetDefault(int sw, int sh) {
        RectWndInfo<D, R>::SetDefault(sw, sh);
        show = 0;
    }
};

using layout::At;
using layout::Exact;
using layout::Minimum;
using layout::kPositive;

using SAYDIALOGWNDINFO = RectWndInfo<At(200, 100, 280, 180), Exact(280, 180)>;
using CHOOSEWNDINFO = RectWndInfo<At(200, 300, 280, 120), Exact(280, 120)>;
using CHATROOMWNDINFO = RectWndInfo<At(500, 180, 280, 120), Minimum(280, 120)>;
using ITEMSTOREFINDWNDINFO = RectWndInfo<At(510, 360, 280, 312), Minimum(140, 145)>;
using BOOKINGLISTWNDINFO = RectWndInfo<At(510, 360, 550, 350), Minimum(550, 350)>;
using BOOKINGMBWNDINFO = RectWndInfo<At(510, 360, 360, 350), Minimum(360, 350)>;
using BOOKINGWNDINFO = RectWndInfo<At(510, 360, 152, 199), Minimum(152, 199)>;
using BOOKINGMBCHECKWNDINFO = RectWndInfo<At(510, 360, 152, 199), Minimum(152, 199)>;
using ITEMSHOPWNDINFO = RectWndInfo<At(0, 120, 280, 312), Minimum(280, 120)>;
using ITEMSELLWNDINFO = RectWndInfo<At(280, 280, 280, 152), Minimum(280, 120)>;
using ITEMPURCHASEWNDINFO = RectWndInfo<At(280, 280, 280, 152), Minimum(280, 120)>;
using EXCHANGEACCEPTWNDINFO = RectWndInfo<At(200, 200, 280, 120), Exact(280, 120)>;
using SKILLLISTWNDINFO = ShownRectWndInfo<At(360, 200, 280, 240), Minimum(280, 120)>;
using HOMUNSKILLLISTWNDINFO = SKILLLISTWNDINFO;
using MERSKILLLISTWNDINFO = SKILLLISTWNDINFO;
using MERCHANTITEMWNDINFO = ShownRectWndInfo<At(200, 120, 280, 120), Minimum(280, 120)>;
using MERCHANTMIRRORITEMWNDINFO = RectWndInfo<At(0, 120, 280, 120), Minimum(280, 120)>;
using MERCHANTSHOPMAKEWNDINFO = RectWndInfo<At(0, 240, 280, 220), Exact(280, 220)>;
using MERCHANTITEMMYSHOPWNDINFO = RectWndInfo<At(200, 120, 280, 120), Minimum(280, 120)>;
using MERCHANTITEMPURCHASEWNDINFO = RectWndInfo<At(280, 280, 280, 152), Minimum(280, 120)>;
using ITEMCOLLECTIONWNDINFO = RectWndInfo<At(280, 126, 280, 120), Exact(280, 120)>;
using COMBINEDCARDITEMCOLLECTIONWNDINFO = RectWndInfo<At(280, 278, 280, 120), Exact(280, 120)>;
using ITEMPARAMCHANGEDISPLAYWNDINFO = RectWndInfo<At(280, 246, 280, 34), Exact(280, 34)>;
using PARTYSETTINGWNDINFO = RectWndInfo<At(280, 246, 280, 180), Exact(280, 180)>;
using DETAILLEVELWNDINFO = RectWndInfo<At(200, 200, 260, 200), Exact(260, 200)>;
using WHISPERWNDINFO = RectWndInfo<At(0, 347, 280, 120), Minimum(280, 120)>;
using FRIENDOPTIONWNDINFO = RectWndInfo<At(200, 120, 280, 120), Exact(280, 120)>;
// Centred for the 640 x 480 design.
using ITEMCOMPOSITIONWNDINFO = RectWndInfo<layout::RectDefault{{layout::From::Centred, 200},
                                                               {layout::From::Scaled, 200}, 200, 200},
                                           Exact(200, 200)>;
using ITEMIDENTIFYWNDINFO = ITEMCOMPOSITIONWNDINFO;
using EMOTIONWNDINFO = RectWndInfo<At(200, 150, 375, 280), kPositive>;
using EMOTIONLISTWNDINFO = RectWndInfo<At(200, 200, 246, 330), kPositive>;
using PETINFOWNDINFO = RectWndInfo<At(150, 100, 280, 200), kPositive>;
using HOMUNINFOWNDINFO = RectWndInfo<At(150, 100, 280, 180), kPositive>;
using MERINFOWNDINFO = RectWndInfo<At(150, 100, 280, 180), kPositive>;
using QUICKSLOTWNDINFO =
    RectWndInfo<layout::RectDefault{{layout::From::FarEdge, 124}, {layout::From::Fixed, 0}, 77, 34}, kPositive>;
using BATTLEFIELDWNDINFO = RectWndInfo<At(350, 150, 280, 360), kPositive>;
using NCASHWNDINFO = RectWndInfo<At(0, 30, 640, 508), kPositive>;
using GUILDHELPERWNDINFO = RectWndInfo<At(230, 0, 200, 150), kPositive>;
using CLANWNDINFO = RectWndInfo<At(0, 34, layout::kGuildWidth, layout::kGuildHeight),
                                Exact(layout::kGuildWidth, layout::kGuildHeight)>;
using REPLAYRECCONTROLWNDINFO = RectWndInfo<At(259, 230, 194, 34), kPositive>;

struct BASICINFOWNDINFO : LayoutRect {
    int32_t isShow = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct ITEMWNDINFO : LayoutRect {
    int32_t orgHeight = 0, curTab = 0, curRadio1 = 0, curRadio2 = 0, curRadio3 = 0, show = 0;
    void SetDefault(int sw, int sh);
    // No size test: any rectangle on the screen with settings in range.
    bool IsValid(int sw, int sh) const;
};

struct QUESTWNDINFO : LayoutRect {
    int32_t orgHeight = 0, curTab = 0, show = 0, questDisplay = 0;
    // Leaves questDisplay as it is.
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct QUESTDISPWNDINFO {
    int32_t questDisplay = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

// A collapsible window of fixed width whose height is its expanded height
// or its collapsed one (17, the title bar).
struct CollapsibleWndInfo : LayoutRect {
    int32_t orgHeight = 0, show = 0;

protected:
    // The default of these windows: w x h at (185, 300), expanded, closed.
    void ResetTo(int nw, int nh);
    // Width `width`, a height of `heights`, orgHeight one of `expanded`, on screen.
    bool FitsCollapsible(int width, std::initializer_list<int> heights, std::initializer_list<int> expanded, int sw,
                         int sh) const;
};

struct STATUSWNDINFO : CollapsibleWndInfo {
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct EQUIPWNDINFO : CollapsibleWndInfo {
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct OPTIONWNDINFO : CollapsibleWndInfo {
    void SetDefault(int sw, int sh);
    // As the status window's rule: width 250, height 60 or 17, orgHeight 60.
    bool IsValid(int sw, int sh) const;
};

// Kept and saved only: no window reads it.
struct SHORTENITEMWNDINFO : LayoutRect {
    int32_t show = 0;
};

struct ITEMSTOREWNDINFO : LayoutRect {
    uint8_t subWnd = 0, findWnd = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct ITEMSTORESUBWNDINFO : LayoutRect {
    static constexpr int kCount = 7;
    // The default of sub-window `index` (0..6); another index leaves it.
    void SetDefault(int index);
    bool IsValid(int sw, int sh) const;
};

struct MESSENGERGROUPWNDINFO : LayoutRect {
    int32_t show = 0, radio = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct SHORTCUTWNDINFO : LayoutRect {
    int32_t show = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

// The shop windows of merchants and buying stores; a wide one is 350
// pixels instead of 280.
struct MERCHANTITEMSHOPWNDINFO : LayoutRect {
    void SetDefault(bool wide);
    bool IsValid(bool wide, int sw, int sh) const;
};

struct GUILDWNDINFO : LayoutRect {
    int32_t curTab = 0;
    void SetDefault(int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

// The two sub-chat windows: `which` 0 sits at the left, 1 beside it.
struct SUBCHATWNDINFO : LayoutRect {
    void SetDefault(int which, int sw, int sh);
    bool IsValid(int sw, int sh) const;
};

struct NAVIGATIONWNDINFO : LayoutRect {
    uint8_t isScreen = 0;
    // The navigation window never resets: its rectangle is pulled into
    // range and onto the screen.
    void Clamp(int sw, int sh);
};

// A record's address as a window receives it, with its shown flag (null
// for a record without one).
struct LayoutRecordRef {
    void* record = nullptr;
    int32_t* show = nullptr;
};

// The records in block order, and the other interface settings that live
// and persist with them.
struct UIWindowLayout {
    SAYDIALOGWNDINFO sayDialog;
    CHOOSEWNDINFO choose;
    BASICINFOWNDINFO basicInfo;
    ITEMWNDINFO item;
    QUESTWNDINFO quest;
    QUESTDISPWNDINFO questDisp;
    STATUSWNDINFO status;
    EQUIPWNDINFO equip;
    OPTIONWNDINFO option;
    SHORTENITEMWNDINFO shortenItem;
    CHATROOMWNDINFO chatRoom;
    ITEMSTOREWNDINFO itemStore;
    ITEMSTORESUBWNDINFO itemStoreSub[ITEMSTORESUBWNDINFO::kCount];
    ITEMSTOREFINDWNDINFO itemStoreFind;
    BOOKINGLISTWNDINFO bookingList;
    BOOKINGMBWNDINFO bookingMb;
    BOOKINGWNDINFO booking;
    BOOKINGMBCHECKWNDINFO bookingMbCheck;
    ITEMSHOPWNDINFO itemShop;
    ITEMSELLWNDINFO itemSell;
    ITEMPURCHASEWNDINFO itemPurchase;
    MESSENGERGROUPWNDINFO messengerGroup;
    SHORTCUTWNDINFO shortcut;
    EXCHANGEACCEPTWNDINFO exchangeAccept;
    SKILLLISTWNDINFO skillList;
    HOMUNSKILLLISTWNDINFO homunSkillList;
    MERSKILLLISTWNDINFO merSkillList;
    MERCHANTITEMWNDINFO merchantItem;
    MERCHANTMIRRORITEMWNDINFO merchantMirrorItem;
    MERCHANTSHOPMAKEWNDINFO merchantShopMake;
    MERCHANTITEMSHOPWNDINFO merchantItemShop;
    MERCHANTITEMMYSHOPWNDINFO merchantItemMyShop;
    MERCHANTITEMPURCHASEWNDINFO merchantItemPurchase;
    ITEMCOLLECTIONWNDINFO itemCollection;
    COMBINEDCARDITEMCOLLECTIONWNDINFO combinedCardItemCollection;
    ITEMPARAMCHANGEDISPLAYWNDINFO itemParamChangeDisplay;
    PARTYSETTINGWNDINFO partySetting;
    DETAILLEVELWNDINFO detailLevel;
    GUILDWNDINFO guild;
    WHISPERWNDINFO whisper;
    FRIENDOPTIONWNDINFO friendOption;
    ITEMCOMPOSITIONWNDINFO itemComposition;
    ITEMIDENTIFYWNDINFO itemIdentify;
    EMOTIONWNDINFO emotion;
    EMOTIONLISTWNDINFO emotionList;
    PETINFOWNDINFO petInfo;
    HOMUNINFOWNDINFO homunInfo;
    MERINFOWNDINFO merInfo;
    SUBCHATWNDINFO subChatSt;
    SUBCHATWNDINFO subChatBt;
    QUICKSLOTWNDINFO quickSlot;
    BATTLEFIELDWNDINFO battlefield;
    MERCHANTSHOPMAKEWNDINFO buyingStoreMake;
    MERCHANTMIRRORITEMWNDINFO buyingStoreMirrorItem;
    MERCHANTITEMMYSHOPWNDINFO buyingStoreItemMyShop;
    MERCHANTITEMSHOPWNDINFO buyingStoreItemShop;
    MERCHANTITEMPURCHASEWNDINFO buyingStoreItemSell;
    MERCHANTMIRRORITEMWNDINFO buyingStoreMirrorSellList;
    NCASHWNDINFO nCash;
    GUILDHELPERWNDINFO guildHelper;
    CLANWNDINFO clan;
    REPLAYRECCONTROLWNDINFO replayRecControl;
    NAVIGATIONWNDINFO navigation;

    // --- Interface settings beside the records ---
    float minimapZoom = 4.0f;     // the minimap zoom window's factor
    int32_t isDrawCompass = 1;    // the minimap's compass
    int32_t chatWndStatus = 1;    // the chat window's display state
    uint8_t chatWndStickOn = 1;   // the sub-chat windows stick to the chat window
    uint8_t onStSubChat = 0, onBtSubChat = 0;  // the sub-chat windows are open

    // Writes every first-run value for a screen of sw x sh. Acts once per
    // block: later calls return at once.
    void InitDefaultWindowLayout(int sw, int sh);
    bool m_firstRunPending = true;

    // The record of a registry prefix ("ITEMWNDINFO"); empty for none.
    LayoutRecordRef Find(std::string_view prefix);
};

// The instance-dungeon window's place: program-wide, outside the manager,
// saved with the layout.
extern int32_t g_memorialDunWndX, g_memorialDunWndY;
