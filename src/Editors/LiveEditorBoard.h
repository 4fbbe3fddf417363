#pragma once
// The editors' view of the live level board (`theBoard`): its objects,
// group tables and pairs, and its message entry. With no board live it
// answers empty tables, which nothing reads back, and logs what it is asked
// to do.
#include "Editors/IEditorBoard.h"

class LiveEditorBoard : public IEditorBoard
{
public:
    // The one view every editor starts with.
    static LiveEditorBoard& Instance();

    std::vector<ISpyItemPtr>& GetObjects() override;
    ISpyItemPtr FindObject(const std::string& objectId) override;
    GroupTable& GetGroup(int index) override;
    std::vector<ItemPair>& GetPairs() override;
    void AcceptMessage(const Message& message) override;

private:
    // What an editor reads and writes while no board is live.
    std::vector<ISpyItemPtr> noObjects;
    GroupTable noGroups[2];
    std::vector<ItemPair> noPairs;
};
