#pragma once
// A scrollable tree of named rows. Each row is a text button; a row with
// children has an expand and a collapse icon before it. Rows can be
// selected, expanded, dragged into folders and renamed in place. Nodes are
// owned by their parent's child list (the root by the tree); their buttons
// are children of the tree and are parked off the surface while hidden.
//
// To its parent (sender = the tree): 97 double click, 98 click, 99 right
// click (a = node, b and c = the row's point), 109 a node was moved (a =
// node, b = new parent or null for the root, c = old parent), 110 rename
// asked (a = the new text, b = its length + 1).
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIEditCtrl2;
class UIScrollBar;
class UITVBitmapButton;
class UITVTextButton;

struct UITreeNode {
    static constexpr size_t kMaxName = 349;  // bytes before the terminating zero

    int32_t key = 0;
    int32_t expanded = 0;
    int32_t picture = -1;  // index into `pictures`, -1 none
    std::string name;      // at most kMaxName bytes
    bool draggable = false;
    bool folder = false;
    int32_t kind = 0;
    UITreeNode* parent = nullptr;
    UITVBitmapButton* collapsedIcon = nullptr;
    UITVBitmapButton* expandedIcon = nullptr;
    UITVTextButton* label = nullptr;
    std::list<std::unique_ptr<UITreeNode>> children;
    std::vector<std::string> pictures;

    bool HasIcons() const { return collapsedIcon != nullptr; }
    void SetName(const std::string& text) { name = text.substr(0, kMaxName); }
};

class UITreeView : public UIWindow {
public:
    static constexpr int kMsgDoubleClick = 97, kMsgClick = 98, kMsgRightClick = 99, kMsgIconClick = 100,
                         kMsgPress = 107, kMsgHover = 108, kMsgDrop = 109, kMsgRename = 110;
    static constexpr int kMsgLineUp = 18, kMsgLineDown = 19;
    static constexpr int kBarWidth = 10;
    static constexpr int kParked = -100;
    static constexpr uint32_t kSelectedTextColor = 0xFFC80000;  // RGB(0, 0, 200)

    UITreeView();
    ~UITreeView() override;

    // Sizes the tree, makes its bar and rename field and an empty root.
    void Init(int cx, int cy);
    // Discards every node and starts again from an empty root.
    void ResetTree();
    // Adds a node under its parent (the root when none): refused (null)
    // when the parent holds a child of the same key and kind already.
    UITreeNode* AddNode(std::unique_ptr<UITreeNode> node, bool atFront);
    UITreeNode* FindChild(UITreeNode* parent, int32_t key, int32_t kind) const;
    // Removes the first child with the key (of the root when `parent` is
    // null) with its whole subtree and every row of them, whatever
    // `keepSubtree` says: a kept subtree would have no owner left. True
    // when a child was found.
    bool RemoveChild(UITreeNode* parent, int32_t key, bool keepSubtree);
    bool RemoveNode(UITreeNode* node, bool keepSubtree);
    void DeleteSubtree(UITreeNode* node);
    UITreeNode* Root() const { return m_root.get(); }
    // True when the node is in this tree (the root included).
    bool Contains(const UITreeNode* node) const;

    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    virtual void UpdateScrollBar();

    UIScrollBar* m_vertBar = nullptr;
    int32_t m_vertBarOn = 0;
    std::unique_ptr<UITreeNode> m_root;
    UITreeNode* m_selNode = nullptr;
    UITreeNode* m_dragNode = nullptr;
    UITreeNode* m_dropTarget = nullptr;
    UITreeNode* m_editNode = nullptr;
    UIEditCtrl2* m_editCtrl = nullptr;
    int32_t m_gap = 5;
    int32_t m_lineHeight = 20;
    int32_t m_lineCount = 0;
    int32_t m_firstLine = 0;
    bool m_mouseInside = false;
    int32_t m_dropHighlight = 0;

private:
    static std::unique_ptr<UITreeNode> NewRoot();
    void MakeIcons(UITreeNode* node);
    void MakeLabel(UITreeNode* node);
    void DropIcons(UITreeNode* node);
    void DropButtons(UITreeNode* node);
    void ForgetPointersInto(const UITreeNode* node);
    void ParkAll();
    void LayOut(UITreeNode* parent, int x, int& y, int& line, int visible);
    int Scroll(int message, int amount);
    // Message to the parent about a row: b = the row's x + `x`, c = its middle.
    void TellRow(int message, intptr_t node, UIWindow* sender, intptr_t x);
    UITreeNode* NodeOf(intptr_t value) const;
    void MoveDraggedNode();
    void Drop();
    void Rename(intptr_t a, intptr_t b, intptr_t c);
    int VisibleLines() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }
};
