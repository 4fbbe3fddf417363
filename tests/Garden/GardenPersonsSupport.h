#pragma once
// The garden's persons in tests: real ones of their classes, so that they
// are the scripts' current persons as their constructors make them, which
// write down what they are told as the recording objects do, how they are
// told to finish their behaviour ("finish Name now" or "finish Name later")
// and leaving a dialog ("exit Name").
#include "GardenSceneTestSupport.h"

#include "App/PersonSet.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/PersParent.h"
#include "People/Tom.h"

template <class Kind>
class RecordedPerson : public Kind
{
public:
    RecordedPerson(const std::string& name, const std::string& type)
        : Kind(XmlText("<Object name='" + name + "' type='" + type + "' x='100' y='100'/>").root(), name, true)
    {
    }
    void AcceptMessage(const Message& message) override { SceneCalls().push_back(MessageCall(this->name, message)); }
    void FastFinishCurrentBehaviuor(bool now) override
    {
        SceneCalls().push_back("finish " + this->name + (now ? " now" : " later"));
    }
    void ExitDialog() override { SceneCalls().push_back("exit " + this->name); }
};

using RecordedFarmer = RecordedPerson<LittlePeople>;
using RecordedTom = RecordedPerson<Tom>;
using RecordedDog = RecordedPerson<Dog>;
using RecordedLinda = RecordedPerson<Linda>;

class GardenPersonsTest : public GardenSceneTest
{
protected:
    void SetUp() override
    {
        GardenSceneTest::SetUp();
        // The persons and animals walk on no map here.
        PersParent::Shared() = PersParent::SharedMaps();
        PersParent::Shared().garden.loaded = true;
        PersParent::Shared().hall.loaded = true;
    }
    void TearDown() override
    {
        GardenSceneTest::TearDown();
        currentPersons = PersonSet();
        PersParent::Shared() = PersParent::SharedMaps();
    }
    // The person of the kind into the garden's map under its name; it is
    // the current one of its kind.
    template <class Kind>
    RecordedPerson<Kind>* addPerson(const std::string& name, const std::string& type)
    {
        auto* made = new RecordedPerson<Kind>(name, type);
        garden->objects[name] = made;
        return made;
    }
    void addPersons()
    {
        addPerson<LittlePeople>("LittlePeople", "littlePeople");
        addPerson<Tom>("Tom", "Tom");
        addPerson<Linda>("Linda", "Linda");
        addPerson<Dog>("Dog", "Dog");
    }
};
