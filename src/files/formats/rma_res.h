#pragma once
// Model-action texts ("rma" files in "model\"): which animation of which
// animated model ("rsx") a numbered action of a 3D-model character plays,
// and a few display settings. One directive per line:
//   #rsxname name            a model; later actions belong to it
//   #action n a b c [more]   action n: third a, first b, second c, extras
//   #interiorzoom f, #interioroffsetx i, #interioroffsety i,
//   #interiorframes i j, #shadowzoom f
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/res.h"

class CTokenizer;

class CRmaRes : public CRes {
public:
    // Action numbers above this are refused (the list would grow without end).
    static constexpr int32_t kMaxAction = 4095;

    struct Action {
        int32_t first = -1;
        int32_t second = -1;
        int32_t third = 4;
        std::vector<int32_t> extra;
    };

    CRes* Clone() override { return new CRmaRes; }
    // Always succeeds: a missing file reads as empty.
    bool Load(const char* path) override;
    // Empties the actions, their model indices and the model names.
    void Reset() override;

    // Applies every line of `text`; a line longer than 1,023 characters ends
    // the reading.
    void ReadText(const std::string& text);

    std::vector<Action> m_actions;
    std::vector<int32_t> m_modelIndices;  // per action
    std::vector<std::string> m_modelNames;
    float m_interiorZoom = 1.0f;
    float m_shadowZoom = 1.0f;
    int32_t m_interiorOffsetX = 0;
    int32_t m_interiorOffsetY = 0;
    int32_t m_interiorFrames[2] = {0, 0};

private:
    void Apply(const CTokenizer& words);
    void DefineAction(const CTokenizer& words);
    int32_t m_currentModel = -1;
};
