// The game cursor: its states, the timed type change and the fade, what it
// draws where for each type, the effects at the mouse, the settings file
// with its faults, and the whole road from the mouse over a widget to the
// picture read back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "GameCursorFixture.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"
#include "Render/Animation.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/RawPicture.h"

namespace {

const IPoint kMouse(300, 400);

std::shared_ptr<Render::Animation> animationOf(const MyCursor& cursor, const std::string& id)
{
    CursorInfo* info = cursor.GetCursorInfo(id);
    return info ? info->GetAnimation() : nullptr;
}

int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(GameCursorTest, TimedTypeChangeDipsTheAlphaAndSwitchesAtTheBottom)
{
    struct Case
    {
        const char* what;
        int from, to;
        float time;
        // (steps of 0.05 s, type, alpha) after that many steps
        std::vector<std::tuple<int, int, float>> checks;
    };
    const Case cases[] = {
        {"to the hammer", 0, 5, 1.0f, {{5, 0, 0.293f}, {9, 0, 0.012f}, {10, 5, 0.0f}, {15, 5, 0.293f}, {20, 5, 1.0f}}},
        {"to the type in use", 0, 0, 1.0f, {{5, 0, 0.293f}, {10, 0, 0.0f}, {20, 0, 1.0f}}},
        {"back from the hammer", 5, 0, 0.5f, {{5, 0, 0.0f}, {10, 0, 1.0f}}},
        {"in no time", 0, 5, 0.0f, {{1, 0, 1.0f}, {20, 0, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyCursor changing;
        changing.SetCursorType(c.from);
        changing.ChangeCursorType(c.to, c.time);
        int steps = 0;
        for (const auto& [at, type, alpha] : c.checks) {
            for (; steps < at; ++steps)
                changing.Update(0.05f);
            EXPECT_EQ(changing.GetCursorType(), type) << "after " << at << " steps";
            EXPECT_NEAR(changing.GetAlpha(), alpha, 0.002f) << "after " << at << " steps";
        }
        // Over: the fade rules the alpha again.
        changing.SetFadeMode(1);
        changing.Update(0.05f);
        EXPECT_NEAR(changing.GetAlpha(), 0.9f, 0.002f);
    }
}

TEST_F(GameCursorTest, FadeTakesHalfASecondEachWayAndFadesThePicture)
{
    cursor->SetFadeMode(1);
    for (int i = 0; i < 5; ++i)
        cursor->Update(0.05f);
    EXPECT_NEAR(cursor->GetAlpha(), 0.5f, 0.001f);
    drawAlone(kMouse);
    // The pointer has moved on to its last frame meanwhile.
    const Rgb full = FrameColour("cursor_pointer", 1);
    EXPECT_TRUE(near(pixel(kMouse.x + 10, kMouse.y - 8), {full.r / 2, full.g / 2, full.b / 2}, 3));

    for (int i = 0; i < 15; ++i)
        cursor->Update(0.05f);
    EXPECT_EQ(cursor->GetAlpha(), 0.0f);
    drawAlone(kMouse);
    EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 0);

    // Another mode holds the alpha; 0 brings the cursor back.
    cursor->SetFadeMode(7);
    cursor->Update(0.05f);
    EXPECT_EQ(cursor->GetAlpha(), 0.0f);
    cursor->SetFadeMode(0);
    for (int i = 0; i < 10; ++i)
        cursor->Update(0.05f);
    EXPECT_NEAR(cursor->GetAlpha(), 1.0f, 0.001f);
}

TEST_F(GameCursorTest, HoverAndPressStatesGuardTheClickPicture)
{
    auto click = animationOf(*cursor, "cursor_click");
    ASSERT_TRUE(click);

    cursor->SetActive();
    EXPECT_TRUE(cursor->isActive());
    EXPECT_TRUE(click->playing);
    // The one-frame range played backwards ends at its first step (the
    // first update only starts the clock); a second hover must not start
    // it again.
    cursor->Update(0.2f);
    cursor->Update(0.2f);
    EXPECT_FALSE(click->playing);
    cursor->SetActive();
    EXPECT_FALSE(click->playing);

    // A press on an active cursor shows nothing new.
    cursor->SetPressed();
    EXPECT_FALSE(cursor->isPressed());

    // From the normal picture a press plays the rest of the click once, at
    // double speed.
    cursor->SetNormal();
    EXPECT_FALSE(cursor->isActive());
    EXPECT_EQ(click->currentFrame, 0);
    cursor->SetPressed();
    EXPECT_TRUE(cursor->isPressed());
    cursor->Update(0.05f); // the first update only starts the clock
    cursor->Update(0.05f);
    cursor->Update(0.05f);
    EXPECT_EQ(click->currentFrame, 2);
    // Pressed already: nothing restarts.
    cursor->SetPressed();
    EXPECT_EQ(click->firstFrame, 0);
    EXPECT_EQ(click->currentFrame, 2);
    for (int i = 0; i < 10; ++i)
        cursor->Update(0.05f);
    EXPECT_EQ(click->currentFrame, 3);
    EXPECT_FALSE(click->playing);

    // Back to normal: the click shows its first frame again.
    cursor->SetNormal();
    EXPECT_FALSE(cursor->isActiveOrPressed());
    EXPECT_EQ(click->currentFrame, 0);
}

TEST_F(GameCursorTest, ForbiddenForcesTheCustomCursorOnlyWhenItWasOff)
{
    for (bool optionOn : {false, true}) {
        SCOPED_TRACE(optionOn ? "option on" : "option off");
        state.info.setCustomCursor(optionOn);
        cursor->SetActive();
        cursor->SetForbidden();
        EXPECT_TRUE(cursor->IsForbidden());
        EXPECT_FALSE(cursor->isActiveOrPressed());
        EXPECT_TRUE(state.info.isCustomCursor());
        EXPECT_TRUE(app->customCursor);
        EXPECT_TRUE(animationOf(*cursor, "cursor_forbidden")->playing);

        // A second call does nothing; the next normal state undoes what the
        // first one forced.
        cursor->SetForbidden();
        cursor->SetNormal();
        EXPECT_FALSE(cursor->IsForbidden());
        EXPECT_EQ(state.info.isCustomCursor(), optionOn);
        EXPECT_EQ(app->customCursor, optionOn);
        cursor->SetNormal();
        EXPECT_EQ(state.info.isCustomCursor(), optionOn);
    }
}

TEST_F(GameCursorTest, EachTypeDrawsItsPictureAtTheMouse)
{
    struct Case
    {
        int type;
        bool customCursor;
        const char* id; // null: the engine's picture; "" nothing at all
        int offsetX;
    };
    const Case cases[] = {
        {0, true, "cursor_pointer", 2}, {0, false, nullptr, 0},   {1, true, "cursor_take", 0},
        {2, true, "cursor_finger", 0},  {3, true, "cursor_gear", 0}, {5, true, "cursor_hammer", 0},
        {4, true, "", 0},               {6, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.customCursor ? "" : " without custom cursor"));
        app->customCursor = c.customCursor;
        cursor->SetCursorType(c.type);
        drawAlone(kMouse);
        if (!c.id) {
            // Hanging from the mouse, 8 x 8.
            EXPECT_TRUE(near(pixel(kMouse.x + 4, kMouse.y - 4), kEngineNormal));
            EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 64);
        } else if (*c.id) {
            // The top edge at the mouse, the left edge at the mouse plus the offset.
            const int left = kMouse.x + c.offsetX;
            EXPECT_TRUE(near(pixel(left + 8, kMouse.y - 8), FrameColour(c.id, 0)));
            EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 256);
            EXPECT_EQ(litIn(left, kMouse.y - 16, 16, 16), 256);
        } else {
            EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 0);
        }
    }
}

TEST_F(GameCursorTest, TheClickPictureSitsFiveRightAndFiveDown)
{
    cursor->SetActive();
    drawAlone(kMouse);
    EXPECT_TRUE(near(pixel(kMouse.x + 5 + 8, kMouse.y - 5 - 8), FrameColour("cursor_click", 0)));
    EXPECT_EQ(litIn(kMouse.x + 5, kMouse.y - 21, 16, 16), 256);
    EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 256);

    // Forbidden comes before the pointer.
    cursor->SetForbidden();
    drawAlone(kMouse);
    EXPECT_TRUE(near(pixel(kMouse.x + 8, kMouse.y - 8), FrameColour("cursor_forbidden", 0)));
}

TEST_F(GameCursorTest, AnyScaleKeepsThePicturesTopEdgeAtTheMouse)
{
    for (float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        writeSettings(CursorSettings({"cursor_pointer"}, CursorElement("cursor_pointer", 2, scale)));
        cursor->Reload();
        drawAlone(kMouse);
        const int side = int(16 * scale);
        EXPECT_EQ(litIn(kMouse.x + 2, kMouse.y - side, side, side), side * side);
        EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), side * side);
    }
}

TEST_F(GameCursorTest, TheTypePicturesAdvanceAndTheTakeOneSwingsForever)
{
    EXPECT_EQ(animationOf(*cursor, "cursor_take")->playbackFlags, 6);
    struct Case
    {
        int type;
        const char* id;
        int frameAfterOne, frameAfterMany;
    };
    // Each update of 0.1 s is one frame, twice that for the click.
    const Case cases[] = {
        {1, "cursor_take", 1, 1}, // 0 1 0 1 ...: ten frames on it is at 1 again
        {2, "cursor_finger", 1, 1},
        {5, "cursor_hammer", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        cursor->SetCursorType(c.type);
        auto picture = animationOf(*cursor, c.id);
        picture->Play(true);
        cursor->Update(0.1f); // starts the clock
        cursor->Update(0.1f);
        EXPECT_EQ(picture->currentFrame, c.frameAfterOne);
        for (int i = 0; i < 10; ++i)
            cursor->Update(0.1f);
        EXPECT_EQ(picture->currentFrame, c.frameAfterMany);
        EXPECT_EQ(picture->playing, std::string(c.id) == "cursor_take");
    }
    // Other types advance nothing.
    cursor->SetCursorType(6);
    auto pointer = animationOf(*cursor, "cursor_pointer");
    pointer->Play(true);
    for (int i = 0; i < 5; ++i)
        cursor->Update(0.1f);
    EXPECT_EQ(pointer->currentFrame, 0);
}

TEST_F(GameCursorTest, IncompleteSettingsAreLoggedOnceAndFallBack)
{
    writeSettings(CursorSettings({"cursor_pointer", "cursor_gear", "cursor_take"},
                                 CursorElement("cursor_gear", 0, 1.0f, "scale") +
                                     CursorElement("cursor_take", 0, 1.0f, "id") +
                                     CursorElement("cursor_hammer", 0, 1.0f, "offset")));
    restartLog();
    cursor->Reload();
    EXPECT_EQ(count(log(), "cursor_pointer"), 1);
    EXPECT_EQ(count(log(), "\"cursor_gear\" has no \"scale\""), 1);
    EXPECT_EQ(count(log(), "without \"id\""), 1);
    EXPECT_EQ(count(log(), "\"cursor_hammer\" has no \"offset\""), 1);
    // The earlier hammer stays; the pictures without a good element are none.
    EXPECT_NE(cursor->GetCursorInfo("cursor_hammer"), nullptr);
    EXPECT_EQ(cursor->GetCursorInfo("cursor_gear"), nullptr);
    EXPECT_EQ(cursor->GetCursorInfo("cursor_take"), nullptr);

    const std::string logged = log();
    // The default type shows the engine's picture in place of the pointer;
    // the other types draw nothing. Nothing more is logged.
    for (int type : {0, 1, 3}) {
        cursor->SetCursorType(type);
        cursor->Update(0.1f);
        drawAlone(kMouse);
        EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), type == 0 ? 64 : 0) << "type " << type;
    }
    EXPECT_EQ(log(), logged);
}

TEST_F(GameCursorTest, SettingsThatCannotBeReadLeaveThePicturesQuietly)
{
    // Load keeps what it has, silently.
    std::filesystem::remove(folder / "CursorSettings.xml");
    restartLog();
    const std::string empty = log();
    cursor->Load();
    EXPECT_NE(cursor->GetCursorInfo("cursor_click"), nullptr);
    EXPECT_EQ(log(), empty);
    // Reload starts from nothing.
    cursor->Reload();
    EXPECT_EQ(cursor->GetCursorInfo("cursor_click"), nullptr);
    EXPECT_EQ(log(), empty);
    cursor->SetActive();
    drawAlone(kMouse);
    EXPECT_EQ(litIn(kMouse.x - 20, kMouse.y - 40, 60, 60), 64);

    // Broken XML is logged.
    writeSettings("<CursorSettings><Cursor id=");
    cursor->Reload();
    EXPECT_EQ(count(log(), "CursorSettings.xml: line 1, column 28: expected ' or \""), 1) << log();
}

// A plain widget that turns the cursor active while the mouse is over it and
// pressed when it is pressed, as every widget does.
class CursorRoadTest : public GameCursorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameCursorTest::SetUp());
        Core::screen.reset();
        Core::guiManager.clear();
        auto* layer = new Layer("Menu");
        auto* button = new GUI::Widget("PlayButton");
        button->setRectangle(IRect(400, 300, 120, 60));
        layer->addWidget(button);
        Core::guiManager.addLayer(layer);
        Core::screen.pushLayer("Menu");
        Core::inputState.reset();
        Core::inputState.setClientSize(kScreenWidth, kScreenHeight);
        Core::inputState.setListener(&Core::screen);
        GUI::Widget::setCursorHandler(cursor.get());
    }
    void TearDown() override
    {
        GUI::Widget::setCursorHandler(nullptr);
        Core::inputState.setListener(nullptr);
        Core::inputState.reset();
        Core::screen.reset();
        Core::guiManager.clear();
        GameCursorTest::TearDown();
    }

    // One window message as the main loop handles it.
    void message(const std::function<void()>& event)
    {
        cursor->SetNormal();
        event();
    }
    void moveTo(IPoint p)
    {
        message([p] { Core::inputState.OnMouse(p.x, kScreenHeight - 1 - p.y); });
    }
    // One frame: the cursor's update, then its drawing as the application does it.
    void frame()
    {
        cursor->Update(0.05f);
        clear();
        Core::DrawCursor(*cursor, true, app->customCursor, true, nullptr);
    }
};

TEST_F(CursorRoadTest, HoverAndPressOverAWidgetShowTheClickPicture)
{
    const IPoint outside(200, 200), over(430, 330);
    moveTo(outside);
    frame();
    EXPECT_EQ(Core::inputState.GetMousePos(), outside);
    EXPECT_TRUE(near(pixel(outside.x + 2 + 8, outside.y - 8), FrameColour("cursor_pointer", 0)));

    moveTo(over);
    frame();
    EXPECT_TRUE(cursor->isActive());
    EXPECT_EQ(litIn(over.x + 5, over.y - 21, 16, 16), 256);
    EXPECT_TRUE(near(pixel(over.x + 13, over.y - 13), FrameColour("cursor_click", 0)));
    EXPECT_EQ(litIn(over.x - 40, over.y - 60, 100, 100), 256);

    // The press plays the rest of the click, two frames per tenth of a second.
    message([] { Core::inputState.OnLeftButtonDown(); });
    EXPECT_TRUE(cursor->isPressed());
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_TRUE(near(pixel(over.x + 13, over.y - 13), FrameColour("cursor_click", 3)));

    message([] { Core::inputState.OnLeftButtonUp(); });
    frame();
    EXPECT_TRUE(cursor->isActive());
    EXPECT_TRUE(near(pixel(over.x + 13, over.y - 13), FrameColour("cursor_click", 0)));

    moveTo(outside);
    frame();
    EXPECT_FALSE(cursor->isActiveOrPressed());
    EXPECT_EQ(litIn(over.x - 40, over.y - 60, 100, 100), 0);
    EXPECT_TRUE(near(pixel(outside.x + 10, outside.y - 8), FrameColour("cursor_pointer", 0)));
}

TEST_F(GameCursorTest, EffectsFollowTheMouseWhateverTheTypeAndTheFade)
{
    WritePicture(*dev, (folder / "dot.png").string(), 16, 16, [](int, int) { return 0xFFFFFFFFu; });
    std::ofstream(folder / "effects.xml") << R"(<Effects version="2">
  <Effect name="CursorGlow">
    <ParticleSystem name="glow" texture="dot.png" numOfParticles="1" lifeInitial="100" lifeVariation="0"
                    startTime="100" isEqualCreateTime="true" additive="false" emitterType="point">
      <Param name="size"><Key time="0" valueLower="6" valueUpper="6"/><Key time="1" valueLower="6" valueUpper="6"/></Param>
      <Param name="red"><Key time="0" valueLower="255" valueUpper="255"/><Key time="1" valueLower="255" valueUpper="255"/></Param>
      <Param name="green"><Key time="0" valueLower="255" valueUpper="255"/><Key time="1" valueLower="255" valueUpper="255"/></Param>
      <Param name="blue"><Key time="0" valueLower="255" valueUpper="255"/><Key time="1" valueLower="255" valueUpper="255"/></Param>
      <Param name="alpha"><Key time="0" valueLower="255" valueUpper="255"/><Key time="1" valueLower="255" valueUpper="255"/></Param>
    </ParticleSystem>
  </Effect>
</Effects>
)";
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("effects.xml", "Common"));
    EffectLibrary::Instance().uploadEffect("CursorGlow");
    // The observer that owns every running effect, for this test only.
    struct ObserverScope
    {
        ObserverScope() : saved(Core::effectObserver) { Core::effectObserver = &observer; }
        ~ObserverScope()
        {
            Core::effectObserver = saved;
            EffectLibrary::Instance().clear();
        }
        Core::EffectObserver observer;
        Core::EffectObserver* saved;
    } scope;

    EXPECT_FALSE(cursor->AddEffect("NoSuchEffect"));
    cursor->SetCursorType(6);
    ASSERT_TRUE(cursor->AddEffect("CursorGlow"));
    cursor->GetEffects().proxies().front()->effect->Update(0.1f);
    // One particle of 12 x 12 on the mouse, and no picture.
    drawAlone(kMouse);
    EXPECT_EQ(litIn(kMouse.x - 6, kMouse.y - 6, 12, 12), 144);
    EXPECT_EQ(litIn(kMouse.x - 40, kMouse.y - 40, 80, 80), 144);
    EXPECT_EQ(litIn(0, 0, 40, 40), 0);

    // The fade leaves the effects alone.
    cursor->SetCursorType(0);
    cursor->SetFadeMode(1);
    for (int i = 0; i < 10; ++i)
        cursor->Update(0.05f);
    drawAlone(kMouse);
    EXPECT_EQ(litIn(kMouse.x - 40, kMouse.y - 40, 80, 80), 144);
    // The effects go before the observer does.
    cursor.reset();
}

} // namespace
