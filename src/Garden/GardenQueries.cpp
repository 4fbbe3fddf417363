// The garden's answers to the shop, the scripts and the persons, the
// blocking of a purchase's bird and butterfly points, and the small
// accessors of the rain and the persons.
#include "Garden/Garden.h"

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "People/PeopleParent.h"

namespace {

const char* const kLogTitle = "Garden";

} // namespace

Message Garden::QueryState(const Message& message)
{
    // These two names are answered before the mode is looked at, so they get the same kind of
    // answer in vevez mode too. Other messages go to the vevez field in that mode and get an empty
    // Message otherwise.
    if (message.is("GetDesignActivePerchase"))
        return Message(std::to_string(hoverPurchase));
    if (message.is("GetDesignActiveObject")) {
        Message answer;
        answer.getVariables().setString("namePurchase", "");
        answer.getVariables().setInt("num", -1);
        return answer;
    }
    if (mode == kVevezMode)
        return vevezField.Query(message);
    return Message();
}

void Garden::MouseWheel(int steps)
{
    if (mode == kVevezMode)
        vevezField.MouseWheel(steps);
}

namespace {

// An empty name stands for the active purchase; none when nothing is active.
bool ResolvePurchaseName(const Garden& garden, std::string& name)
{
    // A name that is given passes unchecked; the callers compare it with the purchases themselves.
    if (!name.empty())
        return true;
    if (garden.activePurchase < 0 || garden.activePurchase >= static_cast<int>(garden.purchases.size())) {
        Core::LogError(kLogTitle, "points of the active purchase asked for while none is active; nothing changes");
        return false;
    }
    name = garden.purchases[garden.activePurchase].name;
    return true;
}

// Several sets may carry the same name, and all of them change. The list index stays as
// BindPurchasePoints left it.
void SetFreeByName(std::vector<PointSet>& sets, const std::string& name, bool free)
{
    for (PointSet& set : sets)
        if (set.GetName() == name)
            set.SetFree(free);
}

} // namespace

void Garden::SetButterflyPointsBlocked(bool blocked, const std::string& purchaseName)
{
    std::string name = purchaseName;
    if (!ResolvePurchaseName(*this, name))
        return;
    // The variant is not asked for here, so the points of an unbought purchase change too, unlike
    // the bird points below.
    for (const Purchase& purchase : purchases)
        if (purchase.name == name) {
            SetFreeByName(butterflyPoints, name, !blocked);
            return;
        }
}

void Garden::SetBirdPointsBlocked(bool blocked, bool sendBirds, const std::string& purchaseName)
{
    std::string name = purchaseName;
    if (!ResolvePurchaseName(*this, name))
        return;
    // Only a bought purchase has its bird points changed, but the birds are sent whenever blocked
    // is set, bought or not.
    for (const Purchase& purchase : purchases)
        if (purchase.name == name && purchase.chosenVariant > 0)
            SetFreeByName(birdPoints, name, !blocked);
    if (blocked)
        birds.SendToPurchase(name, sendBirds);
}

void Garden::ShowUnboughtPurchases()
{
    for (const Purchase& purchase : purchases)
        if (purchase.chosenVariant == 0)
            BindPurchasePoints(0, purchase.name);
}

bool Garden::IsHeavyRain() const
{
    // This compares the strength drawn for the whole rain, not the momentary level, so the answer
    // holds from the first drop to the last. The strength outlives its rain, hence the test of
    // rainRunning.
    return rainRunning && rainStrength > heavyRainThreshold;
}

GardenObject* Garden::FindDialogPerson(int dialog)
{
    // The order decides when two persons report the same dialog: the first one listed is returned.
    // A person who is not present is skipped.
    for (const char* person : {"Tom", "Dog", "Linda", "LittlePeople"})
        if (PeopleParent* p = CurrentPeople(person))
            if (p->IsInDialogNow() == dialog)
                return p;
    ReportAssertion("No such dialog person us " + std::to_string(dialog), kAssertionFailed, "Garden", __LINE__);
    return nullptr;
}

bool Garden::IsMainPersonTalking() const
{
    const PeopleParent* farmer = CurrentPeople("LittlePeople");
    return farmer && farmer->IsTalk();
}
