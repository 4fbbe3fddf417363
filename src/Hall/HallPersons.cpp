// The hall's persons in the scripts' and the dialogs' service: the person
// who takes a place in the current dialog.
#include "Hall/Hall.h"

#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/StringUtils.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"

namespace {

// The current persons in the order the dialog lookups ask them.
std::vector<PeopleParent*> DialogOrder()
{
    return PresentPersons({currentPersons.tom, currentPersons.dog, currentPersons.linda, currentPersons.farmer});
}

} // namespace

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
