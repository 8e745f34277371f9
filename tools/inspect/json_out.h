#pragma once
// Where a JSON result goes: printed when no folder is given, else written
// into the folder as <stem>.json with a one-line summary printed.
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace inspect {

// Returns the exit code: 0, or 1 when the file cannot be written. Texts
// that are not UTF-8 (names are bytes of the file) are replaced, not refused.
int EmitJson(const std::string& input, const nlohmann::json& json, const std::string& summary,
             const std::string& outDir, std::ostream& out, std::ostream& err);

} // namespace inspect
