#pragma once
// The message ids the client's sources can show, found by reading src/ as
// text; shared by the tests of the built-in table and of the sample world's
// message file.
//
// The scan reads src/ as text (comments and string literals blanked) and
// follows ids into the lookups of the message table:
// - the lookups are MsgStr, DataMsgStr and the callables that carry the
//   table's lookup under the names in kCallableLookups, plus every function
//   or lambda that hands one of its int parameters on to a lookup (found
//   again and again until no new one appears: Msg, OkBox, ShowBox, ...);
// - an argument gives ids through its integer literals (not those compared,
//   used as an index or as the right operand of - * / %, so the base of
//   "1711 + job" counts and the offset does not), its named constants (k...,
//   looked up in the same file, then the same folder, then everywhere), the
//   elements of a constant array it indexes, the column of a table of rows
//   it reads through a field named for a text (row.message, row->onText)
//   or through a structured binding, the "return" values of an int function
//   it calls, the values assigned to a local variable it names, and the
//   braced lists and counted loops of the container a range-for variable
//   runs over. The arguments of a call inside the argument count as well,
//   so a table of codes and ids handed to a helper gives its codes too
//   (a few low ids more than needed).
// The text tables in kTablesWithMessageFields name ids as "@N" fields.
// Limits: ids that arrive at run time (packets, data scripts) cannot be
// seen; a run of ids computed by arithmetic or a loop outside a range-for
// source, and ids kept in a field of general use, are given by hand in
// kHandIds. An id that is only reached under another service type, which
// reads its texts from msgStringTable.txt, still counts: the scan cannot
// tell service branches apart (runs computed only there, such as the job
// names of service types 5, 6 and 12, are left out).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace msgscan {

namespace fs = std::filesystem;

// Callables that hold the table's lookup (a function pointer or a
// std::function handed in by the caller) under these names.
const char* const kCallableLookups[] = {"msg", "messageText", "m_chatMessageText"};

// Text tables built into the client whose fields "@N" stand for the text
// of message N.
const char* const kTablesWithMessageFields[] = {"src/session/chat_command_rows.txt"};

// Runs of ids the code reaches by arithmetic or a loop the scan does not
// follow, or keeps in a field of general use: the file, the number the
// run is computed from there (it must still appear in the file, so a stale
// row shows), the first and the last id.
struct HandIds {
    const char* file;
    int anchor, first, last;
};
const HandIds kHandIds[] = {
    {"src/login/account_packets.cpp", 703, 703, 709},            // refusal codes 9..15
    {"src/data/tables/party_booking_mgr.cpp", 1711, 1711, 1715},  // wanted jobs 0..4
    {"src/data/tables/party_booking_mgr.cpp", 1624, 1629, 1687},  // wanted jobs 5..63
    {"src/session/chat_line_rules.cpp", 2532, 2532, 2533},        // the invitations' "value"
    {"src/game/packets/skill_fail_packets.cpp", 1396, 1396, 1401},  // failure causes 11..16
    {"src/game/packets/skill_fail_packets.cpp", 1411, 1411, 1417},  // failure causes 17..23
    {"src/game/packets/skill_fail_packets.cpp", 837, 837, 848},     // star-place types 0..11 by kind
};

struct Source {
    std::string path;    // relative to the source folder, with '/'
    std::string folder;  // path of its folder
    std::string code;    // comments and literals blanked, newlines kept
};

inline bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments and string or character literals become blanks ("" stays as two
// quotes so that the code around reads the same); newlines are kept.
inline std::string Blank(const std::string& in) {
    std::string out = in;
    size_t i = 0;
    const size_t n = in.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        if (in.compare(i, 2, "//") == 0) {
            const size_t end = in.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (in.compare(i, 2, "/*") == 0) {
            const size_t end = in.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (in[i] == 'R' && i + 1 < n && in[i + 1] == '"' && (i == 0 || !IsIdent(in[i - 1]))) {
            const size_t open = in.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + in.substr(i + 2, open - i - 2) + "\"";
            const size_t end = in.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 1, stop - 1);
            out[i] = ' ';
            out[i + 1] = '"';
            i = stop;
        } else if (in[i] == '"' || (in[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1])) &&
                                                          i + 1 < n && std::isxdigit(static_cast<unsigned char>(in[i + 1]))))) {
            const char quote = in[i];
            size_t k = i + 1;
            while (k < n && in[k] != quote && in[k] != '\n') k += in[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The position after the bracket that closes the one at `open`, or npos.
inline size_t Close(const std::string& s, size_t open) {
    const char o = s[open];
    const char c = o == '(' ? ')' : o == '[' ? ']' : o == '{' ? '}' : '>';
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == o) ++depth;
        else if (s[i] == c && --depth == 0) return i + 1;
    }
    return std::string::npos;
}

// The parts of `s` between top-level commas, trimmed.
inline std::vector<std::string> SplitTop(const std::string& s) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string cur;
    for (char ch : s) {
        if (ch == '(' || ch == '[' || ch == '{') ++depth;
        if (ch == ')' || ch == ']' || ch == '}') --depth;
        if (ch == ',' && depth == 0) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    for (std::string& p : parts) {
        const size_t a = p.find_first_not_of(" \t\n");
        const size_t b = p.find_last_not_of(" \t\n");
        p = a == std::string::npos ? std::string() : p.substr(a, b - a + 1);
    }
    if (parts.size() == 1 && parts[0].empty()) parts.clear();
    return parts;
}

struct Call {
    size_t at;                       // position of the name
    std::vector<std::string> args;  // top-level arguments
};

// Calls of `name` (not a definition's name after "::" or a longer name).
inline std::vector<Call> CallsOf(const std::string& code, const std::string& name) {
    std::vector<Call> calls;
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        if (at > 0 && IsIdent(code[at - 1])) continue;
        size_t p = at + name.size();
        if (p < code.size() && IsIdent(code[p])) continue;
        while (p < code.size() && code[p] == ' ') ++p;
        if (p >= code.size() || code[p] != '(') continue;
        const size_t end = Close(code, p);
        if (end == std::string::npos) continue;
        calls.push_back({at, SplitTop(code.substr(p + 1, end - p - 2))});
    }
    return calls;
}

inline int LineOf(const std::string& code, size_t at) { return 1 + int(std::count(code.begin(), code.begin() + long(at), '\n')); }

// The identifier of a parameter declaration ("const int id = 0" -> id) and
// whether its type is an integer.
inline std::pair<std::string, bool> Param(const std::string& decl) {
    std::string d = decl.substr(0, decl.find('='));
    while (!d.empty() && !IsIdent(d.back())) d.pop_back();
    size_t b = d.size();
    while (b > 0 && IsIdent(d[b - 1])) --b;
    const std::string type = d.substr(0, b);
    static const std::regex kInt(R"(\b(int|int32_t|int64_t|long|unsigned|size_t|uint32_t|uint16_t)\b)");
    return {d.substr(b), std::regex_search(type, kInt) && type.find('*') == std::string::npos &&
                             type.find('&') == std::string::npos};
}

// Whether `word` stands in `s` as a name of its own; with `passed`, only
// where it is not an operand of a comparison.
inline bool HasToken(const std::string& s, const std::string& word, bool passed = false) {
    for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        const bool left = at == 0 || (!IsIdent(s[at - 1]) && s[at - 1] != '.' && !(at > 1 && s.compare(at - 2, 2, "->") == 0));
        const size_t end = at + word.size();
        const bool right = end >= s.size() || !IsIdent(s[end]);
        if (!left || !right) continue;
        if (passed) {
            size_t b = at, f = end;
            while (b > 0 && s[b - 1] == ' ') --b;
            while (f < s.size() && s[f] == ' ') ++f;
            const char before = b > 0 ? s[b - 1] : 0, after = f < s.size() ? s[f] : 0;
            const bool compared = before == '=' || before == '<' || (before == '>' && !(b > 1 && s[b - 2] == '-')) ||
                                  after == '<' || after == '>' || (after == '=' && f + 1 < s.size() && s[f + 1] == '=') ||
                                  (after == '!' && f + 1 < s.size() && s[f + 1] == '=');
            if (compared) continue;
        }
        return true;
    }
    return false;
}

struct Use {
    std::string file;
    int line;
};

class IdScan {
public:
    explicit IdScan(const std::string& root) {
        for (const auto& entry : fs::recursive_directory_iterator(root + "/src")) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (rel == "src/text/msg_builtin.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            m_sources.push_back({rel, fs::path(rel).parent_path().generic_string(), Blank(text.str())});
        }
        std::sort(m_sources.begin(), m_sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
        CollectConstants();
        FindLookups();
    }

    // Every id with the places that show it.
    std::map<int, std::vector<Use>> ids;
    // Ids filled with arguments: id -> argument kinds ('d' number, 's' text,
    // '?' unknown) of each place that fills it.
    std::map<int, std::vector<std::pair<std::string, Use>>> formats;
    size_t lookupCount() const {
        size_t count = m_lookups.size();
        for (const auto& [src, own] : m_fileLookups) count += own.size();
        return count;
    }
    bool HasSource(const std::string& path) const {
        return std::any_of(m_sources.begin(), m_sources.end(), [&](const Source& s) { return s.path == path; });
    }
    const std::string& Code(const std::string& path) const {
        for (const Source& s : m_sources)
            if (s.path == path) return s.code;
        static const std::string none;
        return none;
    }

    void Scan() {
        for (const Source& src : m_sources) {
            for (const auto& [name, index] : Lookups(src)) {
                for (const Call& call : CallsOf(src.code, name)) {
                    if (call.args.size() <= size_t(index)) continue;
                    std::set<int> found;
                    IdsOf(call.args[size_t(index)], src, 0, found);
                    const Use use{src.path, LineOf(src.code, call.at)};
                    for (int id : found) ids[id].push_back(use);
                    // A lookup of a wrapper's own parameter is checked where the
                    // wrapper is called, not with every value the name takes.
                    const std::string& arg = call.args[size_t(index)];
                    static const std::regex kBareName(R"(\w+)");
                    if (std::regex_match(arg, kBareName) && !std::isdigit(static_cast<unsigned char>(arg[0])) &&
                        Constant(arg, src).empty())
                        continue;
                    NoteFormat(src, call.at, found, use);
                }
            }
        }
    }

private:
    // Constants "kName = 123" (constexpr, enums, const) by name.
    void CollectConstants() {
        for (const Source& src : m_sources) {
            const std::string& c = src.code;
            for (size_t at = c.find('k'); at != std::string::npos; at = c.find('k', at + 1)) {
                if ((at > 0 && IsIdent(c[at - 1])) || at + 1 >= c.size() || !std::isupper(static_cast<unsigned char>(c[at + 1])))
                    continue;
                size_t k = at;
                while (k < c.size() && IsIdent(c[k])) ++k;
                const std::string name = c.substr(at, k - at);
                auto skipBlanks = [&] {
                    while (k < c.size() && std::isspace(static_cast<unsigned char>(c[k]))) ++k;
                };
                skipBlanks();
                if (k >= c.size() || (c[k] != '=' && c[k] != '{') || c.compare(k, 2, "==") == 0) continue;
                ++k;
                skipBlanks();
                const size_t digits = k;
                while (k < c.size() && std::isdigit(static_cast<unsigned char>(c[k]))) ++k;
                if (k == digits || k - digits > 9) continue;
                const int value = std::stoi(c.substr(digits, k - digits));
                skipBlanks();
                if (k < c.size() && (c[k] == ',' || c[k] == ';' || c[k] == '}')) m_constants[name].push_back({&src, value});
            }
        }
    }

    // The lookups: the seeds, then every function or lambda that passes an
    // int parameter on to one, until none is new.
    void FindLookups() {
        m_lookups = {{"MsgStr", 0}, {"DataMsgStr", 0}};
        for (const char* name : kCallableLookups) m_lookups[name] = 0;
        // The definitions with an int parameter, found once.
        struct Definition {
            const Source* src;
            std::string name;
            bool lambda;
            std::vector<std::pair<size_t, std::string>> intParams;  // position, name
            std::string body;
        };
        std::vector<Definition> definitions;
        static const std::regex kTail(R"(^(\s*(const|override|noexcept|mutable|final)\b)*\s*(->\s*[\w:<>]+\s*)?\{)");
        static const std::set<std::string> kKeywords = {"if", "for", "while", "switch", "catch", "return", "sizeof"};
        for (const Source& src : m_sources) {
            const std::string& code = src.code;
            auto consider = [&](const std::string& name, size_t open, bool lambda) {
                if (kKeywords.count(name)) return;
                const size_t close = Close(code, open);
                if (close == std::string::npos) return;
                Definition def{&src, name, lambda, {}, {}};
                const std::vector<std::string> params = SplitTop(code.substr(open + 1, close - open - 2));
                for (size_t i = 0; i < params.size(); ++i) {
                    const auto [param, isInt] = Param(params[i]);
                    if (isInt && !param.empty()) def.intParams.push_back({i, param});
                }
                if (def.intParams.empty()) return;
                std::smatch tail;
                const std::string after = code.substr(close, 120);
                if (!std::regex_search(after, tail, kTail)) return;
                const size_t body = close + size_t(tail.length(0)) - 1;
                const size_t bodyEnd = Close(code, body);
                if (bodyEnd == std::string::npos) return;
                def.body = code.substr(body, bodyEnd - body);
                definitions.push_back(std::move(def));
            };
            // "name(" and "name = [...](".
            for (size_t open = code.find('('); open != std::string::npos; open = code.find('(', open + 1)) {
                size_t k = open;
                while (k > 0 && code[k - 1] == ' ') --k;
                bool lambda = false;
                if (k > 0 && code[k - 1] == ']') {
                    const size_t capture = code.rfind('[', k - 1);
                    if (capture == std::string::npos) continue;
                    k = capture;
                    while (k > 0 && code[k - 1] == ' ') --k;
                    if (k == 0 || code[k - 1] != '=' || (k > 1 && std::strchr("=!<>", code[k - 2]))) continue;
                    --k;
                    while (k > 0 && code[k - 1] == ' ') --k;
                    lambda = true;
                }
                size_t b = k;
                while (b > 0 && IsIdent(code[b - 1])) --b;
                if (b == k || std::isdigit(static_cast<unsigned char>(code[b]))) continue;
                consider(code.substr(b, k - b), open, lambda);
            }
        }
        // A definition that hands a parameter on to a lookup is one; until
        // no new one appears.
        for (bool grew = true; grew;) {
            grew = false;
            for (const Definition& def : definitions) {
                std::map<std::string, int>& into = def.lambda ? m_fileLookups[def.src] : m_lookups;
                if (m_lookups.count(def.name) || into.count(def.name)) continue;
                for (const auto& [lookup, index] : Lookups(*def.src)) {
                    if (def.body.find(lookup) == std::string::npos) continue;
                    for (const Call& call : CallsOf(def.body, lookup)) {
                        if (call.args.size() <= size_t(index)) continue;
                        for (const auto& [position, param] : def.intParams) {
                            if (!HasToken(call.args[size_t(index)], param, true)) continue;
                            into[def.name] = int(position);
                            grew = true;
                            break;
                        }
                        if (into.count(def.name)) break;
                    }
                    if (into.count(def.name)) break;
                }
            }
        }
    }

    // Values of the constant `name` nearest to `src`: its file, its folder,
    // then everywhere.
    std::vector<int> Constant(const std::string& name, const Source& src) const {
        const auto found = m_constants.find(name);
        if (found == m_constants.end()) return {};
        for (int level = 0; level < 3; ++level) {
            std::vector<int> values;
            for (const auto& [where, value] : found->second) {
                const bool near = level == 0 ? where == &src : level == 1 ? where->folder == src.folder : true;
                if (near) values.push_back(value);
            }
            if (!values.empty()) return values;
        }
        return {};
    }

    // Ids an expression can give (see the comment at the top of the file).
    void IdsOf(const std::string& e, const Source& src, int depth, std::set<int>& out) const {
        if (depth > 4) return;
        const size_t n = e.size();
        auto prevOp = [&](size_t at) {
            size_t k = at;
            while (k > 0 && e[k - 1] == ' ') --k;
            return k == 0 ? std::string() : e.substr(k >= 2 ? k - 2 : 0, k >= 2 ? 2 : k);
        };
        auto nextOp = [&](size_t at) {
            size_t k = at;
            while (k < n && e[k] == ' ') ++k;
            return e.substr(k, 2);
        };
        auto compared = [&](size_t from, size_t to) {
            const std::string p = prevOp(from), q = nextOp(to);
            auto cmp = [](const std::string& op, bool before) {
                if (op.size() == 2 && (op == "==" || op == "!=" || op == "<=" || op == ">=")) return true;
                const char c = before ? op.empty() ? 0 : op.back() : op.empty() ? 0 : op[0];
                if (c == '<' || c == '>') return before ? op != "->" : op.compare(0, 2, "->") != 0;
                return false;
            };
            return cmp(p, true) || cmp(q, false);
        };
        int bracket = 0;
        for (size_t i = 0; i < n;) {
            const char c = e[i];
            if (c == '[') ++bracket;
            if (c == ']') --bracket;
            if (std::isdigit(static_cast<unsigned char>(c)) && (i == 0 || !IsIdent(e[i - 1]))) {
                size_t j = i;
                while (j < n && IsIdent(e[j])) ++j;
                const std::string lit = e.substr(i, j - i);
                const std::string p = prevOp(i), q = nextOp(j);
                const char pc = p.empty() ? 0 : p.back(), qc = q.empty() ? 0 : q[0];
                const bool offset = pc == '-' || pc == '*' || pc == '/' || pc == '%' || qc == '*' || qc == '/' || qc == '%';
                if (bracket == 0 && !offset && !compared(i, j) && lit.find_first_not_of("0123456789") == std::string::npos &&
                    (j >= n || e[j] != '.'))
                    out.insert(std::stoi(lit));
                i = j;
                continue;
            }
            if (!IsIdent(c) || (i > 0 && IsIdent(e[i - 1]))) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && IsIdent(e[j])) ++j;
            const std::string word = e.substr(i, j - i);
            const bool member = (i > 0 && e[i - 1] == '.') || (i > 1 && e.compare(i - 2, 2, "->") == 0);
            size_t k = j;
            while (k < n && e[k] == ' ') ++k;
            const bool object = k < n && (e[k] == '.' || e.compare(k, 2, "->") == 0);
            if (bracket != 0 || object || compared(i, j)) {
                i = j;
                continue;
            }
            if (k < n && e[k] == '[') {
                Memo("arr:" + word, src, out, [&](std::set<int>& ids) {
                    for (const std::string& init : ArrayInits(word, src)) IdsOfList(init, src, depth, ids);
                });
            } else if (k < n && e[k] == '(') {
                Memo("ret:" + word, src, out, [&](std::set<int>& ids) {
                    for (const std::string& ret : Returns(word, src)) IdsOf(ret, src, depth + 1, ids);
                });
            } else if (member) {
                static const std::regex kTextField(R"(\w*(Text|Msg|message|text))");
                if (std::regex_match(word, kTextField)) Memo("col:" + word, src, out, [&](std::set<int>& ids) { Column(word, src, depth, ids); });
            } else if (!std::isdigit(static_cast<unsigned char>(word[0]))) {
                const std::vector<int> values = Constant(word, src);
                if (!values.empty()) out.insert(values.begin(), values.end());
                else Memo("var:" + word, src, out, [&](std::set<int>& ids) { Local(word, src, depth, ids); });
            }
            i = j;
        }
    }

    // Follows a name once per file; later uses take the ids found.
    template <typename Follow>
    void Memo(const std::string& key, const Source& src, std::set<int>& out, Follow follow) const {
        const std::string full = src.path + "|" + key;
        auto found = m_memo.find(full);
        if (found == m_memo.end()) {
            std::set<int> ids;
            m_memo[full] = ids;  // a name that leads back to itself gives nothing more
            follow(ids);
            found = m_memo.insert_or_assign(full, ids).first;
        }
        out.insert(found->second.begin(), found->second.end());
    }

    // The elements of a braced list (rows are walked into).
    void IdsOfList(const std::string& list, const Source& src, int depth, std::set<int>& out) const {
        for (const std::string& part : SplitTop(list)) {
            if (!part.empty() && part[0] == '{') IdsOfList(part.substr(1, part.size() - 2), src, depth, out);
            else IdsOf(part, src, depth + 1, out);
        }
    }

    // Initializers "name[...] = {...}" or "name{...}" / "name = {...}" in the
    // source (else in its folder).
    std::vector<std::string> ArrayInits(const std::string& name, const Source& src) const {
        std::vector<std::string> inits;
        const std::regex def("\\b" + name + R"(\s*(\[[^\]]*\]\s*)?(=\s*)?\{)");
        for (int level = 0; level < 2 && inits.empty(); ++level) {
            for (const Source& s : m_sources) {
                if (level == 0 ? &s != &src : s.folder != src.folder) continue;
                for (std::sregex_iterator it(s.code.begin(), s.code.end(), def), end; it != end; ++it) {
                    const size_t open = size_t(it->position(0) + it->length(0) - 1);
                    const size_t close = Close(s.code, open);
                    if (close != std::string::npos) inits.push_back(s.code.substr(open + 1, close - open - 2));
                }
            }
        }
        return inits;
    }

    // The "return" expressions of the int function `name`.
    std::vector<std::string> Returns(const std::string& name, const Source& src) const {
        std::vector<std::string> rets;
        const std::regex def(R"(\bint\s+(\w+::)?)" + name + R"(\s*\()");
        for (const Source& s : m_sources) {
            if (s.folder != src.folder) continue;
            for (std::sregex_iterator it(s.code.begin(), s.code.end(), def), end; it != end; ++it) {
                const size_t close = Close(s.code, size_t(it->position(0) + it->length(0) - 1));
                if (close == std::string::npos) continue;
                const size_t body = s.code.find_first_not_of(" \nconst", close);
                if (body == std::string::npos || s.code[body] != '{') continue;
                const std::string text = s.code.substr(body, Close(s.code, body) - body);
                static const std::regex kReturn(R"(\breturn\s+([^;]+);)");
                for (std::sregex_iterator r(text.begin(), text.end(), kReturn), e2; r != e2; ++r) {
                    const std::string expr = (*r)[1];
                    // A structured binding returned: the column of its table.
                    const std::regex bound(R"(\[\s*([\w\s,]+)\]\s*:\s*(\w+)\s*\))");
                    std::smatch m;
                    std::string word = expr;
                    if (std::regex_match(word, std::regex(R"(\w+)")) && std::regex_search(text, m, bound)) {
                        const std::vector<std::string> names = SplitTop(m[1]);
                        const auto pos = std::find(names.begin(), names.end(), word);
                        if (pos != names.end()) {
                            for (const std::string& init : ArrayInits(m[2], s))
                                for (const std::string& row : SplitTop(init)) rets.push_back(RowPart(row, size_t(pos - names.begin())));
                            continue;
                        }
                    }
                    rets.push_back(expr);
                }
            }
        }
        return rets;
    }

    static std::string RowPart(const std::string& row, size_t index) {
        if (row.empty() || row[0] != '{') return {};
        const std::vector<std::string> parts = SplitTop(row.substr(1, row.size() - 2));
        return index < parts.size() ? parts[index] : std::string();
    }

    // The column `field` of the tables of rows whose type declares it.
    void Column(const std::string& field, const Source& src, int depth, std::set<int>& out) const {
        static const std::regex kStruct(R"(\bstruct\s+(\w+)\s*\{)");
        for (const Source& s : m_sources) {
            if (s.folder != src.folder) continue;
            for (std::sregex_iterator it(s.code.begin(), s.code.end(), kStruct), end; it != end; ++it) {
                const size_t open = size_t(it->position(0) + it->length(0) - 1);
                const size_t close = Close(s.code, open);
                if (close == std::string::npos) continue;
                std::vector<std::string> members;
                std::stringstream body(s.code.substr(open + 1, close - open - 2));
                for (std::string decl; std::getline(body, decl, ';');) {
                    if (decl.find('(') != std::string::npos) continue;
                    std::vector<std::string> names = SplitTop(decl);
                    for (size_t i = 0; i < names.size(); ++i) {
                        std::string d = names[i].substr(0, names[i].find_first_of("={"));
                        while (!d.empty() && !IsIdent(d.back())) d.pop_back();
                        size_t b = d.size();
                        while (b > 0 && IsIdent(d[b - 1])) --b;
                        if (b < d.size()) members.push_back(d.substr(b));
                    }
                }
                const auto pos = std::find(members.begin(), members.end(), field);
                if (pos == members.end()) continue;
                const std::string type = (*it)[1];
                const std::regex table("\\b" + type + R"(>?\s+(\w+)\s*(\[[^\]]*\]\s*)?(=\s*)?\{)");
                for (const Source& t : m_sources) {
                    if (t.folder != src.folder) continue;
                    for (std::sregex_iterator r(t.code.begin(), t.code.end(), table), e2; r != e2; ++r) {
                        const size_t o = size_t(r->position(0) + r->length(0) - 1);
                        const size_t c = Close(t.code, o);
                        if (c == std::string::npos) continue;
                        for (const std::string& row : SplitTop(t.code.substr(o + 1, c - o - 2)))
                            IdsOf(RowPart(row, size_t(pos - members.begin())), t, depth + 1, out);
                    }
                }
            }
        }
    }

    // A local: the values assigned to it, or the container a range-for
    // variable of that name runs over.
    void Local(const std::string& name, const Source& src, int depth, std::set<int>& out) const {
        const std::string& code = src.code;
        const std::regex assign("\\b" + name + R"(\s*(=[^=]|\{))");
        for (std::sregex_iterator it(code.begin(), code.end(), assign), end; it != end; ++it) {
            const size_t from = size_t(it->position(0) + it->length(0) - 1);
            if (code[from] == '{') {
                const size_t close = Close(code, from);
                if (close != std::string::npos) IdsOfList(code.substr(from + 1, close - from - 2), src, depth + 1, out);
                continue;
            }
            size_t start = from;
            while (start < code.size() && code[start] == ' ') ++start;
            if (start < code.size() && code[start] == '{') {
                const size_t close = Close(code, start);
                if (close != std::string::npos) IdsOfList(code.substr(start + 1, close - start - 2), src, depth + 1, out);
                continue;
            }
            const size_t stop = code.find(';', start);
            if (stop != std::string::npos) IdsOf(code.substr(start, stop - start), src, depth + 1, out);
        }
        const std::regex ranged("\\bfor\\s*\\([^:;)]*\\b" + name + R"(\s*:\s*(\w+)\s*(\(\s*\))?\s*\))");
        for (std::sregex_iterator it(code.begin(), code.end(), ranged), end; it != end; ++it) {
            const std::string container = (*it)[1];
            if ((*it)[2].matched) {
                // A function making the list: its braced lists and counted loops.
                const std::regex def("\\b" + container + R"(\s*\(\s*\)\s*\{)");
                std::smatch m;
                if (!std::regex_search(code, m, def)) continue;
                const size_t open = size_t(m.position(0) + m.length(0) - 1);
                const std::string body = code.substr(open, Close(code, open) - open);
                static const std::regex kList(R"(\{([\d,\s]+)\})");
                for (std::sregex_iterator l(body.begin(), body.end(), kList), e2; l != e2; ++l) IdsOfList((*l)[1], src, depth + 1, out);
                static const std::regex kLoop(R"(for\s*\(\s*int\s+(\w+)\s*=\s*(\d+)\s*;\s*\w+\s*<=\s*(\d+)\s*;)");
                for (std::sregex_iterator l(body.begin(), body.end(), kLoop), e2; l != e2; ++l)
                    for (int id = std::stoi((*l)[2]); id <= std::stoi((*l)[3]); ++id) out.insert(id);
            } else {
                Local(container, src, depth + 1, out);
            }
        }
    }

    // A lookup used as the format of text::CheckedFormat: the kinds of the
    // arguments it is filled with.
    void NoteFormat(const Source& src, size_t at, const std::set<int>& found, const Use& use) {
        const std::string& code = src.code;
        const std::string head = "CheckedFormat(";
        size_t start = at;
        while (start > 0 && (IsIdent(code[start - 1]) || code[start - 1] == '.' || code[start - 1] == '>' ||
                             code[start - 1] == '-' || code[start - 1] == ':'))
            --start;
        if (start < head.size() || code.compare(start - head.size(), head.size(), head) != 0) return;
        const size_t open = start - 1;
        const size_t close = Close(code, open);
        if (close == std::string::npos) return;
        const std::vector<std::string> args = SplitTop(code.substr(open + 1, close - open - 2));
        if (args.size() != 2 || args[1].empty() || args[1][0] != '{') return;
        std::string kinds;
        for (const std::string& arg : SplitTop(args[1].substr(1, args[1].size() - 2))) kinds += Kind(arg);
        for (int id : found) formats[id].push_back({kinds, use});
    }

    // 'd' for an argument that is plainly a number, 'f' for a real one, 's'
    // for a text, '?'.
    static char Kind(const std::string& arg) {
        static const std::regex kReal(R"(^(.*\b\d+\.\d+\b.*|double\s*\(.*)$)");
        if (std::regex_match(arg, kReal)) return 'f';
        static const std::regex kText(R"(^(.*["].*|.*string.*|.*c_str\(\)|\w*([Nn]ame|[Tt]ext|[Ll]ine)|.*\.text|.*Text\(.*\))$)");
        static const std::regex kNumber(
            R"(^(-?\d+|.*[-+*/%].*|.*\btm_\w+.*|(int|int64_t|long|static_cast<[\w ]+>)\s*\(.*|\w*([Cc]ount|[Aa]mount|[Ll]evel|[Rr]ank|[Ss]lot|[Rr]emaining|[Ii]d))$)");
        if (std::regex_match(arg, kText)) return 's';
        if (std::regex_match(arg, kNumber)) return 'd';
        return '?';
    }

    // The lookups seen from `src`: the shared ones and its own lambdas.
    std::map<std::string, int> Lookups(const Source& src) const {
        std::map<std::string, int> all = m_lookups;
        const auto own = m_fileLookups.find(&src);
        if (own != m_fileLookups.end()) all.insert(own->second.begin(), own->second.end());
        return all;
    }

    std::vector<Source> m_sources;
    std::map<std::string, std::vector<std::pair<const Source*, int>>> m_constants;
    std::map<std::string, int> m_lookups;  // name -> index of the id argument
    std::map<const Source*, std::map<std::string, int>> m_fileLookups;  // lambdas, by file
    mutable std::map<std::string, std::set<int>> m_memo;  // ids of the names followed, by file
};

// The conversions of a text as CheckedFormat reads them: 'd' or 's' each,
// 'x' for one it does not take.
inline std::string Conversions(const std::string& text) {
    std::string kinds;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t k = i + 1;
        if (k < text.size() && text[k] == '%') {
            i = k;
            continue;
        }
        while (k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '-' || text[k] == '.')) ++k;
        if (k >= text.size()) break;
        const char c = text[k];
        kinds += c == 'd' || c == 'i' || c == 'u' ? 'd' : c == 's' ? 's' : c == 'f' ? 'f' : 'x';
        i = k;
    }
    return kinds;
}

// Every id the sources show with the places that show it: the scan's, the
// runs of kHandIds and the "@N" fields of kTablesWithMessageFields. What
// keeps an id from being found (a hand run whose file no longer computes
// it, a table that cannot be read or holds no field) is added to `problems`.
inline std::map<int, std::vector<Use>> ShownIds(const IdScan& scan, const std::string& root,
                                                std::vector<std::string>& problems) {
    std::map<int, std::vector<Use>> ids = scan.ids;
    for (const HandIds& run : kHandIds) {
        if (!scan.HasSource(run.file)) {
            problems.push_back(std::string(run.file) + " is gone");
            continue;
        }
        if (!HasToken(scan.Code(run.file), std::to_string(run.anchor)))
            problems.push_back(std::string(run.file) + " no longer computes ids from " + std::to_string(run.anchor));
        for (int id = run.first; id <= run.last; ++id) ids[id].push_back({run.file, 0});
    }
    for (const char* table : kTablesWithMessageFields) {
        std::ifstream in(root + "/" + table);
        if (!in) {
            problems.push_back(std::string(table) + " cannot be read");
            continue;
        }
        int lineNumber = 0;
        size_t fields = 0;
        static const std::regex kField(R"((^| )@(\d+)( |$))");
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            if (line.empty() || line[0] == '#') continue;
            for (std::sregex_iterator it(line.begin(), line.end(), kField), end; it != end; ++it, ++fields)
                ids[std::stoi((*it)[2])].push_back({table, lineNumber});
        }
        if (fields == 0) problems.push_back(std::string(table) + " holds no message field");
    }
    return ids;
}

// The places as " file:line file:line ...".
inline std::string Where(const std::vector<Use>& uses) {
    std::string out;
    for (const Use& use : uses) out += " " + use.file + ":" + std::to_string(use.line);
    return out;
}

}  // namespace msgscan
