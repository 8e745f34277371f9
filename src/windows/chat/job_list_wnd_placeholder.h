#pragma once
// PLACEHOLDER for the job-list window until the chat and social windows are
// built: only the table it fills and reads exists.
#include <map>

class UIJobListWnd {
public:
    // The window's int-to-int table: one for the process, made empty before
    // anything runs and freed at exit.
    static std::map<int, int>& Table();

private:
    static std::map<int, int> s_table;
};
