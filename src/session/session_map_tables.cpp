// The map-name table: which display name the windows show for a map file.
#include "session/session.h"

bool CSession::LoadMapNameTable() { return LoadPairTable("mapNameTable.txt", m_mapNameTable); }
