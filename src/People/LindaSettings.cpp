// Linda's settings file: the elements every person shares, without hand
// objects, drop points or places of her own.
#include "Core/Log.h"
#include "People/Linda.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Linda";

const Core::XmlNode* Child(const Core::XmlNode* parent, const char* name)
{
    return parent ? parent->first_node(name) : nullptr;
}

} // namespace

bool Linda::LoadSettings()
{
    const DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return false;
    ReadClickSound(root);
    ReadAnimNameLists(Child(root, "ContinueAnimForText"));
    _walkAnimRates = ReadRates(Child(root, "WalkAnimV"), "WalkAnimVOne");
    ReadAnimations(root, "WalkAnim", _walkAnims);
    ReadAnimations(root, "StayAnim", _animations);
    // "TalkWindowOffset" holds offsets that nothing uses.
    const Core::XmlNode* behaviour = Child(root, "Behaviour");
    ReadOutPurchasePoints(Child(behaviour, "OutPurchasePoints"));
    for (const std::string& phrase : ReadActiveTalking(Child(behaviour, "ActiveTalking")))
        Core::LogError(kLogTitle, std::string(kSettingsFile) + ": the ActiveTalking phrase \"" + phrase +
                                      "\" is given again; the first one is kept");
    ReadPackTalking(Child(behaviour, "PackTalking"));
    ReadTalking(Child(behaviour, "Talking"));
    // Her weights are one table, not one per garden stage.
    _stateProbabilities.clear();
    const Core::XmlNode* weights = Child(behaviour, "StateProbability");
    _randomActions = weights ? ReadStateProbability(weights) : decltype(_randomActions)();
    return true;
}
