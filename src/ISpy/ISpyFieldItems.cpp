// The board's item factory: the type word of a level element picks the item
// class, tested against the kinds in a fixed order; hint items and coins are
// filed in the board's hint lists as well.
#include "Core/Log.h"
#include "ISpy/DustInLight.h"
#include "ISpy/ISpyBoxAnim.h"
#include "ISpy/ISpyBoxAnim2.h"
#include "ISpy/ISpyBoxAnimChild.h"
#include "ISpy/ISpyBubble.h"
#include "ISpy/ISpyButterfly.h"
#include "ISpy/ISpyCar.h"
#include "ISpy/ISpyCarChild.h"
#include "ISpy/ISpyClickEffect.h"
#include "ISpy/ISpyClock.h"
#include "ISpy/ISpyCloud.h"
#include "ISpy/ISpyConstEffect.h"
#include "ISpy/ISpyDef.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyGlobus.h"
#include "ISpy/ISpyItemCoin.h"
#include "ISpy/ISpyItemPhotoHint.h"
#include "ISpy/ISpyItemShowHint.h"
#include "ISpy/ISpyItemTermoHint.h"
#include "ISpy/ISpyKompas.h"
#include "ISpy/ISpyLamp.h"
#include "ISpy/ISpyLenta.h"
#include "ISpy/ISpyLightRays.h"
#include "ISpy/ISpyMovingPurchase.h"
#include "ISpy/ISpyMovingPurchase2.h"
#include "ISpy/ISpyMovingWithLight.h"
#include "ISpy/ISpyPhone.h"
#include "ISpy/ISpyPlopeller.h"
#include "ISpy/ISpyPump.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyPurchaseSetkaWithMoving.h"
#include "ISpy/ISpyRoll.h"
#include "ISpy/ISpyRollRotate.h"
#include "ISpy/ISpyRollRotateWater.h"
#include "ISpy/ISpySound.h"
#include "ISpy/ISpySpray.h"
#include "ISpy/ISpyTimeEffect.h"
#include "ISpy/ISpyTree.h"
#include "ISpy/ISpyWashingMachine.h"
#include "ISpy/ISpyWind.h"
#include "ISpy/IsFindableItemNode.h"
#include "ISpy/ItemAttributes.h"

namespace {

using HintList = std::vector<ISpyItemPtr> ISpyField::*;

struct ItemKind
{
    const char* word;
    const char* className;
    HintList hintList; // null: the item is filed in no hint list
};

// Exact, case-sensitive words; the first that equals the type word decides.
const ItemKind kKinds[] = {
    {"Shade", "ISpyShade", nullptr},
    {"Lenta", "ISpyLenta", nullptr},
    {"Car", "ISpyCar", nullptr},
    {"CarChild", "ISpyCarChild", nullptr},
    {"Moving2", "ISpyMovingPurchase2", nullptr},
    {"Tree", "ISpyTree", nullptr},
    {"BoxAnim", "ISpyBoxAnim", nullptr},
    {"BoxAnim2", "ISpyBoxAnim2", nullptr},
    {"BoxAnimChild", "ISpyBoxAnimChild", nullptr},
    {"Phone", "ISpyPhone", nullptr},
    {"Pump", "ISpyPump", nullptr},
    {"DustInLight", "DustInLight", nullptr},
    {"Lamp", "ISpyLamp", nullptr},
    {"Moving", "ISpyMovingPurchase", nullptr},
    {"ConstEffect", "ISpyConstEffect", nullptr},
    {"Sound", "ISpySound", nullptr},
    {"MovingWithLight", "ISpyMovingWithLight", nullptr},
    {"Deformation", "ISpyDef", nullptr},
    {"DeformationSetka", "ISpyPurchaseSetkaWithMoving", nullptr},
    {"LightRays", "ISpyLightRays", nullptr},
    {"Roll", "ISpyRoll", nullptr},
    {"RollRotateWater", "ISpyRollRotateWater", nullptr},
    {"Clock", "ISpyClock", nullptr},
    {"Bubble", "ISpyBubble", nullptr},
    {"Wind", "ISpyWind", nullptr},
    {"Globus", "ISpyGlobus", nullptr},
    {"Kompas", "ISpyKompas", nullptr},
    {"Effect", "ISpyClickEffect", nullptr},
    {"WashingMachine", "ISpyWashingMachine", nullptr},
    {"TimeEffect", "ISpyTimeEffect", nullptr},
    {"Spray", "ISpySpray", nullptr},
    {"Plopeller", "ISpyPlopeller", nullptr},
    {"Cloud", "ISpyCloud", nullptr},
    {"RollRotate", "ISpyRollRotate", nullptr},
    {"Butterfly", "ISpyButterfly", nullptr},
    {"TermoHint", "ISpyItemTermoHint", &ISpyField::termoHintItems},
    {"PhotoHint", "ISpyItemPhotoHint", &ISpyField::photoHintItems},
    {"ShowHint", "ISpyItemShowHint", &ISpyField::showHintItems},
    {"Coin", "ISpyItemCoin", &ISpyField::coinItems},
};

// Kinds that may carry names yet never fly to a customer: a request for
// one would never be served, and its level could not end.
const char* const kNeverRequested[] = {"DustInLight", "Lamp", "LightRays", "Clock", "BoxAnim", "BoxAnim2", "Cloud"};

// Without a matching word: the findable item, or the plain one.
const char* const kFindableClass = "ISpyPurchase";
const char* const kPlainClass = "ISpyItem";

// The item classes the factory builds, each from its level element and the
// board. A class joins here when it is written, one line each, in the order
// of the kinds above (... {"ISpyItemCoin", &MakeItem<ISpyItemCoin>}), then
// the two defaults. Kinds that cannot work without a picture named in their
// element make no item when it is missing.
std::map<std::string, ISpyField::ItemMaker> ItemClasses()
{
    return {
        {"ISpyShade", &MakeItem<ISpyShade>},
        {"ISpyLenta", &MakeItem<ISpyLenta>},
        {"ISpyCar", &MakeItem<ISpyCar>},
        {"ISpyCarChild", &MakeCarChild},
        {"ISpyMovingPurchase2", &MakeItem<ISpyMovingPurchase2>},
        {"ISpyTree", &MakeItem<ISpyTree>},
        {"ISpyBoxAnim", &MakeItem<ISpyBoxAnim>},
        {"ISpyBoxAnim2", &MakeItem<ISpyBoxAnim2>},
        {"ISpyBoxAnimChild", &MakeBoxAnimChild},
        {"ISpyPhone", &MakeItem<ISpyPhone>},
        {"ISpyPump", &MakeItem<ISpyPump>},
        {"DustInLight", &MakeItem<DustInLight>},
        {"ISpyLamp", &MakeItem<ISpyLamp>},
        {"ISpyMovingPurchase", &MakeItem<ISpyMovingPurchase>},
        {"ISpyConstEffect", &MakeItem<ISpyConstEffect>},
        {"ISpySound", &MakeItem<ISpySound>},
        {"ISpyMovingWithLight", &MakeItem<ISpyMovingWithLight>},
        {"ISpyDef", &MakeItem<ISpyDef>},
        {"ISpyPurchaseSetkaWithMoving", &MakeItem<ISpyPurchaseSetkaWithMoving>},
        {"ISpyLightRays", &MakeItem<ISpyLightRays>},
        {"ISpyRoll", &MakeWholeItem<ISpyRoll>},
        {"ISpyRollRotateWater", &MakeItem<ISpyRollRotateWater>},
        {"ISpyClock", &MakeItem<ISpyClock>},
        {"ISpyBubble", &MakeWholeItem<ISpyBubble>},
        {"ISpyWind", &MakeItem<ISpyWind>},
        {"ISpyGlobus", &MakeItem<ISpyGlobus>},
        {"ISpyKompas", &MakeWholeItem<ISpyKompas>},
        {"ISpyClickEffect", &MakeItem<ISpyClickEffect>},
        {"ISpyWashingMachine", &MakeItem<ISpyWashingMachine>},
        {"ISpyTimeEffect", &MakeItem<ISpyTimeEffect>},
        {"ISpySpray", &MakeItem<ISpySpray>},
        {"ISpyPlopeller", &MakeWholeItem<ISpyPlopeller>},
        {"ISpyCloud", &MakeItem<ISpyCloud>},
        {"ISpyRollRotate", &MakeItem<ISpyRollRotate>},
        {"ISpyButterfly", &MakeItem<ISpyButterfly>},
        {"ISpyItemTermoHint", &MakeItem<ISpyItemTermoHint>},
        {"ISpyItemPhotoHint", &MakeItem<ISpyItemPhotoHint>},
        {"ISpyItemShowHint", &MakeItem<ISpyItemShowHint>},
        {"ISpyItemCoin", &MakeItem<ISpyItemCoin>},
        {"ISpyPurchase", &MakeItem<ISpyPurchase>},
        {"ISpyItem", &MakeItem<ISpyItem>},
    };
}

// The attributes no item can be placed without.
const char* const kRequiredAttributes[] = {"textureId", "x", "y", "objectId"};

// The makers by class name: the item classes, unless a maker was filed in
// place of one.
std::map<std::string, ISpyField::ItemMaker>& Makers()
{
    static std::map<std::string, ISpyField::ItemMaker> makers = ItemClasses();
    return makers;
}

std::string TypeWord(const Core::XmlNode* element)
{
    const Core::XmlNode* attributes = element->first_node("attributes");
    return attributes ? Core::GetStringAttr(attributes, "type") : std::string();
}

const ItemKind* FindKind(const std::string& type)
{
    for (const ItemKind& kind : kKinds)
        if (type == kind.word)
            return &kind;
    return nullptr;
}

} // namespace

ISpyField::ItemMaker ISpyField::SetItemMaker(const std::string& className, ItemMaker maker)
{
    std::map<std::string, ItemMaker>& makers = Makers();
    ItemMaker previous;
    auto it = makers.find(className);
    if (it != makers.end()) {
        previous = std::move(it->second);
        makers.erase(it);
    }
    if (maker)
        makers.emplace(className, std::move(maker));
    return previous;
}

ISpyItemPtr ISpyField::CreateItem(const Core::XmlNode* element, bool& findable)
{
    findable = false;
    if (!element)
        return ISpyItemPtr();
    for (const char* required : kRequiredAttributes)
        if (!Core::HasAttr(element, required)) {
            Core::LogError("ISpyField", std::string("the picture \"") + Core::GetStringAttr(element, "objectId") +
                                            "\" has no \"" + required + "\": it makes no item");
            return ISpyItemPtr();
        }
    const std::string type = TypeWord(element);
    findable = IsFindableItemNode(element) || !Core::GetStringAttr(element, "group").empty();

    const ItemKind* kind = FindKind(type);
    const char* className = kind ? kind->className : (findable ? kFindableClass : kPlainClass);
    // Hint items and coins are picked up by a click, never asked for.
    if (kind && kind->hintList)
        findable = false;
    for (const char* word : kNeverRequested)
        if (type == word)
            findable = false;

    auto maker = Makers().find(className);
    if (maker == Makers().end()) {
        Core::LogError("ISpyField", std::string("no maker for the item class ") + className + ": the picture \"" +
                                        Core::GetStringAttr(element, "objectId") + "\" makes no item");
        return ISpyItemPtr();
    }
    ISpyItemPtr item = maker->second(element, this);
    if (item && kind && kind->hintList)
        (this->*(kind->hintList)).push_back(item);
    return item;
}
