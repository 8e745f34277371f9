#pragma once
// JSON output of qv-inspect: printed when there is no output folder, else
// written as <stem>.json into it with a one-line summary printed.
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace inspect {

// Texts that are not UTF-8 (names are bytes of the file, in CP949 as the
// data makers wrote them) are decoded from CP949; bytes that still are not
// UTF-8 are replaced, not refused. Returns the exit code: 0, or 1 when the
// file cannot be written.
int WriteJson(const std::string& input, const nlohmann::json& json, const std::string& summary,
              const std::string& outDir, std::ostream& out, std::ostream& err);

} // namespace inspect
