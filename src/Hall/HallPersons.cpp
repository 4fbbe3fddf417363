// The hall's persons in the scripts' and the dialogs' service: the hens fed
// around one point, and the person who takes a place in the current dialog.
#include "Hall/Hall.h"

#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Scene/LP_StaticTexture.h"

namespace {

const char* const kHens[] = {"Chicken1", "Chicken2", "Chicken3"};

// A direction 0 to 7 of any whole number.
int Wrapped(int direction)
{
    return ((direction % 8) + 8) % 8;
}

// The current persons in the order the dialog lookups ask them.
std::vector<PeopleParent*> DialogOrder()
{
    return PresentPersons({currentPersons.tom, currentPersons.dog, currentPersons.linda, currentPersons.farmer});
}

} // namespace

IPoint Hall::OffsetInDirection(const IPoint& p, int d)
{
    // The garden places its hens by the same rule.
    return HenFeedPosition(p, d);
}

void Hall::StartFeedHen(const Message& message)
{
    IPoint pos;
    int arrow = 0;
    // Without its place the hens would run to the corner of the screen.
    if (!ReadMessageVariable(message, "pos", pos, "Hall") || !ReadMessageVariable(message, "arrow", arrow, "Hall"))
        return;
    const int directions[] = {Wrapped(8 - arrow), Wrapped(arrow + 2), Wrapped(arrow + 4)};
    for (int n = 0; n < 3; ++n) {
        Message eat("StartEat");
        eat.getVariables().setPoint("pos", OffsetInDirection(pos, directions[n]));
        eat.getVariables().setInt("arrow", directions[n]);
        SendTo(kHens[n], eat);
    }
}

bool Hall::AnyPersonInState3() const
{
    for (PeopleParent* person : DialogOrder())
        if (person->IsInDialogNow() == 3)
            return true;
    return false;
}

PeopleParent* Hall::FindDialogPerson(int place) const
{
    for (PeopleParent* person : DialogOrder())
        if (person->IsInDialogNow() == place)
            return person;
    ReportAssertion("No such dialog person us " + Core::IntToString(place), kAssertionFailed, "src\\Hall",
                    __LINE__);
    return nullptr;
}
