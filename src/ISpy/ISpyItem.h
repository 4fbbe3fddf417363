#pragma once
// The base of every item on a hidden-object board, held by the board and
// its requests through shared pointers. What an item reads from its level
// element, draws and answers comes with the item classes.
#include <boost/shared_ptr.hpp>

class ISpyItem
{
public:
    virtual ~ISpyItem() = default;
};

using ISpyItemPtr = boost::shared_ptr<ISpyItem>;
