#pragma once
// The client's long-lived objects, built in one fixed order before start-up
// runs (after the desktop exists) and let go of in the reverse order after
// it. Objects that are process-wide globals of their subsystems are only
// brought to their starting state here and get their exit step; the rest
// are members of this object.
#include "files/file.h"
#include "game/active_status_list.h"
#include "text/tip_list.h"
#include "world/path/path_finder.h"
#include "world/pick/actor_pick_node.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Markup tags of the text viewer's marked spans, and the built-in skin's name.
namespace markup {
inline constexpr std::string_view kUrlOpen = "<URL>", kUrlClose = "</URL>";
inline constexpr std::string_view kNaviOpen = "<NAVI>", kNaviClose = "</NAVI>";
inline constexpr std::string_view kInfoOpen = "<INFO>", kInfoClose = "</INFO>";
inline constexpr std::string_view kItemLinkOpen = "<ITEMLINK>", kItemLinkClose = "</ITEMLINK>";
} // namespace markup

// Told of every row as it is built and as it goes (tests record the order).
class IStaticObjectHook {
public:
    virtual ~IStaticObjectHook() = default;
    virtual void OnBuilt(int row, std::string_view name) = 0;
    virtual void OnDestroyed(int row, std::string_view name) = 0;
};

class CStaticObjects {
public:
    // Builds every row, then makes the item description manager (the
    // session's first start-up call). `tipFiles` serves the tip-of-the-day
    // list; `hook` may be null.
    CStaticObjects(ITipFiles& tipFiles, IStaticObjectHook* hook);
    ~CStaticObjects();
    // The objects of the running client; null outside their lifetime.
    static CStaticObjects* Instance();
    CStaticObjects(const CStaticObjects&) = delete;
    CStaticObjects& operator=(const CStaticObjects&) = delete;

    CTipList& TipOfTheDay() { return *m_tipOfTheDay; }
    CActiveStatusList& ActiveStatuses() { return *m_activeStatuses; }
    CActorPickNode& PickRoot() { return *m_pickRoot; }
    CPathFinder& PathFinder() { return *m_pathFinder; }
    CFile& AdminChatLog() { return *m_adminChatLog; }

private:
    struct Row {
        int number;
        std::string_view name;
        std::function<void()> build;
        std::function<void()> exit;  // may be empty: nothing to do
    };
    std::vector<Row> Rows();

    ITipFiles& m_tipFiles;
    IStaticObjectHook* m_hook;
    std::vector<Row> m_rows;
    size_t m_built = 0;

    std::optional<CActiveStatusList> m_activeStatuses;
    std::optional<CActorPickNode> m_pickRoot;
    std::optional<CTipList> m_tipOfTheDay;
    std::optional<CPathFinder> m_pathFinder;
    std::optional<CFile> m_adminChatLog;
};
