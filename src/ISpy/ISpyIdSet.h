#pragma once
// A set of integer ids in two halves, available and in use, with a random
// pick among the lowest available ones: the customers' desk keeps the ids
// of the customers that may sit down in it.
#include <map>

class ISpyIdSet
{
public:
    ISpyIdSet() = default;

    void Clear();
    // The id becomes available.
    void Mark(int id);
    bool IsAvailable(int id) const;
    // An available id goes in use; any other id changes nothing.
    void Take(int id);
    // Every id in use becomes available again.
    void MoveBack();
    // One of the available ids but the n highest (the lowest when n or fewer
    // are available); -1 when none is. The id is not taken.
    int PickRandomLow(int n) const;

    // ---- state, in declaration order; only the keys matter
    std::map<int, bool> available;
    std::map<int, bool> inUse;
};
