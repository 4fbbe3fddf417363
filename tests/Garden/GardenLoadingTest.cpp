// The garden's life and its loading: the one instance, the empty garden
// either XML reader builds, the object factory and the readers of the scene
// file's object sections and of the rain points.
#include "GardenTestSupport.h"

#include <tinyxml.h>

namespace {

using GardenLife = GardenTest;
using GardenLoading = GardenTest;

// What the constructor leaves, as text, so that two gardens compare.
std::string Described(const Garden& g)
{
    // The order of the parts matters: the test below compares the whole text with a literal, so a
    // field added or moved here has to change there too. Counts come first, then seven numbers,
    // then four flags that print their word or a dash, then the fade.
    std::string out = "mode " + std::to_string(g.mode) + " objects " + std::to_string(g.objects.size()) +
                      " winter " + std::to_string(g.finishedObjects.size()) + " purchases " +
                      std::to_string(g.purchases.size()) + " rain " + std::to_string(g.rainPoints.size()) +
                      " sounds " + std::to_string(g.sounds.entries.size());
    for (int v : {g.activePurchase, g.hoverPurchase, g.lastHoverPurchase, g.activeVariant, g.previousActiveVariant,
                  g.previewVariant, g.objectEditMode})
        out += " " + std::to_string(v);
    out += g.previewVariantOn ? " preview" : " -";
    out += g.showPeople ? " people" : " -";
    out += g.helpMode ? " help" : " -";
    out += g.IsDesignMode() ? " design" : " -";
    out += " fade " + testing::PrintToString(g.peopleFade);
    return out;
}

TEST_F(GardenLife, BothReadersBuildTheSameEmptyGardenWithItsSounds)
{
    // The sounds file has to be there before a garden is built, because the constructor reads it.
    // Its two sections give the "sounds 2" in the expected text.
    folder.write("GardenSounds.txt", "[Birds]\nvolume=1\n[Wind]\nloop=true\npurchase=Bench\n");
    XmlText rapid("<Garden name='Garden'><Objects/></Garden>");
    // The garden is a temporary that dies at the end of this statement, so only its description is
    // left when the second garden is built and the two never live side by side.
    const std::string fromRapid = Described(*std::make_unique<Garden>("Garden", rapid.root()));

    TiXmlElement tiny("Garden");
    tiny.SetAttribute("name", "Garden");
    auto fromTiny = std::make_unique<Garden>("Garden", &tiny);
    EXPECT_EQ(Described(*fromTiny), fromRapid);
    // Six indexes read -1 for "none" and objectEditMode reads 0. In the flags, "- people - -"
    // means no preview, people shown, no help and no design mode.
    EXPECT_EQ(fromRapid, "mode 0 objects 0 winter 0 purchases 0 rain 0 sounds 2 -1 -1 -1 -1 -1 -1 0 - people - - fade 1");
    EXPECT_EQ(fromTiny->name, "Garden");
}

TEST_F(GardenLife, TheInstancePointerFollowsTheGarden)
{
    EXPECT_EQ(gardenInstance, nullptr);
    Garden& g = makeGarden();
    EXPECT_EQ(gardenInstance, &g);
    // Destroying the garden has to clear the global pointer as well, or later scene objects would
    // reach for a garden that is gone.
    garden.reset();
    EXPECT_EQ(gardenInstance, nullptr);

    // Without a garden, children of scene objects are not made.
    XmlText xml("<Object name='P' type='staticTexture' texID='' x='0' y='0' yBound='0'><Children>"
                "<Child name='K' type='staticTexture' texID='' x='0' y='0' yBound='0'/></Children></Object>");
    // The parent is built directly and not by a garden. It needs the garden's factory for its
    // children, so with a null instance it comes out whole but childless.
    GardenObject parent(xml.root(), "P");
    EXPECT_FALSE(parent.HasChildren());
}

TEST_F(GardenLoading, TypeWordsAreMatchedExactly)
{
    makeGarden();
    XmlText xml("<Object name='x' texID='' x='0' y='0' yBound='0'/>");
    // The refused words include two that differ from an accepted one only in the case of their
    // letters, so a comparison that ignores case would fail here.
    const struct {
        const char* word;
        bool made;
    } cases[] = {
        {"staticTexture", true}, {"StandartObject", true}, {"SimpleAppearObject", true},
        {"GardenObjectWithEffect", true}, {"Gazone", true}, {"lpStaticTexture", true},
        {"StaticTexture", false}, {"statictexture", false}, {"", false}, {"Garden", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // CreateObject gives null for a word it does not know. What it does make belongs to the
        // caller until it is entered in the garden, so the test holds it in a unique_ptr.
        std::unique_ptr<GardenObject> made(garden->CreateObject(c.word, xml.root(), "x"));
        EXPECT_EQ(made != nullptr, c.made);
        if (made) {
            EXPECT_EQ(made->GetName(), "x");
        }
    }
}

TEST_F(GardenLoading, FirstLoadFillsTheSceneAndKeepsTheFirstOfAName)
{
    folder.write("Purchases.xml",
                 SceneFile(PlainObject("Well", "x='10.5' y='20' yBound='3'") + PlainObject("Bare") +
                               PlainObject("Well", "x='99' y='99' yBound='99'") +
                               PlainObject("Fence", "x='1' y='1' yBound='1'", "StaticTexture") +
                               "<Object name='Tree' type='staticTexture' texID='' x='0' y='0' yBound='0'><Children>"
                               "<Child name='Apple' type='staticTexture' texID='' x='5' y='6' yBound='0'/>"
                               "</Children></Object>",
                           "<Purchase name='Bench'><Specimen/><Specimen><Object name='BenchP0Eur'/></Specimen>"
                           "</Purchase>",
                           PlainObject("Snowman", "x='7' y='8' yBound='9'")));
    folder.write("RainPoints.xml", "<Rain><RainPoints x='3' y='4'/><Other x='9'/><RainPoints y='7'/></Rain>");
    makeGarden().FirstTimeLoad();

    // The tree's Apple belongs to its parent and BenchP0Eur is only named by its purchase, so
    // neither adds to this count.
    EXPECT_EQ(garden->objects.size(), 3u + 50u)
        << "Well, Bare, Tree and the 50 rain drops; the second Well and Fence are not made";
    ASSERT_NE(object("Well"), nullptr);
    EXPECT_FLOAT_EQ(object("Well")->x, 10.5f);
    EXPECT_FLOAT_EQ(object("Well")->y, 20.0f);
    EXPECT_FLOAT_EQ(object("Well")->yBound, 3.0f);
    ASSERT_NE(object("Bare"), nullptr);
    EXPECT_FLOAT_EQ(object("Bare")->x, 0.0f) << "missing numbers read 0";
    EXPECT_FLOAT_EQ(object("Bare")->yBound, 0.0f);
    EXPECT_EQ(object("Fence"), nullptr);
    ASSERT_NE(object("Tree"), nullptr);
    // The assertion has to stop the test here, since the next line reads through the child.
    ASSERT_NE(object("Tree")->FirstChild(), nullptr) << "children come through the garden's factory";
    EXPECT_EQ(object("Tree")->FirstChild()->GetName(), "Apple");

    ASSERT_EQ(garden->purchases.size(), 1u);
    EXPECT_EQ(garden->purchases[0].name, "Bench");
    ASSERT_EQ(garden->finishedObjects.size(), 1u);
    EXPECT_FLOAT_EQ(garden->finishedObjects.at("Snowman")->y, 8.0f);
    // Only elements named RainPoints count, so Other is skipped although it has an x. The last
    // point has no x and reads (0, 7).
    ASSERT_EQ(garden->rainPoints.size(), 2u);
    EXPECT_EQ(garden->rainPoints[0], IPoint(3, 4));
    EXPECT_EQ(garden->rainPoints[1], IPoint(0, 7));

    const std::string logged = log.logged();
    EXPECT_NE(logged.find("a second object named \"Well\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("unknown type \"StaticTexture\""), std::string::npos) << logged;
}

TEST_F(GardenLoading, WithoutTheSceneFileNothingIsLoaded)
{
    folder.write("RainPoints.xml", "<Rain><RainPoints x='3' y='4'/></Rain>");
    // The rain file is good here, so its points can be absent only because the load gave up before
    // reaching it.
    makeGarden().FirstTimeLoad();
    EXPECT_TRUE(garden->objects.empty());
    EXPECT_TRUE(garden->rainPoints.empty()) << "the load stops at the missing file";
    EXPECT_NE(log.logged().find("Purchases.xml"), std::string::npos);

    // The Scene element is never closed, so the text does not parse. The same garden then loads
    // again, which shows that a failed load can be tried once more and still leaves it empty.
    folder.write("Purchases.xml", "<Scene><Objects>" + PlainObject("Well"));
    garden->FirstTimeLoad();
    EXPECT_TRUE(garden->objects.empty()) << "a broken file is no scene either";
}

TEST_F(GardenLoading, AnEmptyRainFileLeavesNoRainPoints)
{
    // An empty scene file is still needed: without one the load would stop early and the rain list
    // would be empty for another reason.
    folder.write("Purchases.xml", SceneFile(""));
    folder.write("RainPoints.xml", "<Rain/>");
    makeGarden().FirstTimeLoad();
    EXPECT_TRUE(garden->rainPoints.empty());
}

TEST_F(GardenLoading, AWinterLoadReplacesTheFinishedGarden)
{
    makeGarden();
    XmlText first(SceneFile("", "", PlainObject("Snowman") + PlainObject("Sled")));
    XmlText second(SceneFile("", "", PlainObject("Icicle")));
    garden->LoadWinterObjects(first.root()->first_node("Winter"));
    // The second load must clear what the first one made. Adding to it would leave three objects,
    // Snowman, Sled and Icicle, where one is expected.
    garden->LoadWinterObjects(second.root()->first_node("Winter"));
    ASSERT_EQ(garden->finishedObjects.size(), 1u);
    EXPECT_EQ(garden->finishedObjects.begin()->first, "Icicle");
}

TEST_F(GardenLoading, AReloadReplacesObjectsButSparesThePersons)
{
    makeGarden();
    XmlText first(SceneFile(PlainObject("Well", "x='10' y='0' yBound='0'") +
                            PlainObject("Tom", "x='1' y='0' yBound='0'") +
                            PlainObject("Dog", "x='2' y='0' yBound='0'")));
    garden->LoadObjects(first.root()->first_node("Objects"));
    // This pointer is good only until the reload, which replaces the Well. Tom and the dog are
    // kept, so their pointers may still be used afterwards.
    GardenObject* oldWell = object("Well");
    GardenObject* tom = object("Tom");
    GardenObject* dog = object("Dog");
    // Both the picked object and the selection refer to the Well that is about to be replaced, so
    // the reload has to empty them or they would point to a dead object.
    garden->pickedObject = oldWell;
    garden->editSelection.push_back(oldWell);

    // Each element tries one path: the Well is replaced, Tom is kept with his old x, Linda is not
    // made, the Pond is new, and the Dog's unknown type must not cost the garden the dog it has.
    XmlText second(SceneFile(PlainObject("Well", "x='50' y='0' yBound='0'") +
                             PlainObject("Tom", "x='60' y='0' yBound='0'") +
                             PlainObject("Linda", "x='70' y='0' yBound='0'") +
                             PlainObject("Pond", "x='80' y='0' yBound='0'") +
                             PlainObject("Dog", "", "NoSuchKind")));
    garden->ReloadObjects(second.root()->first_node("Objects"));

    ASSERT_NE(object("Well"), nullptr);
    EXPECT_FLOAT_EQ(object("Well")->x, 50.0f) << "the new object took the old one's place";
    EXPECT_EQ(object("Tom"), tom);
    EXPECT_FLOAT_EQ(tom->x, 1.0f);
    EXPECT_EQ(object("Dog"), dog);
    EXPECT_EQ(object("Linda"), nullptr) << "a person is never made by a reload";
    ASSERT_NE(object("Pond"), nullptr);
    EXPECT_EQ(garden->pickedObject, nullptr);
    EXPECT_TRUE(garden->editSelection.empty());
    // Well, Tom, Dog and Pond. There are no rain drops in the count because the sections were read
    // directly and not through FirstTimeLoad.
    EXPECT_EQ(garden->objects.size(), 4u);
}

} // namespace
