#pragma once
// The persons the script functions act on: one farmer, Tom, dog and Linda.
// The garden and the hall each record a set of their own; choosing a scene
// makes its set the current one. The pointers own nothing.
#include <initializer_list>
#include <vector>

class PeopleParent;
class LittlePeople;
class Tom;
class Dog;
class Linda;

struct PersonSet
{
    LittlePeople* farmer = nullptr;
    Tom* tom = nullptr;
    Dog* dog = nullptr;
    Linda* linda = nullptr;
};

// Each person's constructor makes itself the current one of its kind; until
// persons exist the set stays empty.
extern PersonSet currentPersons;

// The persons of the list that there are, in its order (the current ones
// as a scene asks them in turn).
std::vector<PeopleParent*> PresentPersons(std::initializer_list<PeopleParent*> persons);
