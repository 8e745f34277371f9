/*
 * Answers the text interface from the client's globals, read anew on each call.
 */
#include "data/lua/message_table_text.h"

#include "text/language_globals.h"
#include "text/msg_str.h"

std::string MessageTableText::MsgStr(int id)
{
    // Without the leading :: this method would call itself.
    const char* text = ::MsgStr(id);
    return text ? text : "";
}
int MessageTableText::ServiceType() { return g_serviceType; }
unsigned MessageTableText::CodePage() { return static_cast<unsigned>(g_codePage); }
