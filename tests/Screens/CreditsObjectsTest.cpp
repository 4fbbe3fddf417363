// The credits' characters, effects and props: which type word makes which
// object, the objects file's duplicates and unknown words, the effect that
// starts after its pause and is cleared by "Start" and "Finish", a prop
// drawn at its own place, a person's animations in turn, and what each
// kind writes back.
#include "CreditsTestSupport.h"

#include <tinyxml.h>
#include <typeinfo>

#include "People/PersonAnimationFixtures.h"
#include "Render/StreamingAnimation.h"
#include "Screens/CreditsParticle.h"
#include "Screens/CreditsPerson.h"
#include "Screens/CreditsPredmet.h"

namespace {

// The place shared by the smoke objects and the elements built by hand. The effect's position is
// later compared with this x of 500.
const char* const kBase = "x=\"500\" y=\"400\" yBound=\"0\" texID=\"CreditsProp\"";

// The numbers are passed as text so that a test can compare what is written back with the very
// characters it put in. keep becomes "needFinish", which decides whether keptEffect is set.
std::string smoke(const std::string& name, const std::string& pause, const std::string& keep = "1")
{
    return "<Object name=\"" + name + "\" type=\"CreditsParticle\" timeScale=\"1\" " + kBase +
           "><AddParameters nameEffect=\"CreditsSmoke\" pause=\"" + pause + "\" needFinish=\"" + keep +
           "\"/></Object>";
}

// The object's place, (500, 400), and the prop's own "Pos", (60, 70), lie far apart on purpose:
// one pixel at each tells which of them the drawing used.
const char* const kProp = "<Object name=\"Barrel\" type=\"CreditsPredmet\" timeScale=\"1\" x=\"500\" y=\"400\" "
                          "yBound=\"0\" texID=\"CreditsProp\"><AddParameters><PosCenter x=\"5\" y=\"5\"/>"
                          "<Pos x=\"60\" y=\"70\"/></AddParameters></Object>";

class CreditsObjects : public CreditsTest
{
protected:
    // The objects file has to be written before the widget is made, because the constructor reads
    // it; no message is needed for objects to be filled.
    std::unique_ptr<Credits> load(const std::string& objects)
    {
        WriteObjects(objects);
        return std::make_unique<Credits>("Credits", static_cast<const Core::XmlNode*>(nullptr));
    }
};

TEST_F(CreditsObjects, EachTypeWordMakesItsKindAndAnUnknownWordNone)
{
    struct Case {
        const char* type;
        // Compared with typeid, which demands the exact class, where a dynamic_cast would also
        // accept a derived one. Null stands for a word that makes no object.
        const std::type_info* kind;
    };
    const Case cases[] = {{"CreditsPerson", &typeid(CreditsPerson)},
                          {"CreditsParticle", &typeid(CreditsParticle)},
                          {"CreditsPredmet", &typeid(CreditsPredmet)},
                          {"CreditsTree", nullptr}};
    // One element serves every kind. Only the person finds parameters of its own in it; the effect
    // and the prop must be made without theirs.
    XmlText element(std::string("<Object ") + kBase + "><AddParameters size=\"1\" mirror=\"false\"/></Object>");
    for (const Case& c : cases) {
        // CreateObject hands over a plain pointer that the caller owns; the unique_ptr deletes the
        // object at the end of each round.
        std::unique_ptr<GardenObject> object(Credits::CreateObject(c.type, "One", element.root(), 2.0f));
        if (!c.kind) {
            EXPECT_EQ(object, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.type;
        EXPECT_EQ(typeid(*object), *c.kind) << c.type;
        EXPECT_EQ(object->GetName(), "One");
    }
}

TEST_F(CreditsObjects, TheFileSetsPlacesDropsASecondNameAndSkipsUnknownWords)
{
    // Four elements go in and two objects come out: the second "Barrel" and the unknown
    // "CreditsTree" fall away. The second "Barrel" differs in kind and place, so the checks below
    // would show it if it replaced or moved the first.
    auto credits = load(std::string(kProp) +
                        "<Object name=\"Barrel\" type=\"CreditsParticle\" timeScale=\"1\" x=\"1\" y=\"2\" "
                        "yBound=\"3\"><AddParameters nameEffect=\"CreditsSmoke\" pause=\"0\" needFinish=\"0\"/>"
                        "</Object><Tree name=\"Oak\" type=\"CreditsTree\" timeScale=\"1\" x=\"0\" y=\"0\" "
                        "yBound=\"0\"><AddParameters/></Tree>" +
                        smoke("Chimney", "1"));
    ASSERT_EQ(credits->objects.size(), 2u);
    GardenObject* barrel = credits->objects.at("Barrel");
    EXPECT_EQ(typeid(*barrel), typeid(CreditsPredmet)) << "the first of the name stays";
    EXPECT_FLOAT_EQ(barrel->x, 500.0f);
    EXPECT_FLOAT_EQ(barrel->y, 400.0f);
    EXPECT_EQ(credits->objects.count("Chimney"), 1u) << "any element name serves";
    EXPECT_EQ(count(logged(), "a second object named \"Barrel\" is dropped"), 1u) << logged();
    EXPECT_EQ(count(logged(), "CreditsTree"), 1u) << logged();
}

TEST_F(CreditsObjects, AnEffectStartsAfterItsPauseAndStartAndFinishClearIt)
{
    // The two differ in both settings: "Now" has no pause and keeps its effect, "Later" waits one
    // second and keeps none.
    auto credits = load(smoke("Now", "0") + smoke("Later", "1", "0"));
    auto& now = dynamic_cast<CreditsParticle&>(*credits->objects.at("Now"));
    auto& later = dynamic_cast<CreditsParticle&>(*credits->objects.at("Later"));
    now.Update(0.01f);
    ASSERT_EQ(now.effects.proxies().size(), 1u) << "a pause of 0 starts on the first update";
    EXPECT_NE(now.keptEffect, nullptr);
    EXPECT_FLOAT_EQ(now.effects.proxies().front()->effect->getPosition().x, 500.0f);
    // 0.6 s is short of the pause of 1 s, and the second step brings it to 1.2 s.
    later.Update(0.6f);
    EXPECT_TRUE(later.effects.proxies().empty());
    later.Update(0.6f);
    EXPECT_EQ(later.effects.proxies().size(), 1u);
    EXPECT_EQ(later.keptEffect, nullptr) << "\"needFinish\" 0 keeps none";
    later.Update(5.0f);
    EXPECT_EQ(later.effects.proxies().size(), 1u) << "starts once";

    now.AcceptMessage(Message("Finish"));
    // The list of effects is looked at after a step of the observer, not straight after the
    // message; the same order holds for "Start" below.
    observer->Update(0.01f);
    EXPECT_TRUE(now.effects.proxies().empty());
    EXPECT_EQ(now.keptEffect, nullptr);
    now.Update(5.0f);
    EXPECT_TRUE(now.effects.proxies().empty()) << "finish does not restart";

    later.AcceptMessage(Message("Start"));
    observer->Update(0.01f);
    EXPECT_TRUE(later.effects.proxies().empty()) << "start clears the running effect";
    // The wait begins anew at "Start": 0.9 s is too short and 1.1 s is enough. Time counted before
    // the message would make the effect appear too early.
    later.Update(0.9f);
    EXPECT_TRUE(later.effects.proxies().empty()) << "and waits its pause again";
    later.Update(0.2f);
    EXPECT_EQ(later.effects.proxies().size(), 1u);
}

TEST_F(CreditsObjects, APropDrawsAtItsOwnPlaceNotTheObjects)
{
    auto credits = load(kProp);
    clear();
    credits->objects.at("Barrel")->Draw();
    // The picture is 10 x 10, so with its corner at (60, 70) this is its middle. (505, 405) would
    // be the middle if the object's place were used.
    EXPECT_TRUE(near(pixel(65, 75), kPropGreen, 8)) << pixel(65, 75);
    EXPECT_TRUE(near(pixel(505, 405), kBlack, 8)) << pixel(505, 405);
}

TEST_F(CreditsObjects, APersonPlaysItsAnimationsInTurnAndResetsToTheFirst)
{
    XmlText element(std::string("<Object ") + kBase + "><AddParameters size=\"2\" mirror=\"true\"/></Object>");
    CreditsPerson person(element.root(), "Ann", 1.0f);
    EXPECT_FLOAT_EQ(person.size, 2.0f);
    EXPECT_TRUE(person.mirror);
    // Two frames at 8 a second: each animation runs a quarter of a second.
    for (const char* id : {"CreditsWalk", "CreditsWave"}) {
        // Animations and shifts are filled side by side, one shift for each animation, so that
        // current can index both.
        person.animations.push_back(OneColour(id, 120, 2, 8, 2));
        person.animations.back()->SetPlayback(0);
        person.shifts.emplace_back(0, 0);
    }
    person.Update(0.0f);
    EXPECT_EQ(person.current, 0u);
    std::vector<std::size_t> order;
    // 24 steps make 1.2 s, time for more than four animations of 0.25 s. A step of 0.05 s is short
    // enough that no animation passes unseen between two looks, and only changes of current are
    // noted.
    for (int i = 0; i < 24; ++i) {
        person.Update(0.05f);
        if (order.empty() || order.back() != person.current)
            order.push_back(person.current);
    }
    EXPECT_GE(order.size(), 3u);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i % 2) << "in turn, the first after the last";
    // Set by hand so that the reset has something to undo, wherever the loop above ended.
    person.current = 1;
    person.AcceptMessage(Message("ResetPerson"));
    EXPECT_EQ(person.current, 0u);
}

TEST_F(CreditsObjects, EachKindWritesItsOwnParametersBack)
{
    auto credits = load(std::string(kProp) + smoke("Chimney", "1.5"));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
        std::vector<const char*> children;
    };
    // The prop keeps its parameters in child elements and the effect in attributes, so each row
    // leaves the other list empty.
    const Case cases[] = {{"Barrel", {}, {"PosCenter", "Pos"}},
                          {"Chimney", {{"nameEffect", "CreditsSmoke"}, {"pause", "1.5"}, {"needFinish", "1"}}, {}}};
    for (const Case& c : cases) {
        TiXmlElement element("Object");
        credits->objects.at(c.name)->SaveSettings(&element);
        const TiXmlElement* more = element.FirstChildElement("AddParameters");
        ASSERT_NE(more, nullptr) << c.name;
        // EXPECT_STREQ accepts a null pointer, so a missing attribute is reported as a failure and
        // does not crash the test.
        for (const auto& [key, value] : c.attributes)
            EXPECT_STREQ(more->Attribute(key), value) << c.name << " " << key;
        for (const char* child : c.children)
            EXPECT_NE(more->FirstChildElement(child), nullptr) << c.name << " " << child;
    }
    // A fresh element, so that "AddParameters" is found only once. The values are compared as
    // text: 60 must come back as "60", without decimals.
    TiXmlElement element("Object");
    credits->objects.at("Barrel")->SaveSettings(&element);
    const TiXmlElement* pos = element.FirstChildElement("AddParameters")->FirstChildElement("Pos");
    EXPECT_STREQ(pos->Attribute("x"), "60");
    EXPECT_STREQ(pos->Attribute("y"), "70");
}

} // namespace
