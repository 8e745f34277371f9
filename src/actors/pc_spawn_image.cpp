// A still image of a player character of a given look placed in the world:
// a copy of a temporary character that takes the job, sex and hair style.
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/pc_copies.h"

void CGameActor::SpawnPcImage(int job, int sex, int head, const float position[3], int alpha)
{
    CPc look;
    look.SetSex(sex);
    look.SetJob(job);
    look.SetHeadSprite(head);
    look.UpdateImfName();
    auto* image = new CHalluPC(look);
    for (int i = 0; i < 3; ++i) image->m_position[i] = position[i];
    image->SetColor(alpha, 255, 255, 255);
    shell::Need<IActorNeighbours>().AddWorldObject(image);
}
