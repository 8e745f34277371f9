#pragma once
// Stands in for the window-snapping manager until the UI toolkit builds
// snapping: the list of snapped windows, empty at start.
#include <vector>

class UIWindow;

class CSnapMgr {
public:
    const std::vector<UIWindow*>& SnappedWindows() const { return m_snapped; }

private:
    std::vector<UIWindow*> m_snapped;
};
