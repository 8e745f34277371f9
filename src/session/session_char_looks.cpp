// The helpers of the character windows: plain-ASCII names, map display
// names, headgear motions kept in step with the head, headgear resources
// named by a word, and whether a job can be drawn at all.
#include <algorithm>
#include <cmath>

#include "data/tables/ui_resource_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "session/map_table_key.h"
#include "session/session.h"
#include "text/msg_str.h"

namespace {

constexpr int kUnknownMapMsg = 187;
constexpr int kActFile = 0, kSprFile = 1;
constexpr double kMsPerTick = 24.0;
constexpr int kDefaultDelay = 4;


template <class Res>
Res* LoadNamed(const std::string& name) {
    CResMgr* resources = GetResMgr();
    if (name.empty() || !resources || !resources->Exists(name.c_str())) return nullptr;
    return dynamic_cast<Res*>(resources->Get(name.c_str()));
}

} // namespace

bool CSession::IsAsciiText(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

std::string CSession::GetMapDisplayName(const std::string& mapFile) const {
    const std::string key = MapTableKey(mapFile);
    const auto found = std::lower_bound(m_mapNameTable.begin(), m_mapNameTable.end(), key,
                                        [](const TEXT_TABLE_ROW& row, const std::string& k) { return row.m_key < k; });
    if (found != m_mapNameTable.end() && found->m_key == key) return found->m_words[0];
    const char* unknown = MsgStr(kUnknownMapMsg);
    return unknown ? unknown : "";
}

const CActMotion* CSession::GetOverlayMotion(const CActRes* base, const CActRes* overlay, int action, int baseMotion,
                                             uint32_t start, int* motionOut) const {
    if (!base || !overlay) return nullptr;
    const int n = base->GetMotionCount(action), m = overlay->GetMotionCount(action);
    if (n <= 0 || m <= 0 || m <= n || m % n != 0) return nullptr;
    const int runLength = m / n;
    const std::vector<float>& intervals = overlay->GetIntervals();
    int delay = action >= 0 && size_t(action) < intervals.size() ? int(intervals[size_t(action)])
                                                                   : int(CActRes::kDefaultInterval);
    if (delay == 0) delay = kDefaultDelay;
    const double ticks = double(uint32_t(NowTick() - start)) / kMsPerTick;
    const int motion = int(std::floor(ticks / delay)) % runLength + baseMotion * runLength;
    if (motionOut) *motionOut = motion;
    return &overlay->GetMotion(action, motion);
}

CActRes* CSession::GetAccessoryActRes(int sex, const std::string& word) const {
    const CUIResourceMgr* names = CUIResourceMgr::GetInstance();
    return names ? LoadNamed<CActRes>(names->GetAccessoryNameByWord(kActFile, sex, word)) : nullptr;
}

CSprRes* CSession::GetAccessorySprRes(int sex, const std::string& word) const {
    const CUIResourceMgr* names = CUIResourceMgr::GetInstance();
    return names ? LoadNamed<CSprRes>(names->GetAccessoryNameByWord(kSprFile, sex, word)) : nullptr;
}

bool CSession::IsJobLookMissing(int job, int sex) const {
    const std::string body = GetBodySprName(job, sex);
    if (body.empty()) return true;
    CResMgr* resources = GetResMgr();
    return resources && !resources->Exists(body.c_str());
}
