#pragma once
// Small helpers used all over the client: text in the client's multibyte
// code page (a byte with its high bit set starts a two-byte character, and
// these functions never split one), number formatting, splitting lines into
// words, and folders.
#include <cstddef>
#include <istream>
#include <list>
#include <string>
#include <vector>

// Every ASCII capital becomes small; two-byte characters are passed over whole.
void ToLowerMbcs(std::string& text);
void ToLowerMbcs(char* text);

// Decimal text of n with ',' between groups of three digits ("-1,234");
// `buffer` must hold kFormatThousandsSize bytes. Returns buffer.
constexpr size_t kFormatThousandsSize = 16;
char* FormatThousands(int n, char* buffer);
// The number of a grouped text: shorter than 4 characters through atoi; else
// the text without its ',' and '-' characters, cut to its first 9.
int ParseThousands(const char* text);

// printf-style formatting (at most 4,095 characters) assigned to `out`.
const std::string& StringFormat(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Empties `words` and appends the words of `line`: words are separated by
// ASCII white space, "//" ends the line (the word it touches is dropped), and
// a word keeps at most 1,023 bytes.
void SplitWords(std::vector<std::string>& words, const char* line);
// Reads one line (at most 1,023 characters) and splits it.
void ReadLineWords(std::vector<std::string>& words, std::istream& in);

// Creates every missing folder along `path` (separated by '\' or '/'); false
// for an empty path or when a folder cannot be created.
bool MakeDirectories(const std::string& path);
// Appends the entry names of `folder` matching `pattern` ("*.*" matches every
// name), files and folders alike, without "." and "..".
void ListFiles(std::list<std::string>& out, const std::string& folder, const std::string& pattern);
void ListFilesToVector(std::vector<std::string>& out, const std::string& folder, const std::string& pattern);
// Deletes the folder with everything in it (files made writable first);
// failures are ignored. Symbolic links are removed, never followed.
void DeleteFolderTree(const std::string& folder);
