/*
 * Draws one picture from a list read out of the widget's XML. The constructor fills the list and
 * picks an entry by sending itself "Rand"; later "Rand" messages pick again, and in developer mode
 * a key steps through the list in order. Both only change current, which Draw uses as its index.
 */
#include "Interface/RandomTexture.h"


#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Interface/WidgetXml.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

// The key 'r'.
constexpr int kNextPictureKey = 114;

} // namespace

RandomTexture::RandomTexture(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    if (element) {
        if (const Core::XmlNode* list = element->first_node("textures")) {
            for (const Core::XmlNode* t = list->first_node("texture"); t; t = t->next_sibling("texture")) {
                Entry entry;
                entry.texture = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(t, "id"), true);
                entry.position = IPoint(Core::GetIntAttr(t, "x"), Core::GetIntAttr(t, "y"));
                entries.push_back(entry);
            }
        }
    }
    if (entries.empty())
        Core::LogError(Interface::DescribeWidget(element, "random texture", name) +
                       " has no \"texture\" in \"textures\": it draws nothing");
    // Must follow the loop above, since the pick ranges over the number of entries.
    AcceptMessage(Message("Rand"));
}

void RandomTexture::AcceptMessage(const Message& message)
{
    // Also keeps the remainder below from dividing by zero.
    if (entries.empty())
        return;
    const int count = int(entries.size());
    if (message.is("Rand")) {
        current = RandomBetween(0, count);
    } else if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode") &&
               Core::StrToInt(message.getData()) == kNextPictureKey) {
        // Wraps at the end: with three pictures, 2 is followed by 0.
        current = (current + 1) % count;
    }
}

void RandomTexture::Draw()
{
    // With an empty list no index passes this test.
    if (current < 0 || current >= int(entries.size()))
        return;
    const Entry& entry = entries[std::size_t(current)];
    if (!entry.texture)
        return;
    entry.texture->Bind(0, 0);
    entry.texture->DrawAt(entry.position);
}
