#pragma once
// JSON output of qv-inspect: printed when no folder is given, else written
// to DIR/<stem>.json with a one-line summary.
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace inspect {

// Returns the exit code (1 when the file cannot be written). Text that is
// not UTF-8 is replaced rather than refused.
int EmitJson(const std::string& input, const nlohmann::json& doc, const std::string& outDir,
             const std::string& summary, std::ostream& out, std::ostream& err);

} // namespace inspect
