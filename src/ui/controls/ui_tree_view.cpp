/*
 * Shows a tree of named nodes as indented rows and handles selecting, expanding, dragging and
 * renaming them. Nodes are owned by their parent's child list, up to a root that has no row of its
 * own, while the icons and labels are child windows of the view and carry their node's address in
 * m_rowKey. A draw parks the buttons off screen, then lays the rows in view out from the top and
 * counts all rows for the scroll bar. Messages name a node by its address, which is looked up in
 * the tree before use. Before a node is freed, its buttons and the view's pointers to it must go.
 */
#include "ui/controls/ui_tree_view.h"

#include <algorithm>
#include <functional>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_click_bitmap_buttons.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_pictures.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tv_text_button.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr char kCollapsedIcon[] = QV_BASIC_INTERFACE "battle_option_b.bmp";
constexpr char kExpandedIcon[] = QV_BASIC_INTERFACE "wnd_mini_b.bmp";
constexpr int kRenameWidth = 100, kRenameHeight = 19;

// Every node below `node`, depth first, in display order.
void ForEachDescendant(UITreeNode* node, const std::function<void(UITreeNode*)>& visit) {
    // visit must not add or remove nodes: the loop stands in the child list and goes on into the
    // child after the visit.
    for (auto& child : node->children) {
        visit(child.get());
        ForEachDescendant(child.get(), visit);
    }
}

// Climbs the parent pointers, so it costs only the depth. A node counts as inside its own subtree,
// and a null node is in none.
bool IsInSubtree(const UITreeNode* node, const UITreeNode* top) {
    for (; node; node = node->parent)
        if (node == top) return true;
    return false;
}

} // namespace

UITreeView::UITreeView() = default;

// The buttons are children and go with them; the nodes go with the root.
UITreeView::~UITreeView() = default;

std::unique_ptr<UITreeNode> UITreeView::NewRoot() {
    auto root = std::make_unique<UITreeNode>();
    root->name = "Root";
    return root;
}

void UITreeView::Init(int cx, int cy) {
    UIWindow::Resize(cx, cy);
    Move(cx, cy);
    // Makes the scroll bar, without which UpdateScrollBar below does nothing.
    OnCreate(cx, cy);
    OnSize(cx, cy);
    m_root = NewRoot();
    UpdateScrollBar();
}

void UITreeView::OnCreate(int cx, int cy) {
    // Bar and rename field are each made only once, so a repeated call adds no second child.
    if (!m_vertBar) {
        m_vertBar = new UIScrollBar3;
        m_vertBar->CreateAt(cx - kBarWidth, 0, UIScrollBar::kVertical, cy);
        AddChild(m_vertBar);
    }
    if (!m_editCtrl) {
        m_editCtrl = new UIEditCtrl2;
        m_editCtrl->Create(kRenameWidth, kRenameHeight);
        // The field stays parked until LayOut puts it in place of the label of m_editNode.
        m_editCtrl->Move(kParked, kParked);
        AddChild(m_editCtrl);
    }
}

void UITreeView::Resize(int cx, int cy) {
    UIWindow::Resize(cx, cy);
    if (m_vertBar) {
        m_vertBar->Move(cx - kBarWidth, 0);
        m_vertBar->Resize(m_vertBar->m_thickness, cy);
    }
    UpdateScrollBar();
}

void UITreeView::ResetTree() {
    if (m_root) {
        // The buttons belong to the view, not to the nodes, so they must be dropped while the
        // nodes that point at them still exist.
        ForEachDescendant(m_root.get(), [this](UITreeNode* node) { DropButtons(node); });
        DropButtons(m_root.get());
    }
    // Replacing the root frees the old nodes, so no held pointer may outlast this step.
    m_selNode = m_dragNode = m_dropTarget = m_editNode = nullptr;
    m_root = NewRoot();
    UpdateScrollBar();
}

// Compares addresses and never follows `node`, so it can be asked about a pointer whose node is
// already gone. It walks the whole tree even after a match.
bool UITreeView::Contains(const UITreeNode* node) const {
    if (!node || !m_root) return false;
    if (node == m_root.get()) return true;
    bool found = false;
    ForEachDescendant(m_root.get(), [&](UITreeNode* each) { found = found || each == node; });
    return found;
}

// Message values become nodes here: 0, or an address that is not in the tree, gives null, which
// the callers treat as no node.
UITreeNode* UITreeView::NodeOf(intptr_t value) const {
    auto* node = reinterpret_cast<UITreeNode*>(value);
    return Contains(node) ? node : nullptr;
}

// --- Buttons of a node ---

void UITreeView::MakeIcons(UITreeNode* node) {
    // Callers ask for icons each time a parent gains a child, so a node that has them is left
    // alone.
    if (node->HasIcons()) return;
    auto make = [&](const char* picture) {
        auto* icon = new UITVBitmapButton;
        // One picture serves all three states, so the icon looks the same under the mouse and when
        // pressed.
        for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
            icon->SetBitmapName(picture, kind);
        icon->Create(std::max(1, icon->m_bitmapWidth), std::max(1, icon->m_bitmapHeight));
        icon->Move(kParked, kParked);
        icon->m_rowKey = reinterpret_cast<intptr_t>(node);
        icon->m_id = node->key;
        AddChild(icon);
        // The line height is shared by all rows and is only ever raised here, so the tallest
        // button sets it.
        m_lineHeight = std::max(m_lineHeight, m_gap + icon->m_h);
        return icon;
    };
    node->collapsedIcon = make(kCollapsedIcon);
    node->expandedIcon = make(kExpandedIcon);
}

void UITreeView::MakeLabel(UITreeNode* node) {
    // A second label would leave the first as a child window that no node points at.
    if (node->label) return;
    auto* label = new UITVTextButton;
    label->Create(1, 1);
    label->SetText(node->name.c_str());
    label->Move(kParked, kParked);
    label->m_id = node->key;
    label->m_rowKey = reinterpret_cast<intptr_t>(node);
    AddChild(label);
    node->label = label;
    m_lineHeight = std::max(m_lineHeight, m_gap + label->m_h);
}

void UITreeView::DropIcons(UITreeNode* node) {
    // Works on the addresses of the two pointers, so each can be set to null once its button is
    // gone and a repeated call finds nothing to delete.
    for (UITVBitmapButton** icon : {&node->collapsedIcon, &node->expandedIcon})
        if (*icon) {
            DeleteChild(*icon);
            *icon = nullptr;
        }
}

void UITreeView::DropButtons(UITreeNode* node) {
    DropIcons(node);
    if (node->label) {
        DeleteChild(node->label);
        node->label = nullptr;
    }
}

// Must run before the nodes are freed, since it climbs from each held node. Pointers to deeper
// nodes are cleared too: with a grandchild of `node` selected, the selection goes.
void UITreeView::ForgetPointersInto(const UITreeNode* node) {
    for (UITreeNode** held : {&m_selNode, &m_dragNode, &m_dropTarget, &m_editNode})
        if (IsInSubtree(*held, node)) *held = nullptr;
}

void UITreeView::ParkAll() {
    if (!m_root) return;
    // Includes rows under collapsed nodes, which LayOut does not visit and whose buttons would
    // otherwise stay where they last were.
    ForEachDescendant(m_root.get(), [](UITreeNode* node) {
        for (UIWindow* button : {static_cast<UIWindow*>(node->collapsedIcon),
                                 static_cast<UIWindow*>(node->expandedIcon), static_cast<UIWindow*>(node->label)})
            if (button) button->Move(kParked, kParked);
    });
}

// --- Adding and removing ---

UITreeNode* UITreeView::AddNode(std::unique_ptr<UITreeNode> node, bool atFront) {
    if (!node || !m_root) return nullptr;
    // Button pointers set by the caller are dropped, as the view later deletes whatever stands
    // here as its own child.
    node->collapsedIcon = node->expandedIcon = nullptr;
    node->label = nullptr;
    node->name.resize(std::min(node->name.size(), UITreeNode::kMaxName));
    // A parent that is null or not in this tree puts the node on the top level.
    UITreeNode* parent = Contains(node->parent) ? node->parent : nullptr;
    if (parent && parent != m_root.get()) {
        // Key and kind together must be unique under one parent. A refused node is freed on
        // return, and the caller gets null.
        if (FindChild(parent, node->key, node->kind)) return nullptr;
        MakeIcons(parent);
    } else {
        parent = m_root.get();
        if (FindChild(parent, node->key, node->kind)) return nullptr;
        // A top-level node has icons from the start, even without children; a deeper one gets them
        // with its first child.
        MakeIcons(node.get());
    }
    node->parent = parent;
    MakeLabel(node.get());
    // Taken before the move empties `node`; the address stays good, since only the ownership
    // changes hands.
    UITreeNode* added = node.get();
    if (atFront)
        parent->children.push_front(std::move(node));
    else
        parent->children.push_back(std::move(node));
    Invalidate();
    return added;
}

UITreeNode* UITreeView::FindChild(UITreeNode* parent, int32_t key, int32_t kind) const {
    // Null stands for the root, so a caller can search the top level without knowing it. Only
    // direct children are looked at.
    if (!parent) parent = m_root.get();
    if (!parent) return nullptr;
    for (auto& child : parent->children)
        if (child->key == key && child->kind == kind) return child.get();
    return nullptr;
}

void UITreeView::DeleteSubtree(UITreeNode* node) {
    if (!node) return;
    // Removes what lies below the node and leaves the node itself. Pointers and buttons go first,
    // for clear() frees the whole subtree at once.
    ForEachDescendant(node, [this](UITreeNode* each) {
        ForgetPointersInto(each);
        DropButtons(each);
    });
    node->children.clear();
}

bool UITreeView::RemoveChild(UITreeNode* parent, int32_t key, bool keepSubtree) {
    if (!parent) parent = m_root.get();
    if (!parent || !Contains(parent)) return false;
    auto it = std::find_if(parent->children.begin(), parent->children.end(),
                           [key](const auto& child) { return child->key == key; });
    if (it == parent->children.end()) return false;
    UITreeNode* node = it->get();
    // The descendants go with the node whatever the flag says: kept, they
    // would have no owner and their rows would point at freed nodes.
    (void)keepSubtree;
    // The order matters: first the descendants, then the node's own pointers and buttons, and last
    // the erase, which frees it. `node` must not be used after that.
    DeleteSubtree(node);
    ForgetPointersInto(node);
    DropButtons(node);
    parent->children.erase(it);
    // A parent left without children has nothing to expand, so its icons go; MakeIcons brings them
    // back with the next child.
    if (parent->children.empty() && parent != m_root.get()) DropIcons(parent);
    Invalidate();
    return true;
}

bool UITreeView::RemoveNode(UITreeNode* node, bool keepSubtree) {
    // The root has no parent, so it cannot be removed this way.
    if (!node || !node->parent || !Contains(node)) return false;
    return RemoveChild(node->parent, node->key, keepSubtree);
}

// --- Layout and drawing ---

void UITreeView::OnDraw() {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
    // LayOut places only the buttons of rows in view, so all the others must be out of sight
    // beforehand.
    ParkAll();
    m_lineCount = 0;
    if (m_root) {
        int y = 0, line = 0;
        LayOut(m_root.get(), 0, y, line, VisibleLines());
        // Rows outside the view are counted as well, which UpdateScrollBar needs for the range.
        m_lineCount = line;
    }
    UpdateScrollBar();
}

void UITreeView::LayOut(UITreeNode* parent, int x, int& y, int& line, int visible) {
    for (auto& owned : parent->children) {
        UITreeNode* node = owned.get();
        int edge = x + (node->HasIcons() ? node->expandedIcon->m_w + m_gap - 2 : 0);
        const bool shown = line >= m_firstLine && line < m_firstLine + visible;
        ++line;
        bool skipped = false;
        if (shown) {
            if (node->picture >= 0 && node->picture < int(node->pictures.size())) {
                if (CBitmapRes* picture = FindUIPicture(node->pictures[size_t(node->picture)])) {
                    // A picture that would cross the bottom edge leaves the row's label and icons
                    // parked and y where it is.
                    if (y + picture->m_height > m_h) {
                        skipped = true;
                    } else {
                        DrawBitmap(edge, y, picture, true);
                        edge += picture->m_width + m_gap - 2;
                    }
                }
            }
            if (!skipped && node->label) {
                UITVTextButton* label = node->label;
                label->SetSelected(node == m_selNode, kSelectedTextColor);
                // The drop colour replaces the selection colour just set; a highlight of 0 turns
                // this off.
                if (m_mouseInside && m_dragNode && m_dropHighlight != 0 && node == m_dropTarget)
                    label->SetSelected(true, uint32_t(m_dropHighlight));
                label->Move(edge, y + 2);
                // A view 200 wide with edge 30 and a bar of 13 leaves 155 pixels. m_vertBarOn is
                // still that of the last update, since OnDraw refreshes the bar after the layout.
                const int room = m_w - edge - 2 - (m_vertBarOn ? m_vertBar->m_w : 0);
                label->LimitWidth(room, label->m_h);
                // During a rename the field takes the label's place and size, and the label is
                // parked so that the two do not overlap.
                if (node == m_editNode && m_editCtrl) {
                    m_editCtrl->Resize(std::max(1, label->m_w), std::max(1, label->m_h));
                    m_editCtrl->Move(edge, y + 2);
                    label->Move(kParked, kParked);
                }
                m_lineHeight = std::max(m_lineHeight, label->m_h + m_gap);
            }
        }
        if (skipped) continue;
        // Kept because y moves on to the next row before the icons of this one are placed.
        const int rowY = y;
        if (shown) y += m_lineHeight;
        // A row without icons ends here; AddNode and MoveDraggedNode give them to a node that
        // gains a child.
        if (!node->HasIcons()) continue;
        if (!node->expanded) {
            if (shown) node->collapsedIcon->Move(x, rowY + 4);
            continue;
        }
        if (shown) node->expandedIcon->Move(x, rowY + 4);
        // Goes on even when this row is above the view, since its children may be in it.
        if (!node->children.empty()) LayOut(node, x + node->expandedIcon->m_w + m_gap - 2, y, line, visible);
    }
}

void UITreeView::UpdateScrollBar() {
    if (!m_vertBar) return;
    const int visible = VisibleLines();
    // With 10 visible, 12 lines give 2 extra and the bar is used; exactly 10 lines give 0 and it
    // is not.
    const int extra = m_lineCount - visible;
    const bool inUse = extra >= 0 && m_lineCount != visible;
    m_vertBarOn = inUse ? 1 : 0;
    // When everything fits, the view goes back to the top; the next draw counts the lines again.
    if (!inUse) m_firstLine = m_lineCount = 0;
    m_vertBar->SetRange(inUse ? extra : 0, visible, m_lineCount);
    m_vertBar->SetPos(std::min(m_vertBar->GetPos(), m_vertBar->m_maxPos));
    m_vertBar->Invalidate();
}

// --- Scrolling ---

int UITreeView::Scroll(int message, int amount) {
    ParkAll();
    const int visible = VisibleLines();
    const int old = m_firstLine;
    int first = old;
    if (message == UIScrollBar::kMsgLineV) first += amount;
    if (message == UIScrollBar::kMsgPageUpV) first = first - visible + 1;
    if (message == UIScrollBar::kMsgPageDownV) first = first + visible - 1;
    // Never past the last page, and never above the first line.
    first = std::max(0, std::min(first, m_lineCount - visible));
    m_firstLine = first;
    if (m_vertBar) {
        m_vertBar->SetPos(first);
        m_vertBar->Invalidate();
    }
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    // The distance really moved, which is less than asked for at either end of the list.
    return first - old;
}

void UITreeView::OnWheel(int delta) {
    // A negative delta moves three lines down; without a bar in use the wheel does nothing.
    if (m_vertBarOn) Scroll(UIScrollBar::kMsgLineV, delta < 0 ? 3 : -3);
}

// --- Mouse ---

void UITreeView::OnLBtnDown(int x, int y) {
    // Handed on in the parent's coordinates.
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

// Stays set until a left button release reaches the view; LayOut shows the drop highlight only
// while it is set.
void UITreeView::OnMouseMove(int, int) { m_mouseInside = true; }

void UITreeView::OnLBtnUp(int x, int y) {
    // Only a release inside the view clears the selection, but any release that arrives here ends
    // a drag without a drop.
    if (x >= 0 && x < m_w && y >= 0 && y < m_h) m_selNode = nullptr;
    m_dragNode = m_dropTarget = nullptr;
    m_mouseInside = false;
    Invalidate();
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}

// --- Messages ---

void UITreeView::TellRow(int message, intptr_t node, UIWindow* sender, intptr_t x) {
    if (!m_parent) return;
    // The place is given in view coordinates, at half the sender's height: a button at y 40 and 12
    // high reports 46. Without a sender only x counts.
    const int rowX = sender ? sender->m_x : 0, rowY = sender ? sender->m_y + sender->m_h / 2 : 0;
    m_parent->SendMsg(this, message, node, rowX + x, rowY);
}

void UITreeView::MoveDraggedNode() {
    // Relies on the checks in Drop: both nodes are in the tree, and the target is not inside the
    // dragged subtree.
    UITreeNode* node = m_dragNode;
    UITreeNode* target = m_dropTarget;
    UITreeNode* oldParent = node->parent;
    auto it = std::find_if(oldParent->children.begin(), oldParent->children.end(),
                           [node](const auto& child) { return child.get() == node; });
    if (it == oldParent->children.end()) return;
    // Ownership is taken out before the erase, which would otherwise free the node.
    std::unique_ptr<UITreeNode> owned = std::move(*it);
    oldParent->children.erase(it);
    if (oldParent->children.empty() && oldParent != m_root.get()) DropIcons(oldParent);
    if (target != m_root.get()) MakeIcons(target);
    node->parent = target;
    target->children.push_back(std::move(owned));
    // The parent hears of the move after the tree has changed; the root is reported as null on
    // either side.
    if (m_parent)
        m_parent->SendMsg(this, kMsgDrop, reinterpret_cast<intptr_t>(node),
                          reinterpret_cast<intptr_t>(target == m_root.get() ? nullptr : target),
                          reinterpret_cast<intptr_t>(oldParent == m_root.get() ? nullptr : oldParent));
    ParkAll();
}

intptr_t UITreeView::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    switch (message) {
    case UIScrollBar::kMsgLineV:
    case UIScrollBar::kMsgPageUpV:
    case UIScrollBar::kMsgPageDownV: return Scroll(message, int(a));
    case kMsgLineUp:
    case kMsgLineDown:
        if (m_vertBarOn) return Scroll(UIScrollBar::kMsgLineV, message == kMsgLineUp ? -1 : 1);
        return 0;
    case kMsgDoubleClick: {
        m_selNode = NodeOf(a);
        if (m_selNode) TellRow(kMsgDoubleClick, a, sender, b);
        return 0;
    }
    case kMsgClick:
    case kMsgRightClick:
    case kMsgIconClick: {
        // A press may have started a drag; the click ends it before anything else happens.
        m_dragNode = m_dropTarget = nullptr;
        UITreeNode* node = NodeOf(a);
        m_selNode = node;
        if (!node) return 0;
        if (message == kMsgRightClick) {
            TellRow(kMsgRightClick, a, sender, b);
            return 0;
        }
        if (!node->children.empty() && node->HasIcons()) {
            ParkAll();
            node->expanded = node->expanded ? 0 : 1;
            UITVBitmapButton* icon = node->expanded ? node->expandedIcon : node->collapsedIcon;
            if (sender) icon->Move(sender->m_x, sender->m_y - (message == kMsgClick ? 6 : 0));
            Invalidate();
        }
        // The parent is told of a kMsgClick whether or not the node was toggled; kMsgIconClick
        // stays inside the view.
        if (message == kMsgClick) TellRow(kMsgClick, a, sender, b);
        return 0;
    }
    case kMsgPress: {
        UITreeNode* node = NodeOf(a);
        // A node that is not draggable is still selected by the press.
        m_dragNode = m_selNode = node;
        if (node && !node->draggable) m_dragNode = nullptr;
        return 0;
    }
    case kMsgHover: {
        if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(0);
        UITreeNode* node = NodeOf(a);
        if (m_dragNode && node && node != m_dragNode) {
            // Over a folder the drop goes into it, over any other node beside it, into its parent.
            // The target is opened so that its rows show.
            m_dropTarget = node->folder ? node : node->parent;
            if (m_dropTarget) m_dropTarget->expanded = 1;
            Invalidate();
        }
        return 0;
    }
    case kMsgDrop: Drop(); return 0;
    case kMsgRename: Rename(a, b, c); return 0;
    case kMsgEnter:
        // Enter in the rename field ends the rename as the owner decides.
        if (sender && sender == m_editCtrl && m_editNode)
            SendMsg(this, kMsgRename, reinterpret_cast<intptr_t>(m_editNode), 1);
        return 0;
    default: break;
    }
    return 0;
}

// The dragged node dropped on the drop target.
void UITreeView::Drop() {
    // Both pointers are looked up before they are followed. If either is missing, only the target
    // is cleared.
    if (!m_dragNode || !m_dropTarget || !Contains(m_dragNode) || !Contains(m_dropTarget)) {
        m_dropTarget = nullptr;
        return;
    }
    // Dropped where it is already, or on its own parent: the drag goes on.
    if (m_dropTarget == m_dragNode->parent || m_dropTarget->parent == m_dragNode) return;
    // A node never goes into its own subtree: it would be cut off the tree.
    if (!IsInSubtree(m_dropTarget, m_dragNode)) {
        if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(2);
        MoveDraggedNode();
    }
    // Reached also when the move was refused, so that drop ends the drag too.
    m_selNode = m_dragNode = m_dropTarget = nullptr;
    Invalidate();
}

// b = 0 starts renaming node a (at most c bytes); 1 (Enter) asks the owner;
// any other ends it, taking the field's text when c is not 0.
void UITreeView::Rename(intptr_t a, intptr_t b, intptr_t c) {
    if (b == 0) {
        UITreeNode* node = NodeOf(a);
        if (!node || !m_editCtrl) return;
        m_editNode = node;
        // The byte limit is kept between 1 and kMaxName, so c = 0 still allows one byte.
        m_editCtrl->SetMaxLength(int(std::clamp<intptr_t>(c, 1, UITreeNode::kMaxName)));
        m_editCtrl->SetText(node->name.c_str());
        if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_editCtrl);
    } else if (b == 1) {
        if (m_editCtrl && m_editCtrl->IsFocused() && m_parent) {
            const std::string text = m_editCtrl->GetText();
            // The text lives only during this call, so the parent must copy it. The length
            // includes the closing zero: "abc" is sent as 4.
            m_parent->SendMsg(this, kMsgRename, reinterpret_cast<intptr_t>(text.c_str()),
                              intptr_t(text.size()) + 1);
        }
    } else if (m_editCtrl) {
        // Read before the field is parked, as the label takes over this place below.
        const int fieldX = m_editCtrl->m_x, fieldY = m_editCtrl->m_y;
        m_editCtrl->Move(kParked, kParked);
        // The node may have been removed during the rename; then the field is just put away.
        if (m_editNode && Contains(m_editNode)) {
            if (c != 0) {
                m_editNode->SetName(m_editCtrl->GetText());
                // Takes the node's name and not the field's text, so the label shows what SetName
                // stored.
                if (m_editNode->label) m_editNode->label->SetText(m_editNode->name.c_str());
            }
            if (m_editNode->label) m_editNode->label->Move(fieldX, fieldY);
        }
        m_editNode = nullptr;
    }
}
