/*
 * Holds the one shared set and strips null pointers from person lists, so callers need no checks.
 */
#include "App/PersonSet.h"

PersonSet currentPersons;

std::vector<PeopleParent*> PresentPersons(std::initializer_list<PeopleParent*> persons)
{
    std::vector<PeopleParent*> present;
    for (PeopleParent* person : persons)
        if (person)
            present.push_back(person);
    return present;
}
