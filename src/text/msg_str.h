#pragma once
// The message string table: almost every text the client shows is named by a
// message id. The default service type has the texts built in; every other
// service reads "msgStringTable.txt" (through the language folder).
#include "text/msg_builtin.h"

// The text of a message id; never null. Texts of the table stay valid for
// the whole run; the "NO MSG : %d" text of an id outside the table only until
// the next such call, and a font-escape copy of service type 19 only until
// the next call for the same id.
const char* MsgStr(int id);

// --- The language-prefix switch ---
// While it is off, texts come without the font-escape prefix; the login
// mode turns it off while it exists. On at program start.
extern bool g_msgLanguagePrefix;
// --- end of the language-prefix switch ---

// Fills the table for the current service type. Ids without a text read
// "NO MSG".
void LoadMsgStringTable();

// Back to the state at program start: every id reads "NO MSG", no font-escape
// copies (tests).
void ResetMsgStringTable();
