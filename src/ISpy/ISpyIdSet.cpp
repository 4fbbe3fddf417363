/*
 * Keeps integer ids in two ordered maps and moves them across as they are taken and given back.
 * Ascending key order lets an index stand for a rank among the available ids.
 */
#include "ISpy/ISpyIdSet.h"

#include <iterator>

#include "math/Random.h"

void ISpyIdSet::Clear()
{
    available.clear();
    inUse.clear();
}

void ISpyIdSet::Mark(int id) { available[id] = true; }

bool ISpyIdSet::IsAvailable(int id) const { return available.count(id) != 0; }

void ISpyIdSet::Take(int id)
{
    auto it = available.find(id);
    if (it == available.end())
        return;
    available.erase(it);
    inUse[id] = true;
}

void ISpyIdSet::MoveBack()
{
    for (const auto& entry : inUse)
        available[entry.first] = true;
    inUse.clear();
}

int ISpyIdSet::PickRandomLow(int n) const
{
    if (available.empty())
        return -1;
    const int count = int(available.size());
    // A negative n would reach past the highest id.
    if (n < 0)
        n = 0;
    // The upper bound is excluded: with 5 ids and n 2 the index is 0, 1 or 2.
    const int index = n >= count ? 0 : RandomBetween(0, count - n);
    return std::next(available.begin(), index)->first;
}
