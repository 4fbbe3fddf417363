/*
 * Reads a photo's picture, caption sets and showing condition from XML and picks one set at
 * random. Qualifies later checks the condition against the active player, with the method deciding
 * whether the value is a name or a number.
 */
#include "Screens/AlbumPhoto.h"

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "math/Random.h"

namespace {

const char* const kLineKeys[3] = {"textId0", "textId1", "textId2"};

} // namespace

AlbumPhoto::AlbumPhoto(const Core::XmlNode* element)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    const std::string textureId = Core::GetStringAttr(element, "texID");
    if (!textureId.empty())
        texture = resources.GetTexture(textureId);
    value = Core::GetStringAttrOr(element, "value", "");
    method = Core::GetStringAttrOr(element, "method", "TRUE");
    for (const Core::XmlNode* t = element ? element->first_node("text") : nullptr; t; t = t->next_sibling("text")) {
        Caption set;
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            std::string id;
            if (!Core::ReadXmlAttribute(t, kLineKeys[i], id))
                continue;
            // Marked before the lookup, so a line with an unknown id still counts as present, only
            // empty.
            set.present[i] = true;
            // An unknown id is logged by the text table and reads as empty.
            if (const TText* text = resources.GetText(id))
                set.lines[i].assign(*text);
        }
        captions.push_back(set);
    }
    // Has to follow the loop, since the draw ranges over the sets read so far.
    ChooseCaption();
}

void AlbumPhoto::ChooseCaption() { caption = RandomBelow(static_cast<int>(captions.size())); }

bool AlbumPhoto::Qualifies() const
{
    // Without a player the four methods that need one fail, and any other holds as it does below.
    if (!gameInfo)
        return method != "PURCHASE" && method != "HISTORY" && method != "GAME" && method != "ITER";
    if (gameInfo->IsLoadScreenAlbumMode())
        return true;
    if (method == "PURCHASE") {
        // Without a hall no purchase has a look and the photo never shows.
        return hallInstance && hallInstance->GetPurchaseVariantByName(value) != 0;
    }
    if (method == "HISTORY")
        return gameInfo->HistoryWasShow(value);
    if (method == "GAME")
        return gameInfo->GameShowed(value);
    // A value of 3 holds from iteration 3 onwards.
    if (method == "ITER")
        return gameInfo->getGardenIter() >= Core::StrToInt(value);
    return true;
}
