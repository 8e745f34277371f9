#pragma once
// The base of every stand-in: an object that takes a place the client has
// not built yet. The first time it is reached the log says
// "not built yet: <what>"; later times stay quiet.
class StandIn {
protected:
    explicit StandIn(const char* what);
    void Reached() const;

public:
    const char* StandInName() const;

private:
    const char* m_what;
    mutable bool m_reached = false;
};
