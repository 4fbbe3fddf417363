// Layer widgets whose files hold extreme numbers: every position, size,
// offset and limit of a sample of each kind replaced, a few hundred times
// and seeded, by numbers at the ends of the int range (and beyond it). Each
// widget is made, drawn on the real device, pressed, dragged and released at
// far-away points, sent positions of any size and updated; nothing may
// overflow, and the widget keeps numbers a screen can use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/Widget.h"
#include "KindsTestSupport.h"
#include "Support/Damage.h"
#include "Support/HeadlessDevice.h"
#include "math/MathUtils.h"

namespace {

// One of each kind, with every number its file can give.
const char* const kSamples[] = {
    "<CheckBox name='w' startupState='1'><position x='100' y='100' width='40' height='40'/>"
    "<textPosition x='5' y='6'/><state on='ex_on' off='ex_off'/><text>Check</text></CheckBox>",
    "<Slider name='w'><position x='10' y='10' width='200' height='20'/><manipulatorOffset x='3' y='4'/>"
    "<state inactive='ex_track' manipulator='ex_knob'/><limitOffsets min='10' max='110'/></Slider>",
    "<RoundButton name='w'><position x='100' y='100'/><textOffset x='1' y='2'/><pressOffset x='10' y='-10'/>"
    "<ball core='ex_core' core2='ex_core' angle='45'/><shadow normal='ex_on' pressed='ex_off'/>"
    "<board tex='ex_track' x='-5' y='-6'/></RoundButton>",
    "<ListBox name='w' width='200' step='10' numOfItems='3'><position x='500' y='400'/>"
    "<items><item>one</item><item>two</item><item>three</item><item>four</item></items></ListBox>",
    "<Button name='w'><position x='20' y='30'/><rectangle x='1' y='2' width='30' height='40'/></Button>",
    "<OldButton name='w'><position x='20' y='30'/><rectangle x='1' y='2' width='30' height='40'/>"
    "<clientRect x='3' y='4' width='10' height='12'/></OldButton>",
    "<EditBox name='w' limit='3'><position x='50' y='60' width='100' height='20'/></EditBox>",
    "<Text name='w'><position x='40' y='50' width='70' height='30'/><text>Some words to wrap</text></Text>",
};

class ExtremeWidgetNumbers : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        WidgetFactory::clear();
        Core::RegisterEngineWidgetCreators();
        for (const char* id : {"ex_on", "ex_off", "ex_track", "ex_knob", "ex_core"})
            FilePicture(id, 32, 32);
    }
};

// Drawn, pressed on and off the screen and where the file put it, dragged
// between those points and released, scrolled and updated. The mouse itself
// never leaves the window by much; only the widget's numbers are extreme.
void Exercise(GUI::Widget& w)
{
    w.DrawTree();
    const IPoint points[] = {IPoint(0, 0), IPoint(1023, 767), IPoint(-300, 2000), w.position,
                             w.position + IPoint(w.width, w.height)};
    for (const IPoint& p : points) {
        w.HandleMouseDown(p);
        for (const IPoint& q : points)
            w.HandleMouseMove(q);
        w.HandleMouseUp(p);
        w.HandleMouseWheel(-120);
    }
    // Scripts set and ask positions by percent with numbers of any size.
    for (const std::string& number : damage::ExtremeNumbers()) {
        w.AcceptMessage(Message("SetPos", number));
        w.QueryState(Message("GetPos"));
    }
    w.UpdateTree(0.016f);
    w.UpdateTree(1e30f);
    w.DrawTree();
}

TEST_F(ExtremeWidgetNumbers, EveryKindTakesTheEndsOfTheIntRange)
{
    math::SeedRandom(73);
    for (const char* sample : kSamples) {
        for (int round = 0; round < 60; ++round) {
            const std::string text = round == 0 ? sample : damage::MutateNumbers(sample, 1 + round % 4);
            SCOPED_TRACE(text);
            XmlText xml(text);
            std::unique_ptr<GUI::Widget> w(WidgetFactory::create(xml.root()));
            ASSERT_NE(w, nullptr);
            const double seconds = damage::SecondsFor([&] { Exercise(*w); });
            EXPECT_LT(seconds, damage::kSecondsPerInput);
            // What the file gave is held within what a screen can use.
            EXPECT_LE(std::llabs(w->rectangle.x), 4LL * math::kMaxCoordinate);
            EXPECT_LE(std::llabs(w->rectangle.width), 4LL * math::kMaxCoordinate);
        }
    }
}

} // namespace
