#pragma once
// A stand-in for a kind of object of which many are made (ground items,
// corpses, a window opened again on every map): the kind says once that it
// is not built, however many objects of it come and go. Each kind keeps one
// of these, made on first use.
#include "shell/stand_in.h"

class StandInKind final : public StandIn {
public:
    explicit StandInKind(const char* what) : StandIn(what) {}
    void Reach() const { Reached(); }
};
