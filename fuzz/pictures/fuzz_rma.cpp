// Model-action reader on arbitrary text: every action has its model index
// (a model read, or 0 for actions only made room for), and no action number
// beyond the limit grows the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_error.h"
#include "files/formats/rma_res.h"

namespace {
void Quiet(const std::string&) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler(Quiet);
    CRmaRes rma;
    rma.ReadText(std::string(reinterpret_cast<const char*>(data), size));
    if (rma.m_actions.size() != rma.m_modelIndices.size()) __builtin_trap();
    if (rma.m_actions.size() > size_t(CRmaRes::kMaxAction) + 1) __builtin_trap();
    for (int32_t model : rma.m_modelIndices)
        if (model < -1 || (model > 0 && model >= int32_t(rma.m_modelNames.size()))) __builtin_trap();
    return 0;
}
