#pragma once
// A crowd of player characters standing on a bench map: each dressed in the
// sample character's layers (body, head, three accessories, weapon and
// shield as blocks of their own colour and width), facing one of the eight
// directions, in a grid over the map. Their sprites are drawn through the
// client's sprite drawing into the renderer's lists, with the actors' test
// neighbours answering for the session and the game mode.
#include <memory>

class CRenderer;

namespace worldbench {

class BenchMap;

class PlayerCrowd {
public:
    PlayerCrowd(const BenchMap& map, CRenderer& renderer);
    ~PlayerCrowd();
    PlayerCrowd(const PlayerCrowd&) = delete;
    PlayerCrowd& operator=(const PlayerCrowd&) = delete;

    // `count` characters in a grid over the map; false when the map has no
    // ground grid.
    bool Place(int count);
    // Queues every character's sprites.
    void Queue() const;
    // Forgets what the test neighbours noted of the last frames (pick boxes,
    // files asked for), so a long run keeps no growing record.
    void ForgetNotes();
    size_t Count() const;

private:
    struct Neighbours;
    std::unique_ptr<Neighbours> m_neighbours;
};

} // namespace worldbench
