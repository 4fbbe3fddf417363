/*
 * Holds the fixture parts that need the concrete effect types or the resource manager: reading an
 * amount from an effect, loading the chicken's animations, and emptying one animation's entry
 * while a guard object lives.
 */
#include "StatisticTestSupport.h"

#include "Render/StreamingAnimation.h"
#include "Results/Money.h"
#include "Results/StatPlate.h"

int StatisticTest::amountOf(const std::string& key) const
{
    StatEffect* effect = screen->Effect(key);
    if (auto* money = dynamic_cast<Money*>(effect))
        return int(money->current);
    if (auto* plate = dynamic_cast<StatPlate*>(effect))
        return plate->money;
    // This marks the test failed without ending it. A null effect lands here too, since both casts
    // of null give null.
    ADD_FAILURE() << "no amount effect \"" << key << "\"";
    return -1;
}

void StatisticTest::describeChicken()
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    // One description loads the whole list, so the first id answers for the rest and a second call
    // writes nothing.
    if (resources.streamingAnimationMap().Contains(kChickenResources[0]))
        return;
    const std::string sheet = folder->file("chicken");
    WritePicture(*dev, sheet + ".png", 32, 16, [](int, int) { return 0xFFFFFFFFu; });
    WriteAll(sheet + ".xml", "<Frames count=\"2\" frameWidth=\"16\" frameHeight=\"16\">"
                             "<frame x=\"0\" y=\"0\" width=\"16\" height=\"16\" innerX=\"0\" innerY=\"0\"/>"
                             "<frame x=\"16\" y=\"0\" width=\"16\" height=\"16\" innerX=\"0\" innerY=\"0\"/>"
                             "</Frames>");
    std::string description = "<Resources><StreamingAnimations group=\"Results\">";
    for (const char* id : kChickenResources)
        description += std::string("<animation id=\"") + id + "\" path=\"" + sheet +
                       "\"><playback loop=\"false\" fps=\"10\"/></animation>";
    description += "</StreamingAnimations></Resources>";
    description.push_back('\0');
    resources.LoadDescriptionText(&description[0]);
}

HiddenAnimation::HiddenAnimation(const std::string& id_) : id(id_)
{
    auto* entry = Core::ResourceManagerImpl::Instance().streamingAnimationMap().Find(id);
    if (entry) {
        kept = entry->resource;
        // The entry stays in the map without its resource. The destructor looks it up by id again
        // to put the resource back.
        entry->resource = nullptr;
    }
}

HiddenAnimation::~HiddenAnimation()
{
    if (auto* entry = Core::ResourceManagerImpl::Instance().streamingAnimationMap().Find(id))
        entry->resource = kept;
}
