/*
 * Hands the table out by reference, so a caller's changes reach every other user.
 */
#include "windows/chat/job_list_wnd_placeholder.h"

std::map<int, int> UIJobListWnd::s_table;

std::map<int, int>& UIJobListWnd::Table() { return s_table; }
