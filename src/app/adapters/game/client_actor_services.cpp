/*
 * Gives actors a path finder and moves their pick records into the shared pick tree, giving up
 * ownership of them.
 */
#include "app/adapters/game/client_actor_services.h"

#include "app/static_objects.h"
#include "world/pick/actor_pick_node.h"
#include "world/pick/pick_record.h"

CPathFinder& ClientActorServices::PathFinder()
{
    CStaticObjects* statics = CStaticObjects::Instance();
    return statics ? statics->PathFinder() : m_noMap;
}

void ClientActorServices::InsertPickRecord(std::unique_ptr<PICK_RECORD> record)
{
    m_pickTree.Insert(std::move(record));
}
