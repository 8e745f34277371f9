/*
 * Puts the client's subsystems into one slot per interface and offers short functions that fetch
 * the occupant on each call and forward to it. An interface must be installed before its short
 * function is used.
 */
#include "data/lua/neighbours.h"

void InstallDataNeighbours(const DataNeighbours& all)
{
    // Addresses are passed on, so the objects behind the references must outlive their use; the
    // struct itself may be temporary.
    shell::Install<IDataDialogs>(&all.dialogs);
    shell::Install<IDataText>(&all.text);
    shell::Install<IModeRequests>(&all.modeRequests);
    shell::Install<IGameModeData>(&all.gameMode);
    shell::Install<ISkillLists>(&all.skillLists);
    shell::Install<IEffectParams>(&all.effectParams);
    shell::Install<IEntryQueue>(&all.entryQueue);
    shell::Install<IMoveMapServiceLists>(&all.moveMapLists);
}

void DataMessageBox(const std::string& caption, const std::string& text)
{
    shell::Need<IDataDialogs>().MessageBox(caption, text);
}

void DataErrorBox(const std::string& text) { shell::Need<IDataDialogs>().ErrorBox(text); }

std::string DataMsgStr(int id) { return shell::Need<IDataText>().MsgStr(id); }

int DataServiceType() { return shell::Need<IDataText>().ServiceType(); }

unsigned DataCodePage() { return shell::Need<IDataText>().CodePage(); }

std::string DataCharNameById(int32_t charId) { return shell::Need<IGameModeData>().CharNameById(charId); }
