#pragma once
// The route finder: the graph half (the maps, objects, links and scrolls of
// the navigation tables, navi_tables.h) and the request half: requests turn
// into a goal, the route search finds the chain of links with the fewest
// links (then the shortest walk) from the player's map to the goal's, the
// guidance leads along it with arrows on the ground, and the goal search
// finds goals by name, level range or reference. One object serves the
// whole program; everything runs on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/route_finder.h"
#include "navigation/navi_search.h"
#include "navigation/navi_tables.h"
#include "world/path/path_finder.h"
#include "world/path/path_info.h"

struct C3dMatrix;
class C3dAttr;
class CTexture;
class CSprRes;
class CActRes;

// One entry of the breadth-first route search.
struct NAVI_SEARCH_NODE {
    int32_t parent = -1;
    CNavi_Link* link = nullptr;
    int32_t total = 0;
};

// An open world map, whose marks follow the route finder's results, shown
// goal and route.
class INaviWorldMap {
public:
    virtual ~INaviWorldMap() = default;
    virtual void SyncTargetMap() = 0;
    virtual void SyncSearchMarks() = 0;
    virtual void SyncRouteMarks() = 0;
};

class CNavi final : public CNaviTables, public game::IRouteFinder {
public:
    // Result codes of the route operations.
    enum Code : int {
        kArrived = 0, kStarted = 1, kMonsterMapHere = 2, kMapHere = 3, kUseItem = 4, kGoToStep = 5,
        kOnGoalMap = 6, kOnNpcMap = 7, kOnMonsterMap = 8, kFollowArrows = 9, kSameGoal = 10, kGoalHere = 11,
        kUnclearGoal = -100, kMapsDiffer = -99, kNoStart = -98, kNoGoal = -97, kNoRoute = -96,
        kNoPlayer = -95, kNoInformation = -94, kUnsupportedMap = -93, kChooseGoal = -92,
    };
    static constexpr int kNoCost = 50000;
    static constexpr int kMaxSearchLevel = 100;
    static constexpr int kShowResultList = 153;
    static constexpr int kPictureSize = 126;
    static constexpr uint32_t kChatColour = 0x62B0FF;  // red 255, green 176, blue 98
    // "유저인터페이스\navigation_interface\Navi_grid_" in the data's code page.
    static constexpr char kGridPrefix[] =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface\\Navi_grid_";

    CNavi();
    ~CNavi() override;

    void ClearSearchState() override;

    // --- Requests and the route search ---
    bool NavigateTo(NAVI_REQUEST request) override;
    int ComputeRoute(int32_t x, int32_t y);
    int ConfirmShownGoal();
    void ShowRouteMessage(int code, int mode);
    bool IsAtGoal(int32_t x, int32_t y);
    int CheckSameMap(int32_t x, int32_t y);
    bool BuildGoalPasses(int32_t x, int32_t y);
    bool BuildStartPasses();
    int SearchRoute(std::vector<CNavi_Link*>& route, bool noGoalDistance, bool zelk, bool scroll, bool plane,
                    int transportKind);
    // The player's map: the current map's name, else its resolved alias.
    CNavi_Map* FindPlayerMap();
    // A name of the tables, else its resolved alias.
    CNavi_Map* FindMapOrAlias(const std::string& name);

    // --- Guidance ---
    int StartGuidance();
    bool LocateOnRoute(CNavi_Map* map, int32_t px, int32_t py);
    bool FindWalkPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, bool withMapPoints);
    void DrawGroundPath(const C3dMatrix& view);
    void OnPlayerMoved(int32_t x, int32_t y);
    void FinishGuidance();
    void ResumeGuidance() override;
    bool BindWorld();
    void ResetRoute(bool clearResults) override;
    bool SetGuideState(int state);
    void ShowRouteStep(int i);
    NAVI_SEARCH_RESULT GetRouteStepTarget(int i) const;
    struct Fit {
        double scale = 0;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
    };
    static Fit FitMapToSquare(int32_t w, int32_t h, int32_t size);
    // The pixel of a cell on a size x size picture of the map; (-1, -1)
    // without a map.
    static std::array<int32_t, 2> CellToPicture(const CNavi_Map* map, int32_t x, int32_t y, int32_t size);
    int RouteLength() const { return int(m_route.size()); }
    CNavi_Link* GetRouteLink(int i) const;
    int GetRouteCost() const { return m_routeCost; }
    int GetStep() const { return m_step; }
    bool IsFinalLeg() const { return m_finalLeg != 0; }
    int GetGuideState() const { return m_guideState; }
    // The route finder's side of the game mode's hooks.
    void DrawRoute(const C3dMatrix& view) override { DrawGroundPath(view); }

    // --- Goal search and goal view ---
    bool Search(const std::string& text, int scope, int quiet);
    bool RunSearch();
    bool SearchObjects(const std::string& text, int scope, NaviResults& results) const;
    static int ClassifyQuery(std::vector<std::string>& words);
    bool ShowResult(int i);
    NAVI_SEARCH_RESULT GetResult(int i) const;
    int ResultCount() const { return int(m_results.size()); }
    void ClearResults() { m_results.clear(); }
    std::string GetResultMapName(int i, int& weight) const;
    bool AddUserPoint(const std::vector<std::string>& words);
    std::vector<uint8_t> SaveResults() const;
    bool LoadResults(const uint8_t* bytes, size_t size) override;
    bool PrepareTargetView();
    bool BuildTargetLabels(const NAVI_SEARCH_RESULT& record, int x0, int y0, int size);
    int AddWrappedLabel(int kind, int x, int y, const std::string& text);
    bool GetTargetText(std::string& out, size_t length) const;
    static CNavi_Map* ResultMap(const NAVI_SEARCH_RESULT& result);
    // The name of the shown goal's map, or empty.
    std::string GetShownMapName() const;
    // The name of the goal map of the route, or empty.
    std::string GetGoalMapName() const;
    // The world map while it is open (it sets and clears itself).
    INaviWorldMap* m_worldMap = nullptr;

    // --- Replay: the guidance state a recording starts with, the
    // references that find goals, objects and links again, the request
    // record ---
    std::vector<uint8_t> GetSnapshotData() const override;
    // Closes the navigation window and forgets the route, then restores
    // from the list; guidance is resumed once the list closes. The offset
    // reading stopped at, or -1 for a list that is empty or does not open.
    int ApplySnapshot(const uint8_t* data, size_t size) override;
    static void WriteObjectRef(std::vector<uint8_t>& out, const CNavi_Object& object);
    static void WriteLinkRef(std::vector<uint8_t>& out, const CNavi_Link& link);
    static void WriteGoalRef(std::vector<uint8_t>& out, const NAVI_SEARCH_RESULT& goal);
    // Null when the reference's map or object is not in the tables; `used`
    // gets the bytes the reference took.
    CNavi_Object* ReadObjectRef(const uint8_t* data, size_t size, size_t* used = nullptr) const;
    CNavi_Link* ReadLinkRef(const uint8_t* data, size_t size) const;
    // The empty goal for a map not in the tables; the cell and text of a
    // saved goal are not kept.
    NAVI_SEARCH_RESULT ReadGoalRef(const uint8_t* data, size_t size) const;
    // Writes the request record while the recorder records: its length, or
    // 0 when not recording or the map name does not fit (logged once).
    int RecordRequest(const NAVI_REQUEST& request);

    // --- State ---
    NAVI_SEARCH_RESULT m_target;
    NAVI_SEARCH_RESULT m_shown;
    std::string m_targetText;
    uint8_t m_quiet = 0;
    uint8_t m_docked = 0;
    uint8_t m_useZelk = 0, m_useScroll = 0, m_usePlane = 0;
    int m_transportKind = 0;
    CNavi_Map* m_goalMap = nullptr;
    int32_t m_goalX = -1, m_goalY = -1;
    int m_bestCost = kNoCost;
    std::vector<NAVI_SEARCH_NODE> m_frontier;
    std::vector<NAVI_PASS> m_startPasses;
    std::vector<NAVI_PASS> m_goalPasses;
    std::vector<CNavi_Link*> m_route;
    int m_routeCost = 0;
    int m_listPage = 0;
    std::array<int32_t, 2> m_reservedInts{-1, -1};  // kept in the snapshot only

    int m_step = -1;
    CPathInfo m_path;
    uint8_t m_showPath = 0;
    uint8_t m_finalLeg = 0;
    int m_guideState = 0;
    std::array<std::string, 8> m_gridTextures;
    bool m_ground = false;  // the current world's ground takes overlays
    CPathFinder m_pathFinder;
    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> m_minimapPath;

    NaviResults m_results;
    int m_searchScope = 0;
    int m_pictureMode = 0;
    CTexture* m_picture = nullptr;
    int32_t m_markerX = -1, m_markerY = -1;
    CSprRes* m_actorSpr = nullptr;
    CActRes* m_actorAct = nullptr;
    std::vector<NAVI_LABEL> m_labels;

private:
    // Points the path finder at the current world's grid.
    void PointAtWorld();
    void ClearPicture();
    void RefreshOrOpenWindow();
    void ChatLine(const std::string& text);
    void RestoreGoalPoint(const uint8_t* data, size_t size);
    bool m_longNameLogged = false;
    // Kind 0 goals: the goal map's grid, kept while the goal passes are built.
    std::unique_ptr<C3dAttr> m_goalGrid;
};

// The one route finder.
extern CNavi g_navi;
