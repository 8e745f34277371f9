/*
 * Text, number and folder helpers that keep no state between calls. ReadLineWords feeds
 * SplitWords, and the folder functions pass names through FolderOf before they reach the platform
 * layer. The listing functions also filter entry names through Matches.
 */
#include "shell/util.h"

#include "platform/core/fs.h"

#include <fnmatch.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void ToLowerMbcs(char* text) {
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        if (*p & 0x80) {
            // Skipping a missing second byte would step over the terminator and run past the end
            // of the text.
            if (!p[1]) break;  // a lone lead byte at the end
            ++p;
        } else if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<unsigned char>(*p - 'A' + 'a');
        }
    }
}

void ToLowerMbcs(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c & 0x80) {
            // The second byte of a pair can have the value of an ASCII capital, so it is skipped
            // unread. After a lone lead byte the index passes the end and the loop stops.
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            text[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
}

char* FormatThousands(int n, char* buffer) {
    char digits[kFormatThousandsSize];
    std::snprintf(digits, sizeof digits, "%d", n);
    size_t len = std::strlen(digits);
    if (len < 4) {
        std::memcpy(buffer, digits, len + 1);
        return buffer;
    }
    const char* d = digits;
    char* out = buffer;
    if (*d == '-') *out++ = *d++;
    size_t count = std::strlen(d);
    // The leading group takes what does not fill a group of three: 1234567 has 7 digits, so "1"
    // comes first, then ",234" and ",567".
    size_t head = count % 3;
    for (size_t i = 0; i < head; ++i) *out++ = *d++;
    for (size_t group = 0; group < count / 3; ++group) {
        // No comma goes at the start or straight after the sign: -123456 has an empty leading
        // group and becomes "-123,456".
        if (out != buffer && out[-1] != '-') *out++ = ',';
        for (int i = 0; i < 3; ++i) *out++ = *d++;
    }
    *out = '\0';
    return buffer;
}

int ParseThousands(const char* text) {
    if (!text) return 0;
    if (std::strlen(text) < 4) return std::atoi(text);
    // Nine digits and the terminator; a nine-digit number fits an int, so atoi cannot overflow.
    char plain[10];
    size_t n = 0;
    for (const char* p = text; *p && n < 9; ++p)
        if (*p != ',' && *p != '-') plain[n++] = *p;
    plain[n] = '\0';
    return std::atoi(plain);
}

const std::string& StringFormat(std::string& out, const char* format, ...) {
    // The text is built here before `out` is touched, so an argument may point into `out` itself.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // After a formatting error the buffer's content cannot be relied on, so the result becomes
    // empty.
    if (n < 0) buffer[0] = '\0';
    out = buffer;
    return out;
}

namespace {
// The range from tab to carriage return also covers line feed, vertical tab and form feed. The
// test does not depend on the locale.
bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace

void SplitWords(std::vector<std::string>& words, const char* line) {
    words.clear();
    if (!line) return;
    constexpr size_t kMaxWord = 1023;
    std::string word;
    // Starting inside a word means an empty line yields one empty word, while a line of white
    // space alone yields none.
    bool inWord = true;
    for (const char* p = line; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!inWord) {
            if (IsAsciiSpace(c)) continue;
            inWord = true;
        }
        // "a b//c" gives only "a", because "b" has not been stored yet when the comment starts.
        if (c == '/' && p[1] == '/') return;  // a comment: the rest of the line and this word go
        if (IsAsciiSpace(c)) {
            // White space at the very start ends no word, so nothing is stored for it.
            if (p != line) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        if (word.size() < kMaxWord) word += static_cast<char>(c);
    }
    if (inWord) words.push_back(word);
}

void ReadLineWords(std::vector<std::string>& words, std::istream& in) {
    std::string line;
    // At the end of the stream the line stays empty and gives one empty word, just as a blank line
    // does; the caller has to check the stream to tell them apart.
    std::getline(in, line);
    if (line.size() > 1023) line.resize(1023);
    SplitWords(words, line.c_str());
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    // Parents are made before children: "a/b" tries "a", then "a/b" when i reaches the size.
    // Starting at 1 keeps the prefix from being empty for a path with a leading '/'. A failure
    // leaves the folders already made in place.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string prefix = p.substr(0, i);
        if (!platform::DirectoryExists(prefix) && !platform::CreateDirectory(prefix)) return false;
    }
    return true;
}

namespace {
std::string FolderOf(const std::string& folder) {
    std::string f = folder;
    for (char& c : f)
        if (c == '\\') c = '/';
    // An empty name stands for the working folder.
    if (f.empty()) f = ".";
    return f;
}

bool Matches(const std::string& pattern, const std::string& name) {
    // fnmatch would want a real dot for "*.*" and miss a name such as "readme", so the catch-all
    // patterns are answered first. Other patterns ignore case.
    if (pattern == "*.*" || pattern == "*" || pattern.empty()) return true;
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}
} // namespace

void ListFiles(std::list<std::string>& out, const std::string& folder, const std::string& pattern) {
    for (const std::string& name : platform::ListDirectory(FolderOf(folder)))
        if (Matches(pattern, name)) out.push_back(name);
}

void ListFilesToVector(std::vector<std::string>& out, const std::string& folder, const std::string& pattern) {
    for (const std::string& name : platform::ListDirectory(FolderOf(folder)))
        if (Matches(pattern, name)) out.push_back(name);
}

void DeleteFolderTree(const std::string& folder) {
    // Depth first; links, at the top or below, are removed and never followed.
    platform::RemoveTree(FolderOf(folder));
}
