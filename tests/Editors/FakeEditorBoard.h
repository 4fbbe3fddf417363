#pragma once
// A level board of the test's own for the group and name editors: objects
// made from one-line level elements, the two group tables and the pairs as
// plain data, and every message the editors hand it kept.
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Editors/IEditorBoard.h"

class FakeEditorBoard : public IEditorBoard
{
public:
    std::vector<ISpyItemPtr>& GetObjects() override { return objects; }
    ISpyItemPtr FindObject(const std::string& objectId) override
    {
        for (const ISpyItemPtr& item : objects)
            if (item->objectId == objectId)
                return item;
        return ISpyItemPtr();
    }
    GroupTable& GetGroup(int index) override { return groups[index == 1 ? 1 : 0]; }
    std::vector<ItemPair>& GetPairs() override { return pairs; }
    void AcceptMessage(const Message& message) override { received.push_back(message); }

    // An object of that id with first- and second-language names.
    ISpyItemPtr AddObject(const std::string& id, const std::vector<std::string>& names0 = {},
                          const std::vector<std::string>& names1 = {})
    {
        std::string xml = "<picture objectId='" + id + "' x='0' y='0'>";
        for (const std::string& name : names0)
            xml += "<text0 value='" + name + "'/>";
        for (const std::string& name : names1)
            xml += "<text1 value='" + name + "'/>";
        xml += "<attributes type='Simple'/></picture>";
        rapidxml::xml_document<char> document;
        document.parse<0>(xml.data());
        objects.push_back(ISpyItemPtr(new ISpyItem(document.first_node(), nullptr)));
        return objects.back();
    }

    std::vector<ISpyItemPtr> objects;
    GroupTable groups[2];
    std::vector<ItemPair> pairs;
    std::vector<Message> received;
};
