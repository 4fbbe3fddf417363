// The cut-scene widget as a layer file and scripts drive it: loading once,
// the order of the script calls, the player's start, stop and reset, the
// tables published to scripts, the captions and the scene query.
#include <gtest/gtest.h>

#include <string>

#include <luabind/luabind.hpp>

#include "CutSceneTestSupport.h"

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/LuaHost.h"
#include "Core/Message.h"
#include "SceneGraph/LayeredAnimation.h"
#include "SceneGraph/LayeredAnimationPlayer.h"
#include "SceneGraph/LoSymbol.h"
#include "SceneGraph/LoTexture.h"

namespace {

class LayeredAnimationTest : public CutSceneScriptTest
{
protected:
    void SetUp() override
    {
        CutSceneScriptTest::SetUp();
        // Lua globals and the static scene values can outlast a test, so both are put back here.
        // The script functions record themselves in calls, failDo makes the frame function fail,
        // and Cut is the global that an uploaded set publishes.
        run("calls = {} failDo = false Cut = nil");
        LayeredAnimation::SetIdTextScene(0, 0, 0);
        LayeredAnimation::SetAlpha(255);
    }

    static void send(LayeredAnimation& widget, const std::string& command) { widget.AcceptMessage(Message(command)); }
};

TEST_F(LayeredAnimationTest, BeforeUploadPlayStopAndResetAreIgnored)
{
    LayeredAnimation widget("Mult", nullptr);
    // With no player to act on, the messages are dropped: no script function runs and no
    // controller is added.
    send(widget, "Play");
    send(widget, "Reset");
    send(widget, "Stop");
    send(widget, "Release");
    EXPECT_FALSE(widget.loaded);
    EXPECT_EQ(nullptr, widget.player);
    EXPECT_EQ("", calls());
    EXPECT_TRUE(Core::controllerManager.addedControllers().empty());
    // Drawing an unloaded widget touches nothing.
    widget.Draw();
    EXPECT_EQ(IPoint(70, 520), widget.position);
}

TEST_F(LayeredAnimationTest, UploadResetsBeforeAndAfterInitAndRunsOnce)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    // The first Reset comes from building the player, the second from the load once Init has run,
    // so the scene starts from its reset state whatever Init changed.
    EXPECT_EQ("Reset,Init,Reset", calls());
    ASSERT_NE(nullptr, widget.player);
    EXPECT_TRUE(widget.player->stopped);
    EXPECT_EQ("LayeredAnimationPlayer", widget.player->name);
    EXPECT_EQ(1u, Core::controllerManager.addedControllers().size());

    LayeredAnimationPlayer* first = widget.player;
    // A second Upload has to change nothing; otherwise the script would run again and another
    // player would join the manager.
    send(widget, "Upload");
    EXPECT_EQ("Reset,Init,Reset", calls());
    EXPECT_EQ(first, widget.player);
    EXPECT_EQ(1u, Core::controllerManager.addedControllers().size());
}

TEST_F(LayeredAnimationTest, PlayerRunsOnlyBetweenPlayAndStop)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    LayeredAnimationPlayer* player = widget.player;
    ASSERT_NE(nullptr, player);
    auto* sign = static_cast<LoSymbol*>(widget.layerSet.getLayer("Back")->getObject("Sign"));
    ASSERT_NE(nullptr, sign);
    run("calls = {}");

    // A stopped player ignores its frame: the script is not called and the objects get no time.
    player->Update(0.25f);
    EXPECT_EQ("", calls());
    send(widget, "Play");
    player->Update(0.25f);
    // The script gets the length of the frame, and the objects advance by the same 0.25. Sky
    // starts at its centre, 50, so a move by that step gives 50.25.
    EXPECT_EQ("Do 0.25", calls());
    EXPECT_FLOAT_EQ(0.25f, sign->time);
    // The script moved its object through the published table.
    EXPECT_FLOAT_EQ(50.25f, widget.layerSet.getLayer("Back")->getObject("Sky")->x);

    send(widget, "Stop");
    player->Update(0.25f);
    EXPECT_EQ("Do 0.25", calls());
    EXPECT_FLOAT_EQ(0.25f, sign->time);
    // Reset reaches the script even while stopped. Stopping does not finish the player, so the
    // manager keeps it for the next Play.
    send(widget, "Reset");
    EXPECT_EQ("Do 0.25,Reset", calls());
    EXPECT_FALSE(player->isFinished());
}

TEST_F(LayeredAnimationTest, HiddenLayersAndObjectsAreStillAdvanced)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    AnimLayer* back = widget.layerSet.getLayer("Back");
    back->isVisible = false;
    LayerObject* sign = back->getObject("Sign");
    sign->isVisible = false;
    send(widget, "Play");
    // Neither flag holds back time: the symbol gets the full 0.5 although both it and its layer
    // are hidden.
    widget.player->Update(0.5f);
    EXPECT_FLOAT_EQ(0.5f, static_cast<LoSymbol*>(sign)->time);
}

TEST_F(LayeredAnimationTest, ReadsTheFirstLayerSetAndSkipsWhatMakesNoObject)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    EXPECT_EQ("Cut", widget.layerSet.name);
    ASSERT_EQ(2u, widget.layerSet.layers.size());
    AnimLayer* back = widget.layerSet.layers[0].get();
    EXPECT_EQ("Back", back->name);
    // A "Texture" without "name" and a "Sprite" make nothing.
    ASSERT_EQ(3u, back->objects.size());
    EXPECT_EQ("Sky", back->objects[0]->name);
    EXPECT_EQ("Photo", back->objects[1]->name);
    EXPECT_EQ("Sign", back->objects[2]->name);
    EXPECT_EQ(nullptr, widget.layerSet.getLayer("Missing"));
    EXPECT_EQ(nullptr, back->getObject("Nope"));
}

TEST_F(LayeredAnimationTest, ScriptsReachLayersAndObjectsThroughTheSetsGlobal)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    EXPECT_EQ("50", eval("Cut.Back.Sky.x"));
    EXPECT_EQ("20", eval("Cut.Back.Sky.y"));
    // In a layer's table the entry named layer is the layer itself, next to its objects. Writes
    // reach the C++ object directly, and an empty result from run means the script had no error.
    EXPECT_EQ("", run("Cut.Back.layer.x = 12 Cut.Back.layer.scale = 2 Cut.Back.layer.isVisible = false"));
    AnimLayer* back = widget.layerSet.getLayer("Back");
    EXPECT_FLOAT_EQ(12.0f, back->x);
    EXPECT_FLOAT_EQ(2.0f, back->scale);
    EXPECT_FALSE(back->isVisible);

    EXPECT_EQ("", run("local o = Cut.Back.layer:getObject('Sky') o.angle = 30 o.scaleX = 3 o.rotY = 4 "
                      "o.isVisible = false o.color = Color(10, 20, 30, 40)"));
    LayerObject* sky = back->getObject("Sky");
    EXPECT_FLOAT_EQ(30.0f, sky->angle);
    EXPECT_FLOAT_EQ(3.0f, sky->scaleX);
    EXPECT_FLOAT_EQ(4.0f, sky->rotY);
    EXPECT_FALSE(sky->isVisible);
    EXPECT_EQ(40, sky->color.alpha);
    // An unknown name gives nil through the method and through the table alike, so a script can
    // test for it.
    EXPECT_EQ("nil", eval("Cut.Back.layer:getObject('Nope')"));
    EXPECT_EQ("nil", eval("Cut.Back.Nope"));

    EXPECT_EQ("", run("Cut.Back.Photo:Do('WrapH')"));
    EXPECT_TRUE(static_cast<LoTexture*>(back->getObject("Photo"))->flipH);
}

TEST_F(LayeredAnimationTest, AnObjectNamedLayerHidesTheLayerEntry)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    // The rectangle "layer" of 10 x 8 sits at its centre.
    EXPECT_EQ("5", eval("Cut.Front.layer.x"));
    EXPECT_EQ("4", eval("Cut.Front.layer.y"));
    // Objects and the layer share one table, and here the object's entry has replaced the layer's.
    // A rectangle has no getObject, so scripts cannot reach this layer through its table.
    EXPECT_EQ("nil", eval("Cut.Front.layer.getObject"));
}

TEST_F(LayeredAnimationTest, TheSetsGlobalGoesWithTheWidget)
{
    {
        LayeredAnimation widget("Mult", nullptr);
        send(widget, "Upload");
        EXPECT_NE("nil", eval("Cut"));
    }
    EXPECT_EQ("nil", eval("Cut"));
    // The player left with the manager no longer touches the layers and is swept.
    ASSERT_EQ(1u, Core::controllerManager.addedControllers().size());
    IController* player = Core::controllerManager.addedControllers().front();
    EXPECT_TRUE(player->isFinished());
    // The player belongs to the manager and outlives the widget, so it may still get a frame and
    // must then leave the destroyed layers alone. FlushAdded comes before update because it moves
    // the player from the added list into the one that update sweeps.
    player->Update(0.1f);
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.1f);
    EXPECT_TRUE(Core::controllerManager.controllers().empty());
}

TEST_F(LayeredAnimationTest, APlayerDeletedByTheManagerIsForgottenByItsWidget)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    // clear deletes the player, and the widget's pointer becomes null with it. Play and Reset then
    // do nothing, so the calls are still those of the load.
    Core::controllerManager.clear();
    EXPECT_EQ(nullptr, widget.player);
    send(widget, "Play");
    send(widget, "Reset");
    EXPECT_EQ("Reset,Init,Reset", calls());
}

TEST_F(LayeredAnimationTest, FailingScriptsAreReportedAndThePlayerGoesOn)
{
    LayeredAnimation widget("Mult", nullptr);
    send(widget, "Upload");
    send(widget, "Play");
    run("failDo = true");
    lua_State* L = Core::MainLuaState;
    // A failing call has to leave the Lua stack as it found it. One error text left behind per
    // frame would make the top five higher after the loop.
    const int top = lua_gettop(L);
    for (int i = 0; i < 5; ++i)
        widget.player->Update(0.1f);
    EXPECT_EQ(top, lua_gettop(L));
    run("failDo = false calls = {}");
    widget.player->Update(0.5f);
    EXPECT_EQ("Do 0.5", calls());
}

TEST_F(LayeredAnimationTest, ScenesMapToTheirCaptions)
{
    // Scenes 8 and 9 have each other's caption, and 30 selects the caption 3a. Numbers outside the
    // table of captions, such as 11, 0 and -1, give an empty id.
    const struct {
        int scene;
        const char* id;
    } cases[] = {{1, "Scene_1"}, {5, "Scene_5"},  {7, "Scene_7"},   {8, "Scene_9"}, {9, "Scene_8"},
                 {10, "Scene_10"}, {30, "Scene_3a"}, {11, ""}, {0, ""}, {-1, ""}, {3, "Scene_3"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, LayeredAnimation::captionTextId(c.scene)) << c.scene;
}

TEST_F(LayeredAnimationTest, ScriptsSetTheSceneThatTheQueryAnswers)
{
    LayeredAnimation widget("Mult", nullptr);
    EXPECT_EQ("", run("SetIdTextScene(3, 0, 0)"));
    // The scene belongs to the class and not to a widget, so the query answers although this
    // widget was never uploaded.
    Message answer = widget.QueryState(Message("GetCurrentScene"));
    EXPECT_TRUE(answer.is("SceneNumber"));
    EXPECT_EQ(3, answer.getIntegerParam());

    EXPECT_EQ("", run("SetIdTextScene(8, 100, 700) SetAlpha(128) SetSpeed(9)"));
    EXPECT_EQ(8, LayeredAnimation::scene().sceneNumber);
    EXPECT_EQ(100, LayeredAnimation::scene().captionX);
    EXPECT_EQ(700, LayeredAnimation::scene().captionY);
    EXPECT_EQ(128, LayeredAnimation::scene().captionAlpha);
    EXPECT_EQ(9, LayeredAnimation::scene().speed);
    EXPECT_TRUE(widget.QueryState(Message("Other")).is(""));
}

TEST_F(LayeredAnimationTest, CaptionAlphaStaysInTheColourRange)
{
    // Values are clamped, not wrapped: 300 becomes 255, where a byte would make it 44, and -5
    // becomes 0.
    LayeredAnimation::SetAlpha(300);
    EXPECT_EQ(255, LayeredAnimation::scene().captionAlpha);
    LayeredAnimation::SetAlpha(-5);
    EXPECT_EQ(0, LayeredAnimation::scene().captionAlpha);
}

} // namespace
