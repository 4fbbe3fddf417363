/*
 * Hands the editors the live board's own tables by reference, so their edits land on the board
 * directly; with no board, each table getter empties and returns a spare member table.
 */
#include "Editors/LiveEditorBoard.h"

#include "Core/Log.h"
#include "ISpy/ISpyField.h"

LiveEditorBoard& LiveEditorBoard::Instance()
{
    static LiveEditorBoard board;
    return board;
}

std::vector<ISpyItemPtr>& LiveEditorBoard::GetObjects()
{
    if (theBoard)
        return theBoard->objects;
    noObjects.clear();
    return noObjects;
}

ISpyItemPtr LiveEditorBoard::FindObject(const std::string& objectId)
{
    for (const ISpyItemPtr& item : GetObjects())
        if (item && item->objectId == objectId)
            return item;
    return ISpyItemPtr();
}

IEditorBoard::GroupTable& LiveEditorBoard::GetGroup(int index)
{
    // Every index but 1 means table 0, so a stray index cannot run past the two spare tables.
    const std::size_t table = index == 1 ? 1 : 0;
    if (theBoard)
        return theBoard->itemGroups[table];
    noGroups[table].clear();
    return noGroups[table];
}

std::vector<ItemPair>& LiveEditorBoard::GetPairs()
{
    if (theBoard)
        return theBoard->pairs;
    noPairs.clear();
    return noPairs;
}

void LiveEditorBoard::AcceptMessage(const Message& message)
{
    if (theBoard)
        theBoard->AcceptMessage(message);
    else
        Core::LogError("Editors", "no level board: \"" + message.getPublisher() + "\" goes nowhere");
}
