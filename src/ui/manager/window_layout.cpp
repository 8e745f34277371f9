// The layout records' reset defaults and validity rules, the first-run
// defaults of the whole block and the records by registry prefix.
#include "ui/manager/window_layout.h"

#include <algorithm>
#include <iterator>

int32_t g_memorialDunWndX = 0, g_memorialDunWndY = 0;

namespace layout {

// Both ends count as on the screen: a window 280 wide on a 640 wide screen may have x from 0 to
// 360. One larger than the screen fits nowhere, because the upper limit is then negative.
bool OnScreen(int x, int y, int w, int h, int sw, int sh) { return 0 <= x && x <= sw - w && 0 <= y && y <= sh - h; }

// Turns a stored coordinate into pixels, for one axis at a time. With a = 185, a screen of 800 and
// a base of 640, Centred gives 185 + 80 = 265; with a = 300, a screen of 600 and a base of 480,
// Scaled gives 375. FarEdge measures from the far side to the coordinate itself, so a must already
// include the window's size.
int Resolve(Coord c, int screen, int base) {
    switch (c.from) {
    case From::FarEdge: return screen - c.a;
    case From::Centred: return c.a + (screen - base) / 2;
    // Multiplied before dividing, as the integer quotient screen / base would lose the fraction.
    // The base must not be 0 here.
    case From::Scaled: return c.a * screen / base;
    case From::Fixed: break;
    }
    return c.a;
}

} // namespace layout

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool OneOf(int value, std::initializer_list<int> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// A fixed width with one of the allowed heights, on the screen.
bool FixedWidth(const LayoutRect& r, int width, std::initializer_list<int> heights, int sw, int sh) {
    // Width and height have to match exactly; only the place is free within the screen.
    return r.w == width && OneOf(r.h, heights) && layout::OnScreen(r.x, r.y, width, r.h, sw, sh);
}

// The height the collapsible windows may be saved with while orgHeight still holds the expanded
// one.
constexpr int kCollapsedHeight = 17;

} // namespace

// Checks size and place together. Under Minimum(280, 120) on a 640 x 480 screen, a 300 x 200
// window passes at (340, 280), where it touches both far edges, and fails at x = 341.
bool LayoutRect::Fits(layout::RectRule rule, int sw, int sh) const {
    switch (rule.rule) {
    case layout::SizeRule::Exact: return w == rule.a && h == rule.b && layout::OnScreen(x, y, rule.a, rule.b, sw, sh);
    case layout::SizeRule::Minimum: return w >= rule.a && h >= rule.b && layout::OnScreen(x, y, w, h, sw, sh);
    // Positive is handled after the switch, which is also where a rule value without a case ends
    // up.
    case layout::SizeRule::Positive: break;
    }
    return w > 0 && h > 0 && layout::OnScreen(x, y, w, h, sw, sh);
}

// --- Records with settings of their own ---

void BASICINFOWNDINFO::SetDefault(int, int) {
    Set(0, 0, 220, 144);
    isShow = 0;
}

bool BASICINFOWNDINFO::IsValid(int sw, int sh) const { return FixedWidth(*this, 220, {66, 144}, sw, sh); }

void ITEMWNDINFO::SetDefault(int, int) {
    Set(0, 120, 280, 120);
    orgHeight = 120;
    curTab = 0;
    curRadio1 = 3;
    curRadio2 = 3;
    curRadio3 = 4;
    show = 0;
}

bool ITEMWNDINFO::IsValid(int sw, int sh) const {
    // The size is limited only by the screen. The third radio may go up to 4, one more than the
    // others, and its default of 4 relies on that.
    return layout::OnScreen(x, y, w, h, sw, sh) && InRange(curTab, 0, 3) && InRange(curRadio1, 0, 3) &&
           InRange(curRadio2, 0, 3) && InRange(curRadio3, 0, 4);
}

void QUESTWNDINFO::SetDefault(int, int) {
    Set(0, 120, 280, 200);
    orgHeight = 200;
    curTab = 0;
    show = 0;
}

bool QUESTWNDINFO::IsValid(int sw, int sh) const {
    return layout::OnScreen(x, y, w, h, sw, sh) && InRange(curTab, 0, 2);
}

// This record's default is just a switch, so there is no rectangle to judge and IsValid accepts
// whatever is stored.
void QUESTDISPWNDINFO::SetDefault(int, int) { questDisplay = 1; }

bool QUESTDISPWNDINFO::IsValid(int, int) const { return true; }

// orgHeight starts equal to the height, so a fresh record is an expanded one.
void CollapsibleWndInfo::ResetTo(int nw, int nh) {
    Set(185, 300, nw, nh);
    orgHeight = nh;
    show = 0;
}

// The current height and the expanded height are checked separately. For the status window h = 17
// with orgHeight = 120 passes as a collapsed window, but orgHeight = 17 fails, since the window
// would have no expanded height to return to.
bool CollapsibleWndInfo::FitsCollapsible(int width, std::initializer_list<int> heights,
                                         std::initializer_list<int> expanded, int sw, int sh) const {
    return FixedWidth(*this, width, heights, sw, sh) && OneOf(orgHeight, expanded);
}

void STATUSWNDINFO::SetDefault(int, int) { ResetTo(280, 120); }

bool STATUSWNDINFO::IsValid(int sw, int sh) const {
    return FitsCollapsible(280, {120, kCollapsedHeight}, {120}, sw, sh);
}

void EQUIPWNDINFO::SetDefault(int, int) { ResetTo(280, 167); }

bool EQUIPWNDINFO::IsValid(int sw, int sh) const {
    // Two expanded heights are accepted, 167 and 187, and orgHeight may be either of them whatever
    // h is.
    return FitsCollapsible(280, {kCollapsedHeight, 167, 187}, {167, 187}, sw, sh);
}

void OPTIONWNDINFO::SetDefault(int, int) { ResetTo(250, 60); }

bool OPTIONWNDINFO::IsValid(int sw, int sh) const { return FitsCollapsible(250, {60, kCollapsedHeight}, {60}, sw, sh); }

void ITEMSTOREWNDINFO::SetDefault(int, int) {
    Set(360, 200, 280, 330);
    subWnd = 0;
    findWnd = 0;
}

bool ITEMSTOREWNDINFO::IsValid(int sw, int sh) const { return Fits(Minimum(280, 120), sw, sh); }

void ITEMSTORESUBWNDINFO::SetDefault(int index) {
    // Two columns at x = 60 and 210 and three rows at y = 50, 205 and 360, which leaves 10 pixels
    // between windows of 140 x 145; the seventh stands to the right of the last row.
    static constexpr struct {
        int x, y;
    } kPlaces[kCount] = {{210, 50}, {60, 50}, {210, 205}, {60, 205}, {210, 360}, {60, 360}, {360, 360}};
    // An index outside the table leaves the record as it was.
    if (index < 0 || index >= kCount) return;
    Set(kPlaces[index].x, kPlaces[index].y, 140, 145);
}

bool ITEMSTORESUBWNDINFO::IsValid(int sw, int sh) const { return Fits(Minimum(140, 145), sw, sh); }

void MESSENGERGROUPWNDINFO::SetDefault(int, int) {
    Set(300, 200, 140, 155);
    show = 0;
    radio = 1;
}

bool MESSENGERGROUPWNDINFO::IsValid(int sw, int sh) const {
    return Fits(Minimum(140, 155), sw, sh) && (radio == 0 || radio == 1);
}

void SHORTCUTWNDINFO::SetDefault(int, int) {
    Set(185, 300, 280, 34);
    show = 0;
}

bool SHORTCUTWNDINFO::IsValid(int sw, int sh) const {
    // The height may vary up to 136, four times the default of 34, so the place is checked with
    // the record's own height.
    return w == 280 && h <= 136 && layout::OnScreen(x, y, 280, h, sw, sh);
}

// The caller must pass IsValid the same choice as here: a record reset as narrow is 280 wide and
// fails the wide check, which asks for at least 350.
void MERCHANTITEMSHOPWNDINFO::SetDefault(bool wide) { Set(0, 120, wide ? 350 : 280, 312); }

bool MERCHANTITEMSHOPWNDINFO::IsValid(bool wide, int sw, int sh) const {
    return Fits(Minimum(wide ? 350 : 280, 120), sw, sh);
}

void GUILDWNDINFO::SetDefault(int, int) {
    Set(0, 34, layout::kGuildWidth, layout::kGuildHeight);
    curTab = 0;
}

bool GUILDWNDINFO::IsValid(int sw, int sh) const {
    return Fits(Exact(layout::kGuildWidth, layout::kGuildHeight), sw, sh) && InRange(curTab, 0, 6);
}

// Record 0 goes to the left and record 1 right beside it, as both are 300 wide; another number
// leaves x unchanged. On a 480 high screen y is 361 and the bottom edge 456.
void SUBCHATWNDINFO::SetDefault(int which, int, int sh) {
    if (which == 0) x = 0;
    else if (which == 1) x = 300;
    y = sh - 119;
    w = 300;
    h = 95;
}

bool SUBCHATWNDINFO::IsValid(int sw, int sh) const { return Fits(kPositive, sw, sh); }

// Repairs the record instead of rejecting it, unlike the IsValid checks.
void NAVIGATIONWNDINFO::Clamp(int sw, int sh) {
    // The size is settled before the place, because the limits for x and y depend on it. With
    // isScreen set and a screen 800 wide, w becomes 360 and an x of 500 is pulled back to 440.
    h = std::min(std::max(h, 174), 500);
    w = isScreen ? 360 : 228;
    if (x < 0) x = 0;
    if (x > sw - w) x = sw - w;
    if (y < 0) y = 0;
    if (y > sh - h) y = sh - h;
}

// --- The block ---

void UIWindowLayout::InitDefaultWindowLayout(int sw, int sh) {
    // Works once: the flag is cleared on the first call, and later calls change nothing even if
    // the screen size differs, so records changed since then are kept.
    if (!m_firstRunPending) return;
    m_firstRunPending = false;
    sayDialog.SetDefault(sw, sh);
    choose.SetDefault(sw, sh);
    basicInfo.SetDefault(sw, sh);
    item.SetDefault(sw, sh);
    quest.SetDefault(sw, sh);
    status.SetDefault(sw, sh);
    equip.SetDefault(sw, sh);
    option.SetDefault(sw, sh);
    shortenItem.Set(185, 300, 140, 30);
    shortenItem.show = 0;
    chatRoom.SetDefault(sw, sh);
    itemStore.SetDefault(sw, sh);
    // These records are told apart by index, not by prefix, so Find does not reach them.
    for (int i = 0; i < ITEMSTORESUBWNDINFO::kCount; ++i) itemStoreSub[i].SetDefault(i);
    itemStoreFind.SetDefault(sw, sh);
    bookingList.SetDefault(sw, sh);
    bookingMb.SetDefault(sw, sh);
    booking.SetDefault(sw, sh);
    bookingMbCheck.SetDefault(sw, sh);
    itemShop.SetDefault(sw, sh);
    itemSell.SetDefault(sw, sh);
    itemPurchase.SetDefault(sw, sh);
    messengerGroup.SetDefault(sw, sh);
    shortcut.SetDefault(sw, sh);
    exchangeAccept.SetDefault(sw, sh);
    skillList.SetDefault(sw, sh);
    merchantItem.SetDefault(sw, sh);
    merchantMirrorItem.SetDefault(sw, sh);
    merchantShopMake.SetDefault(sw, sh);
    // The narrow form; the buying store's shop further down uses the wide one.
    merchantItemShop.SetDefault(false);
    merchantItemMyShop.SetDefault(sw, sh);
    merchantItemPurchase.SetDefault(sw, sh);
    itemCollection.SetDefault(sw, sh);
    combinedCardItemCollection.SetDefault(sw, sh);
    itemParamChangeDisplay.SetDefault(sw, sh);
    partySetting.SetDefault(sw, sh);
    detailLevel.SetDefault(sw, sh);
    guild.SetDefault(sw, sh);
    whisper.SetDefault(sw, sh);
    itemComposition.SetDefault(sw, sh);
    itemIdentify.SetDefault(sw, sh);
    emotion.SetDefault(sw, sh);
    emotionList.SetDefault(sw, sh);
    petInfo.SetDefault(sw, sh);
    homunInfo.SetDefault(sw, sh);
    merInfo.SetDefault(sw, sh);
    subChatSt.SetDefault(0, sw, sh);
    subChatBt.SetDefault(1, sw, sh);
    quickSlot.SetDefault(sw, sh);
    battlefield.SetDefault(sw, sh);
    buyingStoreMake.SetDefault(sw, sh);
    buyingStoreMirrorItem.SetDefault(sw, sh);
    buyingStoreItemMyShop.SetDefault(sw, sh);
    buyingStoreItemShop.SetDefault(true);
    buyingStoreItemSell.SetDefault(sw, sh);
    buyingStoreMirrorSellList.SetDefault(sw, sh);
    nCash.SetDefault(sw, sh);
    replayRecControl.SetDefault(sw, sh);
    // Centred by taking off half the size, 180 and 87: on 640 x 480 it lands at (140, 153). The
    // width of 360 is the one Clamp gives while isScreen is set, so the two lines belong together.
    navigation.Set(static_cast<int>(sw * 0.5 - 180), static_cast<int>(sh * 0.5 - 87), 360, 174);
    navigation.isScreen = 1;
}

namespace {

// Pairs a record with its visibility flag, found at compile time under either of the two member
// names. The result points into the layout, so writes through it change the record itself, and it
// must not outlive that layout.
template <class Record>
LayoutRecordRef Ref(Record& r) {
    // A record with neither member gets a null flag pointer, which callers have to expect.
    if constexpr (requires { r.show; }) return {&r, &r.show};
    else if constexpr (requires { r.isShow; }) return {&r, &r.isShow};
    else return {&r, nullptr};
}

using L = UIWindowLayout;
// The getter is a plain function pointer and receives the layout when called, so one constant
// table serves every UIWindowLayout. Its lambdas therefore cannot capture anything.
struct NamedRecord {
    std::string_view prefix;
    LayoutRecordRef (*get)(L&);
};

// A new record needs a line here to be found by prefix; its place in the table does not matter as
// long as the prefix is unique.
constexpr NamedRecord kRecords[] = {
    {"SAYDIALOGWNDINFO", [](L& l) { return Ref(l.sayDialog); }},
    {"CHOOSEWNDINFO", [](L& l) { return Ref(l.choose); }},
    {"BASICINFOWNDINFO", [](L& l) { return Ref(l.basicInfo); }},
    {"ITEMWNDINFO", [](L& l) { return Ref(l.item); }},
    {"QUESTWNDINFO", [](L& l) { return Ref(l.quest); }},
    {"QUESTDISPWNDINFO", [](L& l) { return Ref(l.questDisp); }},
    {"STATUSWNDINFO", [](L& l) { return Ref(l.status); }},
    {"EQUIPWNDINFO", [](L& l) { return Ref(l.equip); }},
    {"OPTIONWNDINFO", [](L& l) { return Ref(l.option); }},
    {"SHORTENITEMWNDINFO", [](L& l) { return Ref(l.shortenItem); }},
    {"CHATROOMWNDINFO", [](L& l) { return Ref(l.chatRoom); }},
    {"ITEMSTOREWNDINFO", [](L& l) { return Ref(l.itemStore); }},
    {"ITEMSTOREFINDWNDINFO", [](L& l) { return Ref(l.itemStoreFind); }},
    {"BOOKINGLISTWNDINFO", [](L& l) { return Ref(l.bookingList); }},
    {"BOOKINGMBWNDINFO", [](L& l) { return Ref(l.bookingMb); }},
    {"BOOKINGWNDINFO", [](L& l) { return Ref(l.booking); }},
    {"BOOKINGMBCHECKWNDINFO", [](L& l) { return Ref(l.bookingMbCheck); }},
    {"ITEMSHOPWNDINFO", [](L& l) { return Ref(l.itemShop); }},
    {"ITEMSELLWNDINFO", [](L& l) { return Ref(l.itemSell); }},
    {"ITEMPURCHASEWNDINFO", [](L& l) { return Ref(l.itemPurchase); }},
    {"MESSENGERGROUPWNDINFO", [](L& l) { return Ref(l.messengerGroup); }},
    {"SHORTCUTWNDINFO", [](L& l) { return Ref(l.shortcut); }},
    {"EXCHANGEACCEPTWNDINFO", [](L& l) { return Ref(l.exchangeAccept); }},
    {"SKILLLISTWNDINFO", [](L& l) { return Ref(l.skillList); }},
    {"HOMUNSKILLLISTWNDINFO", [](L& l) { return Ref(l.homunSkillList); }},
    {"MERSKILLLISTWNDINFO", [](L& l) { return Ref(l.merSkillList); }},
    {"MERCHANTITEMWNDINFO", [](L& l) { return Ref(l.merchantItem); }},
    {"MERCHANTMIRRORITEMWNDINFO", [](L& l) { return Ref(l.merchantMirrorItem); }},
    {"MERCHANTSHOPMAKEWNDINFO", [](L& l) { return Ref(l.merchantShopMake); }},
    {"MERCHANTITEMSHOPWNDINFO", [](L& l) { return Ref(l.merchantItemShop); }},
    {"MERCHANTITEMMYSHOPWNDINFO", [](L& l) { return Ref(l.merchantItemMyShop); }},
    {"MERCHANTITEMPURCHASEWNDINFO", [](L& l) { return Ref(l.merchantItemPurchase); }},
    {"ITEMCOLLECTIONWNDINFO", [](L& l) { return Ref(l.itemCollection); }},
    {"COMBINEDCARDITEMCOLLECTIONWNDINFO", [](L& l) { return Ref(l.combinedCardItemCollection); }},
    {"ITEMPARAMCHANGEDISPLAYWNDINFO", [](L& l) { return Ref(l.itemParamChangeDisplay); }},
    {"PARTYSETTINGWNDINFO", [](L& l) { return Ref(l.partySetting); }},
    {"DETAILLEVELWNDINFO", [](L& l) { return Ref(l.detailLevel); }},
    {"GUILDWNDINFO", [](L& l) { return Ref(l.guild); }},
    {"WHISPERWNDINFO", [](L& l) { return Ref(l.whisper); }},
    {"FRIENDOPTIONWNDINFO", [](L& l) { return Ref(l.friendOption); }},
    {"ITEMCOMPOSITIONWNDINFO", [](L& l) { return Ref(l.itemComposition); }},
    {"ITEMIDENTIFYWNDINFO", [](L& l) { return Ref(l.itemIdentify); }},
    {"EMOTIONWNDINFO", [](L& l) { return Ref(l.emotion); }},
    {"EMOTIONLISTWNDINFO", [](L& l) { return Ref(l.emotionList); }},
    {"PETINFOWNDINFO", [](L& l) { return Ref(l.petInfo); }},
    {"HOMUNINFOWNDINFO", [](L& l) { return Ref(l.homunInfo); }},
    {"MERINFOWNDINFO", [](L& l) { return Ref(l.merInfo); }},
    {"SUBCHATWNDST", [](L& l) { return Ref(l.subChatSt); }},
    {"SUBCHATWNDBT", [](L& l) { return Ref(l.subChatBt); }},
    {"QUICKSLOTWNDINFO", [](L& l) { return Ref(l.quickSlot); }},
    {"BATTLEFIELDWNDINFO", [](L& l) { return Ref(l.battlefield); }},
    {"BUYINGSTOREMAKEWNDINFO", [](L& l) { return Ref(l.buyingStoreMake); }},
    {"BUYINGSTOREMIRRORITEMWNDINFO", [](L& l) { return Ref(l.buyingStoreMirrorItem); }},
    {"BUYINGSTOREITEMMYSHOPWNDINFO", [](L& l) { return Ref(l.buyingStoreItemMyShop); }},
    {"BUYINGSTOREITEMSHOPWNDINFO", [](L& l) { return Ref(l.buyingStoreItemShop); }},
    {"BUYINGSTOREITEMSELLWNDINFO", [](L& l) { return Ref(l.buyingStoreItemSell); }},
    {"BUYINGSTOREMIRRORSELLLISTWNDINFO", [](L& l) { return Ref(l.buyingStoreMirrorSellList); }},
    {"NCASHWNDINFO", [](L& l) { return Ref(l.nCash); }},
    {"GUILDHELPERWNDINFO", [](L& l) { return Ref(l.guildHelper); }},
    {"CLANWNDINFO", [](L& l) { return Ref(l.clan); }},
    {"REPLAYRECCONTROLWNDINFO", [](L& l) { return Ref(l.replayRecControl); }},
    {"NAVIGATIONWNDINFO", [](L& l) { return Ref(l.navigation); }},
};

} // namespace

// Compares whole prefixes, case included, one entry after another.
LayoutRecordRef UIWindowLayout::Find(std::string_view prefix) {
    auto it = std::find_if(std::begin(kRecords), std::end(kRecords),
                           [&](const NamedRecord& r) { return r.prefix == prefix; });
    // An unknown prefix gives a default-constructed reference instead of an error, so the caller
    // has to check for it.
    return it == std::end(kRecords) ? LayoutRecordRef{} : it->get(*this);
}
