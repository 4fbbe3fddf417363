#pragma once
// What the developer editors of the groups, pairs and names need of the
// level board: its objects, its two group tables ("value" and "value2"
// texts), its pairs, and its message entry, through which they ask it to
// write the level file ("SaveGroups") or to show an object ("InitEditWindow").
#include <map>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "ISpy/ISpyItem.h"
#include "ISpy/ItemPair.h"

class IEditorBoard
{
public:
    // A group name to its ordered texts.
    using GroupTable = std::map<std::string, std::vector<std::string>>;

    virtual ~IEditorBoard() = default;

    // The objects in level order.
    virtual std::vector<ISpyItemPtr>& GetObjects() = 0;
    // The object of that "objectId", or an empty pointer.
    virtual ISpyItemPtr FindObject(const std::string& objectId) = 0;
    // 0 the "value" table, 1 the "value2" table; any other index is 0.
    virtual GroupTable& GetGroup(int index) = 0;
    virtual std::vector<ItemPair>& GetPairs() = 0;
    virtual void AcceptMessage(const Message& message) = 0;
};
