/*
 * Draws phrases at random by weight for a person to say. Load fills the list from settings, and
 * Choose retests the purchase conditions against the hall, draws among the phrases that pass and
 * shifts the weights, so one call can change the odds of the next. lastPhrase is kept between
 * calls and blocks an immediate repeat.
 */
#include "People/PhraseList.h"

#include <algorithm>

#include "Core/XmlUtils.h"
#include "Hall/Hall.h"
#include "People/HallPurchaseIndex.h"
#include "math/Random.h"

namespace {

// The look of the hall purchase at the index as the hall shows it; without
// a hall nothing in it is bought.
int HallPurchaseVariant(int index)
{
    return hallInstance ? hallInstance->GetPurchaseVariant(index) : 0;
}

// All conditions must hold together, so an empty list passes.
bool ConditionsHold(const std::vector<PurchaseCondition>& conditions)
{
    bool enabled = true;
    for (const PurchaseCondition& c : conditions) {
        bool match = HallPurchaseVariant(c.purchaseIndex) == c.iteration;
        if (!c.equal)
            match = !match;
        enabled = enabled && match;
    }
    return enabled;
}

} // namespace

void PhraseList::Load(const Core::XmlNode* element, const PeopleParent&)
{
    lastPhrase.clear();
    phrases.clear();
    if (!element)
        return;
    for (const Core::XmlNode* node = element->first_node("Phrase"); node; node = node->next_sibling("Phrase")) {
        Phrase phrase;
        phrase.textId = Core::GetStringAttr(node, "textId");
        phrase.probability = phrase.baseProbability = Core::GetFloatAttr(node, "probability");
        phrase.timeOnScreen = Core::GetFloatAttrOr(node, "timeOnScreen", 8.0f);
        phrase.onSelectMul = Core::GetFloatAttrOr(node, "onSelectMul", 0.1f);
        phrase.pause = Core::GetFloatAttrOr(node, "pause", 0.0f);
        phrase.conditions = PurchaseCondition::ReadAll(node);
        phrases.push_back(phrase);
    }
}

bool PhraseList::Choose(std::string& textId, float& pause)
{
    float total = 0.0f;
    for (Phrase& phrase : phrases) {
        phrase.enabled = ConditionsHold(phrase.conditions);
        if (phrase.enabled)
            total += phrase.probability;
    }
    const float r = RandomFloatBelow(total);
    const Phrase* chosen = nullptr;
    float acc = 0.0f;
    for (Phrase& phrase : phrases) {
        if (!phrase.enabled)
            continue;
        // A phrase owns the range from acc up to, but not including, acc plus its weight, so
        // weight 0 is never hit. With weights 3 and 5, r = 3 takes the second.
        if (acc <= r && r < acc + phrase.probability) {
            if (phrase.probability > 1.0f)
                phrase.probability *= phrase.onSelectMul;
            chosen = &phrase;
            break;
        }
        // acc must grow by the weight that went into total, so recovery comes after it. Only
        // enabled phrases ahead of the chosen one recover.
        acc += phrase.probability;
        phrase.probability = std::min(phrase.probability + 0.1f * phrase.baseProbability, phrase.baseProbability);
    }
    textId.clear();
    if (!chosen)
        return false;
    pause = chosen->pause;
    // The weight drop above stands even for a refused repeat, and lastPhrase stays, so a lone
    // phrase is said once until Load clears it.
    if (!lastPhrase.empty() && lastPhrase == chosen->textId)
        return false;
    lastPhrase = chosen->textId;
    textId = lastPhrase;
    return true;
}
