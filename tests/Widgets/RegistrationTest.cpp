// Widget types by word, controllers by name, and layer files meeting a word
// nobody registered.
#include <gtest/gtest.h>

#include "../Core/GlobalLogCapture.h"
#include "Core/ControllerFactory.h"
#include "Core/IController.h"
#include "Core/Layer.h"
#include "Core/VariableSet.h"
#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/Panel.h"
#include "GUI/SolidRect.h"
#include "WidgetTestSupport.h"

namespace {

// Tells a game's own type apart from the engine's: whichever type holds the word SolidRect shows
// up in a dynamic_cast. The constructor takes a name and an element like GUI::Panel's, and ignores
// the element.
class GameSolidRect : public GUI::Widget
{
public:
    GameSolidRect(const std::string& name_, const Core::XmlNode*) : GUI::Widget(name_) {}
};

// The widget registry is static and outlives each test, so every test starts from an empty one and
// decides itself what gets registered, and in which order.
class RegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override { WidgetFactory::clear(); }
    void TearDown() override
    {
        // Clearing has to come first: a word stays with the type that took it first, so a
        // GameSolidRect left under "SolidRect" would survive the engine's registration and leak
        // into later tests.
        WidgetFactory::clear();
        Core::RegisterEngineWidgetCreators();
    }
};

TEST_F(RegistrationTest, EngineTypesAreRegisteredAndMadeByTheirWords)
{
    Core::RegisterEngineWidgetCreators();
    for (const char* word : {"Button", "OldButton", "EditBox", "ListBox", "CheckBox", "Panel", "Slider", "Text",
                             "LayeredAnimation", "RoundButton", "SolidRect", "VideoWidget", "MoviePlayerWidget",
                             "TimeFactorWidget", "ProgressBar", "DelegateWidget", "StretchBoxPanel"})
        EXPECT_TRUE(WidgetFactory::isRegistered(word)) << word;

    XmlFixture xml("<Panel name='p'/>");
    std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(xml.root()));
    ASSERT_NE(dynamic_cast<GUI::Panel*>(widget.get()), nullptr);
    EXPECT_EQ(widget->name, "p");
}

TEST_F(RegistrationTest, AGameTypeRegisteredFirstKeepsItsWord)
{
    // The game registers before the engine. The engine's later attempt at the same word must leave
    // this entry alone.
    EXPECT_TRUE(WidgetFactory::registerType<GameSolidRect>("SolidRect"));
    Core::RegisterEngineWidgetCreators();
    EXPECT_FALSE(WidgetFactory::registerType<GUI::Panel>("Panel")); // taken by the engine now

    XmlFixture xml("<SolidRect name='r'/>");
    std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(xml.root()));
    EXPECT_NE(dynamic_cast<GameSolidRect*>(widget.get()), nullptr);
}

TEST_F(RegistrationTest, AnElementWithoutNameMakesAnUnnamedWidget)
{
    Core::RegisterEngineWidgetCreators();
    XmlFixture xml("<SolidRect><rectangle x='1' y='1' width='2' height='2'/></SolidRect>");
    std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(xml.root()));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->name, "");
}

TEST_F(RegistrationTest, UnknownWidgetTypeInALayerFileIsSkippedWithALogLine)
{
    Core::RegisterEngineWidgetCreators();
    GlobalLogCapture log;
    // The unknown Gizmo stands before SolidRect, so finding "s" proves that loading went on past
    // it.
    XmlFixture xml("<Layer name='L'><Controls><Gizmo name='g'/><SolidRect name='s'/></Controls></Layer>");
    Layer layer(xml.root());
    EXPECT_FALSE(layer.IsWidgetExists("g"));
    EXPECT_TRUE(layer.IsWidgetExists("s"));
    EXPECT_EQ(layer.widgets.size(), 1u);
    EXPECT_NE(log.logged().find("unknown widget type"), std::string::npos);
}

// Carries its limit where the test can read it, which shows that the parameters reached the
// function that made it.
class CountingController : public IController
{
public:
    explicit CountingController(int limit_) : IController("Counting"), limit(limit_) {}
    void Update(float) override { ++count; }
    bool isFinished() override { return count >= limit; }
    int limit;
    int count = 0;
};

TEST(ControllerFactory, MakesRegisteredControllersFromTheirParameters)
{
    TControllerFactory factory;
    VariableSet params;
    params.setInt("limit", 3);
    // A name nobody registered gives null, not an error.
    EXPECT_EQ(factory.Create("Counting", params), nullptr);

    const auto make = [](VariableSet& p) -> IController* {
        return new CountingController(p.getInt("limit"));
    };
    EXPECT_TRUE(factory.Register("Counting", make));
    // A refused registration must not replace the first. This one would make null, so the cast
    // below would fail if it had won.
    EXPECT_FALSE(factory.Register("Counting", [](VariableSet&) -> IController* { return nullptr; }));

    std::unique_ptr<IController> made(factory.Create("Counting", params));
    auto* counting = dynamic_cast<CountingController*>(made.get());
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->limit, 3);
}

// Asks the engine's global factory, where the test above used one of its own.
TEST(ControllerFactory, TheEngineRegistersNoControllerTypes)
{
    VariableSet params;
    EXPECT_EQ(Core::controllerFactory.Create("Fade", params), nullptr);
}

} // namespace
