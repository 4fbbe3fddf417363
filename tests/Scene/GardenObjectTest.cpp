// The scene object base: its description read and written back, its
// children, the operations it hands down to them, and buying.
#include "SceneTestSupport.h"

namespace {

// The name comes from the constructor, not from the element, yet it is saved as the first key, and
// type as the last. Optional fields still at their defaults leave no trace in the saved text.
TEST(GardenObject, AnElementWithOnlyTheRequiredKeysTakesTheDefaultsAndSavesThemNot)
{
    XmlText xml("<Object type='Plain' x='2.5' y='100' yBound='0.1'/>");
    GardenObject object(xml.root(), "Well");
    EXPECT_EQ(object.name, "Well");
    EXPECT_EQ(object.type, "Plain");
    EXPECT_FLOAT_EQ(object.x, 2.5f);
    EXPECT_FLOAT_EQ(object.yBound, 0.1f);
    EXPECT_EQ(object.buyPause, 0.0f);
    EXPECT_EQ(object.buyCountdown, 0.0f);
    EXPECT_EQ(object.buyTimeScale, 1.0f);
    EXPECT_TRUE(object.IsClickSoundEnabled());
    EXPECT_EQ(object.appearAlpha, 1.0f);
    EXPECT_EQ(Saved(object), "<Object name=\"Well\" x=\"2.5\" y=\"100\" yBound=\"0.1\" type=\"Plain\" />");
}

// The comparison is exact and minds the case, so "True" and even an empty value switch the sound
// off, while a missing key leaves it on. Saving does not keep the original wording: "yes" and "0"
// both come back as "false", and the on state is not written.
TEST(GardenObject, ClickSoundIsOnOnlyForExactlyTrueOrOne)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"true", true}, {"1", true}, {"True", false}, {"yes", false}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        XmlText xml(std::string("<Object type='Plain' x='0' y='0' yBound='0' sample_click_enable='") + c.value +
                       "'/>");
        GardenObject object(xml.root(), "o");
        EXPECT_EQ(object.IsClickSoundEnabled(), c.on);
        const bool written = Saved(object).find("sample_click_enable=\"false\"") != std::string::npos;
        EXPECT_EQ(written, !c.on);
    }
}

TEST(GardenObject, BuyingKeysAreWrittenOnlyAwayFromTheirDefaults)
{
    XmlText xml("<Object type='Plain' x='1' y='2' yBound='3' buyPause='2' buyTimeScale='0.5'/>");
    GardenObject object(xml.root(), "Fence");
    // Reading the pause also loads the countdown, before any StartBuying.
    EXPECT_EQ(object.buyCountdown, 2.0f);
    object.activeObject = true;
    EXPECT_EQ(Saved(object), "<Object name=\"Fence\" x=\"1\" y=\"2\" yBound=\"3\" buyPause=\"2\" "
                             "buyTimeScale=\"0.5\" activeObject=\"true\" type=\"Plain\" />");
}

// A missing key does not stop the construction: text becomes empty and numbers become 0. The log
// line quotes the element's own attributes, so the faulty element can be found in a large scene.
TEST(GardenObject, MissingRequiredKeysAreLoggedWithTheElementAndReadAsEmpty)
{
    GlobalLogCapture log;
    XmlText xml("<Object x='7' tag='bench'/>");
    GardenObject object(xml.root(), "Bench");
    EXPECT_EQ(object.type, "");
    EXPECT_EQ(object.x, 7.0f);
    EXPECT_EQ(object.y, 0.0f);
    EXPECT_EQ(object.yBound, 0.0f);
    const std::string logged = log.logged();
    for (const char* key : {"\"type\"", "\"y\"", "\"yBound\""})
        EXPECT_NE(logged.find(std::string("missing ") + key + " in element \"Object\" x=\"7\" tag=\"bench\""),
                  std::string::npos)
            << key;
    // The key that was present must not be reported, which shows the check is made key by key.
    EXPECT_EQ(logged.find("missing \"x\""), std::string::npos);
}

// Children are told apart by their attributes, not by their tag, so "Anything" is read like
// "Child" and saved back as "Child". Unlike the parent, a child takes its name from its element.
TEST(GardenObject, ChildrenAreMadeInOrderWhateverTheirElementNameAndReadBack)
{
    // The creator supplies the factory that children are made with, so it must be in place before
    // the parent is constructed; without one the children are skipped.
    CreatorScope creator;
    XmlText xml("<Object type='Plain' x='0' y='0' yBound='0'><Children>"
                   "<Child name='A' type='Plain' x='1' y='1' yBound='1' buyPause='1.5'/>"
                   "<Anything name='B' type='Plain' x='2' y='2' yBound='2'>"
                   "<Children><Child name='B1' type='Plain' x='3' y='3' yBound='3'/></Children></Anything>"
                   "</Children></Object>");
    GardenObject parent(xml.root(), "P");
    const std::vector<GardenObject*> children = parent.GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->name, "A");
    EXPECT_EQ(children[0]->buyPause, 1.5f);
    EXPECT_EQ(children[1]->name, "B");
    ASSERT_EQ(children[1]->GetChildren().size(), 1u);
    EXPECT_EQ(children[1]->GetChildren()[0]->name, "B1");

    const std::string saved = Saved(parent);
    EXPECT_EQ(saved, "<Object name=\"P\" x=\"0\" y=\"0\" yBound=\"0\" type=\"Plain\"><Children>"
                     "<Child name=\"A\" x=\"1\" y=\"1\" yBound=\"1\" buyPause=\"1.5\" type=\"Plain\" />"
                     "<Child name=\"B\" x=\"2\" y=\"2\" yBound=\"2\" type=\"Plain\"><Children>"
                     "<Child name=\"B1\" x=\"3\" y=\"3\" yBound=\"3\" type=\"Plain\" /></Children></Child>"
                     "</Children></Object>");
    // Reading the saved text and saving it again must give the same text, so nothing is lost or
    // reordered on a second pass, nested children included.
    EXPECT_EQ(SavedAgain<GardenObject>(saved, "P"), saved);
}

// The same text is read twice, once with a factory and once without. An unknown type costs only
// that child: its siblings are still made, so "A" and the nameless one remain.
TEST(GardenObject, ChildrenThatCannotBeMadeAreSkippedAndLogged)
{
    GlobalLogCapture log;
    const std::string text = "<Object type='Plain' x='0' y='0' yBound='0'><Children>"
                             "<Child name='A' type='Plain' x='0' y='0' yBound='0'/>"
                             "<Child name='Ghost' type='Unheard' x='0' y='0' yBound='0'/>"
                             "<Child type='Plain' x='0' y='0' yBound='0'/>"
                             "</Children></Object>";
    {
        CreatorScope creator;
        XmlText xml(text);
        GardenObject parent(xml.root(), "P");
        // The nameless child is made, under an empty name.
        ASSERT_EQ(parent.GetChildren().size(), 2u);
        EXPECT_EQ(parent.GetChildren()[1]->name, "");
    }
    EXPECT_NE(log.logged().find("child \"Ghost\" of \"P\" has the unknown type \"Unheard\""), std::string::npos);
    EXPECT_NE(log.logged().find("missing \"name\" in element \"Child\""), std::string::npos);

    // With a null factory even the well-formed child "A" is skipped, and the parent itself is
    // still made.
    CreatorScope none(nullptr);
    XmlText xml(text);
    GardenObject parent(xml.root(), "Q");
    EXPECT_FALSE(parent.HasChildren());
    EXPECT_NE(log.logged().find("no object factory yet: child \"A\" of \"Q\" skipped"), std::string::npos);
}

// A parent with children C and D, where D has a child of its own.
struct Family
{
    // The parent builds its whole tree inside this initializer list, so the factory and the parsed
    // text must exist by then.
    Family()
        : xml("<Object type='Plain' x='0' y='0' yBound='0'><Children>"
              "<Child name='C' type='Plain' x='0' y='0' yBound='0'/>"
              "<Child name='D' type='Plain' x='0' y='0' yBound='0'>"
              "<Children><Child name='D1' type='Plain' x='0' y='0' yBound='0'/></Children></Child>"
              "</Children></Object>"),
          parent(xml.root(), "P")
    {
    }
    // The at() calls throw when a child was not made, so a failed setup ends the test instead of
    // reading past the list.
    GardenObject* child(size_t i) const { return parent.GetChildren().at(i); }
    GardenObject* grandchild() const { return child(1)->GetChildren().at(0); }

    // Members are initialized in this order: creator and xml have to stay above parent.
    // Destruction runs the other way, so the parent goes while both still exist.
    CreatorScope creator;
    XmlText xml;
    GardenObject parent;
};

// The inserted children keep their own order ahead of what the list held: C, D, A, B. D1 is not
// among them, which is why the size is 4 and not 5.
TEST(GardenObject, ChildQueriesSeeDirectChildrenOnlyAndInsertInFront)
{
    Family f;
    EXPECT_TRUE(f.parent.HasChild(f.child(0)));
    EXPECT_FALSE(f.parent.HasChild(f.grandchild()));
    EXPECT_FALSE(f.grandchild()->HasChildren());

    GardenObject a("A"), b("B");
    std::vector<GardenObject*> list{&a, &b};
    f.parent.InsertChildrenInto(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->name, "C");
    EXPECT_EQ(list[1]->name, "D");
    EXPECT_EQ(list[2], &a);
    EXPECT_EQ(list[3], &b);
}

// The checks look at the grandchild because it is reached only if the child hands the call on in
// its turn.
TEST(GardenObject, EnablingAndBuyingReachEveryDescendant)
{
    Family f;
    f.parent.SetEnabled(true);
    EXPECT_TRUE(f.grandchild()->IsEnabled());
    f.parent.SetEnabled(false);
    EXPECT_FALSE(f.grandchild()->IsEnabled());
    EXPECT_FALSE(f.child(0)->IsEnabled());

    f.grandchild()->buyPause = 3.0f;
    f.parent.buyPause = 2.0f;
    f.parent.StartBuying(true, 5.0f);
    // The base keeps its own pause; the value passed is for kinds that want it.
    EXPECT_EQ(f.parent.buyCountdown, 2.0f);
    // The grandchild starts from its own 3 seconds, neither from its ancestor's 2 nor from the 5
    // passed in.
    EXPECT_EQ(f.grandchild()->buyCountdown, 3.0f);
    EXPECT_TRUE(f.grandchild()->buying);
    f.parent.Update(0.1f);
    // The bare base has no appearing of its own, but Update only passes dt on.
    EXPECT_TRUE(f.parent.buying);
    f.parent.UpdateBuying(0.1f);
    // One call is enough to end the buying, although 0.1 is far below the pause of 2: the base
    // does not wait for its countdown.
    EXPECT_FALSE(f.parent.buying);
    f.parent.StartBuying(false, -1000.0f);
    EXPECT_FALSE(f.child(0)->buying);
    // This child never had a pause, so its countdown is its own 0 and not the -1000 passed in.
    EXPECT_EQ(f.child(0)->buyCountdown, 0.0f);
}

// Takes every click and counts what reaches it.
class Grabber : public GardenObject
{
public:
    explicit Grabber(const Core::XmlNode* element, const std::string& name_) : GardenObject(element, name_) {}
    bool MouseDown(const IPoint&) override
    {
        // The click is not handed on to the base, so children of a Grabber would not see it.
        ++downs;
        return true;
    }
    void AcceptMessage(const Message& message) override
    {
        // The message is noted first and then given to the base, which keeps the usual handling
        // and passing on intact.
        messages.push_back(message.getPublisher());
        GardenObject::AcceptMessage(message);
    }
    int downs = 0;
    std::vector<std::string> messages;
};

TEST(GardenObject, ClicksAndMessagesReachTheChildrenButTheBaseNeverTakesAClick)
{
    // This factory ignores the type and makes a Grabber for whatever it is asked, which is what
    // makes the static_cast below valid.
    CreatorScope creator([](const std::string&, const Core::XmlNode* e, const std::string& n) {
        return new Grabber(e, n);
    });
    XmlText xml("<Object type='Plain' x='0' y='0' yBound='0'><Children>"
                   "<Child name='G' type='Grab' x='0' y='0' yBound='0'/></Children></Object>");
    GardenObject parent(xml.root(), "P");
    auto* grabber = static_cast<Grabber*>(parent.GetChildren().at(0));
    // The child answers true, yet the parent still returns false: the click is passed down, but
    // the child's answer is not passed up.
    EXPECT_FALSE(parent.MouseDown(IPoint(1, 1)));
    EXPECT_EQ(grabber->downs, 1);
    parent.AcceptMessage(Message("SetTexture", "x"));
    EXPECT_EQ(grabber->messages, std::vector<std::string>{"SetTexture"});
    // An unknown question is answered with an empty message rather than an error, and the base,
    // having no picture, has an empty rectangle.
    EXPECT_EQ(parent.Query(Message("Anything")).getPublisher(), "");
    EXPECT_EQ(parent.GetRect(), IRect(0, 0, 0, 0));
}

// The position and pivot are changed after reading, so the copy can only have them from the
// fields, not from the element. The original must keep both children, and the loss in the copy is
// logged.
TEST(GardenObject, ACopyTakesEveryFieldButLeavesTheChildrenWithTheOriginal)
{
    GlobalLogCapture log;
    Family f;
    f.parent.x = 4.0f;
    f.parent.SetPivot(1.0f, 2.0f);
    GardenObject copy(f.parent);
    EXPECT_EQ(copy.x, 4.0f);
    EXPECT_EQ(copy.GetPivotY(), 2.0f);
    EXPECT_FALSE(copy.HasChildren());
    EXPECT_EQ(f.parent.GetChildren().size(), 2u);
    EXPECT_NE(log.logged().find("copy of \"P\" made without its children"), std::string::npos);
}

} // namespace
