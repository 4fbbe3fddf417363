// Input from the window goes down the stack from the top layer until a layer
// that is not input-transparent has had it, and then to the debug layer;
// while a transition holds the screen only moves and releases get through.
#include <functional>

#include "ScreenTestSupport.h"
#include "Core/GUIManager.h"
#include "Core/ScreenImpl.h"

namespace {

using Core::screen;
using InputRoutingTest = ScreenTest;

// Records every input event it gets as "<name>:<event>".
class InputProbe : public GUI::Widget
{
public:
    InputProbe(const std::string& name, bool takesPresses) : GUI::Widget(name), takesPresses_(takesPresses) {}
    // Records the press whether or not it is taken, so a probe that refuses still shows that the
    // press got this far.
    bool MouseDown(IPoint) override
    {
        record("down");
        return takesPresses_;
    }
    void MouseDoubleClick(IPoint) override { record("double"); }
    void MouseUp(IPoint) override { record("up"); }
    void MouseMove(IPoint) override { record("move"); }
    void MouseWheel(int) override { record("wheel"); }
    void AcceptMessage(const Message& message) override
    {
        // Key presses arrive as messages from the publisher "KeyPress", not through a method of
        // their own. Other messages are ignored.
        if (message.getPublisher() == "KeyPress")
            record("key");
    }

private:
    // All probes write to one list, so it also holds the order in which the layers were reached.
    void record(const char* event) { Events().push_back(name + ":" + event); }
    bool takesPresses_;
};

// The probe carries the layer's name, so a recorded event tells which layer had it. The caller
// still has to push the layer.
void probedLayer(const std::string& name, bool inputTransparent = false, bool takesPresses = false)
{
    Layer* layer = MakeLayer(name);
    layer->inputTransparent = inputTransparent;
    layer->addWidget(new InputProbe(name, takesPresses));
}

TEST_F(InputRoutingTest, EventsStopBelowTheFirstOpaqueLayerAndReachTheDebugLayer)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* event;
        // Kept as a function, since the stack has to be built before the event is sent.
        std::function<void()> send;
        bool topTakesPresses;
        Names unlocked;
        Names locked;
    };
    // Top lets input through and Middle does not, so Bottom is in none of the lists. A press that
    // Top takes stops there although the layer is transparent, yet Debug still hears it.
    const Case cases[] = {
        {"move", [] { screen.MouseMove(IPoint(5, 5)); }, false,
         {"Top:move", "Middle:move", "Debug:move"}, {"Top:move", "Middle:move", "Debug:move"}},
        {"up", [] { screen.MouseUp(IPoint(5, 5)); }, false,
         {"Top:up", "Middle:up", "Debug:up"}, {"Top:up", "Middle:up", "Debug:up"}},
        {"down", [] { screen.MouseDown(IPoint(5, 5)); }, false,
         {"Top:down", "Middle:down", "Debug:down"}, {}},
        {"down taken by the transparent top", [] { screen.MouseDown(IPoint(5, 5)); }, true,
         {"Top:down", "Debug:down"}, {}},
        {"double click", [] { screen.MouseDoubleClick(IPoint(5, 5)); }, false,
         {"Top:double", "Middle:double", "Debug:double"}, {}},
        {"wheel", [] { screen.MouseWheel(120); }, false,
         {"Top:wheel", "Middle:wheel", "Debug:wheel"}, {}},
        {"key", [] { screen.KeyPress(0x41); }, false,
         {"Top:key", "Middle:key", "Debug:key"}, {}},
    };
    for (const Case& c : cases) {
        for (bool locked : {false, true}) {
            // Each pass builds its layers again, so no lock or layer is carried over from the pass
            // before.
            screen.reset();
            Core::guiManager.clear();
            probedLayer("Bottom");
            probedLayer("Middle");
            probedLayer("Top", true, c.topTakesPresses);
            probedLayer("Debug");
            // Only the target of the transition. It has no probe and so records nothing.
            MakeLayer("Next");
            screen.pushLayer("Bottom");
            screen.pushLayer("Middle");
            screen.pushLayer("Top");
            screen.setDebugLayer("Debug");
            // Appending a layer starts a transition, which locks the screen; the assertion below
            // makes sure that it did.
            if (locked)
                screen.appendLayer("Next", "", 0x080);
            ASSERT_EQ(screen.isLocked(), locked);
            // Drops whatever building the stack recorded.
            Events().clear();
            c.send();
            EXPECT_EQ(Events(), locked ? c.locked : c.unlocked) << c.event << (locked ? ", locked" : "");
        }
    }
}

} // namespace
