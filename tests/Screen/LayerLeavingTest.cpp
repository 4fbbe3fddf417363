// A layer that leaves the stack hears "Deinit" while it is still on it, and
// is taken off only afterwards: its handler can still find itself there.
#include <functional>

#include "ScreenTestSupport.h"
#include "Core/GUIManager.h"
#include "Core/ScreenImpl.h"

namespace {

using Core::screen;
using LayerLeavingTest = ScreenTest;

// Records, at "Deinit", whether the layer was still shown and which layer
// was the top one.
class StackWitness : public MessageFunc
{
public:
    explicit StackWitness(std::string layerName) : layerName_(std::move(layerName)) {}
    void operator()(const Message& message) override
    {
        // Other layer messages are passed over, so pushing a layer leaves no entry. Both questions
        // are put to the screen while the handler runs, which catches the stack as it is at that
        // moment.
        if (message.getPublisher() == "Layer" && message.getData() == "Deinit")
            Events().push_back(layerName_ + ":onScreen=" + (screen.isLayerOnScreen(layerName_) ? "yes" : "no") +
                               " top=" + screen.getMainLayerName());
    }

private:
    std::string layerName_;
};

Layer* witnessedLayer(const std::string& name)
{
    Layer* layer = MakeLayer(name);
    layer->setHandler(new StackWitness(name));
    return layer;
}

TEST_F(LayerLeavingTest, DeinitRunsWhileTheLayerIsStillOnTheStack)
{
    struct Case
    {
        const char* what;
        std::function<void()> leave;
        std::vector<std::string> expected;
    };
    // "clear" and "replace" take layers off from the top: B goes first, and A is itself the top
    // one when its turn comes. "remove" takes A from beneath B, so B is still the top.
    const Case cases[] = {
        {"pop", [] { screen.popLayer(); }, {"B:onScreen=yes top=B"}},
        {"remove", [] { screen.RemoveLayer("A"); }, {"A:onScreen=yes top=B"}},
        {"clear", [] { screen.Clear(); }, {"B:onScreen=yes top=B", "A:onScreen=yes top=A"}},
        {"replace",
         [] {
             // The fade has length 0, but the old layers leave only in the Update() that follows.
             screen.fadeToLayer("C", "", 0);
             screen.Update(0.0f);
         },
         {"B:onScreen=yes top=B", "A:onScreen=yes top=A"}},
    };
    for (const Case& c : cases) {
        screen.reset();
        Core::guiManager.clear();
        witnessedLayer("A");
        witnessedLayer("B");
        // C is there for the "replace" case to go to; the other cases leave it off the stack.
        witnessedLayer("C");
        screen.pushLayer("A");
        screen.pushLayer("B");
        Events().clear();
        c.leave();
        EXPECT_EQ(Events(), c.expected) << c.what;
    }
}

TEST_F(LayerLeavingTest, RemoveLayerStillTakesOnlyTheUpperOccurrenceAfterDeinit)
{
    witnessedLayer("Twice");
    witnessedLayer("Middle");
    screen.pushLayer("Twice");
    screen.pushLayer("Middle");
    screen.pushLayer("Twice");
    Events().clear();
    screen.RemoveLayer("Twice");
    // A second "Twice" lies at the bottom, so onScreen would be yes even after the removal. It is
    // top=Twice that proves the upper one was still there: once it is gone, Middle is the top.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Twice:onScreen=yes top=Twice"}));
    ASSERT_EQ(screen.stack.size(), 2u);
    // Index 0 is the bottom of the stack, so the lower "Twice" is the one that stays.
    EXPECT_EQ(screen.stack[0]->name, "Twice");
    EXPECT_EQ(screen.stack[1]->name, "Middle");
}

} // namespace
