#include "data/lua/neighbours.h"

#include <cassert>
#include <cstdio>

#include "platform/core/log.h"

DataNeighbourSlots& DataNeighbourRegistry()
{
    static DataNeighbourSlots slots;
    return slots;
}

void InstallDataNeighbours(const DataNeighbours& all)
{
    DataNeighbourRegistry() = {&all.dialogs,    &all.text,         &all.modeRequests,
                               &all.gameMode,   &all.skillLists,   &all.effectParams,
                               &all.entryQueue, &all.moveMapLists};
}

void ReportMissingDataNeighbour(const char* role)
{
    std::fprintf(stderr, "quorvane: no %s installed for the data tables; the call is dropped\n",
                 role);
    std::fflush(stderr);
    assert(!"a data neighbour is not installed");
}

void DataMessageBox(const std::string& caption, const std::string& text)
{
    if (IDataDialogs* dialogs = DataNeighbour<IDataDialogs>())
        dialogs->MessageBox(caption, text);
    else
        platform::LogLine(caption + ": " + text);
}

void DataErrorBox(const std::string& text)
{
    if (IDataDialogs* dialogs = DataNeighbour<IDataDialogs>())
        dialogs->ErrorBox(text);
    else
        platform::LogLine("Error: " + text);
}

std::string DataMsgStr(int id)
{
    IDataText* text = DataNeighbour<IDataText>();
    return text ? text->MsgStr(id) : std::string();
}

int DataServiceType()
{
    IDataText* text = DataNeighbour<IDataText>();
    return text ? text->ServiceType() : 0;
}

unsigned DataCodePage()
{
    IDataText* text = DataNeighbour<IDataText>();
    return text ? text->CodePage() : 0;
}

std::string DataCharNameById(int32_t charId)
{
    IGameModeData* gameMode = DataNeighbour<IGameModeData>();
    return gameMode ? gameMode->CharNameById(charId) : std::string();
}
