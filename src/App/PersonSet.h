#pragma once
// The persons the script functions act on: one farmer, Tom, dog and Linda.
// The garden and the hall each record a set of their own; choosing a scene
// makes its set the current one. The pointers own nothing.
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
