// The pictures chosen by a project number: the general kind, the egg
// basket and the dog's ball, their messages, queries, buying, the ball's
// flight and what they save; the mirror read back.
#include "SceneDrawingTest.h"

#include "Scene/Ball.h"
#include "Scene/Basket.h"
#include "Scene/LP_StaticTexture.h"

namespace {

// The direction travels as the variable "arrow", not as the message's number, so a plain
// Message("SetProject") counts as one without its direction.
Message Arrow(const std::string& name, int arrow)
{
    Message m(name);
    m.getVariables().setInt("arrow", arrow);
    return m;
}

// The tests compare pointers: the registry keeps one picture per id, so equal pointers mean the
// same picture was chosen.
Render::Texture* Picture(const std::string& id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture(id);
}

// The keys are pasted behind x, y and yBound, so they may add attributes but must not repeat
// those. The XML dies on return, so a Kind has to take what it needs from the element in its
// constructor.
template <class Kind>
std::unique_ptr<Kind> Make(const std::string& keys, const std::string& name = "Fence")
{
    XmlText xml("<Object type='x' x='10' y='20' yBound='0' " + keys + "/>");
    return std::make_unique<Kind>(xml.root(), name);
}

class ProjectPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The general kind and the basket append the project number to an id, while the ball uses
        // its id bare; hence both "Fence2" and "Ball". The 20 x 30 size matters to the buying
        // test, which computes centres from it.
        for (const char* id : {"Fence0", "Fence2", "Fence3", "Bench3", "Ball", "Ball1", "Ball0", "EmptyBasket1",
                               "EmptyBasket2", "EmptyBasket4", "Basket1", "Basket2", "Basket4", "Basket0", "Red"})
            FileMask(id, 20, 30);
    }
};

TEST_F(ProjectPicture, ADirectionPastFourShowsTheMirroredDrawingOfItsTwin)
{
    // Without texID the object's name serves as the picture id, and without project the number is
    // 0, which gives "Fence0".
    auto fence = Make<LP_StaticTexture>("");
    EXPECT_EQ(fence->textureId, "Fence");
    EXPECT_EQ(fence->texture, Picture("Fence0"));
    fence->AcceptMessage(Arrow("SetProject", 6));
    EXPECT_EQ(fence->project, 2);
    EXPECT_TRUE(fence->mirrored);
    EXPECT_EQ(fence->texture, Picture("Fence2"));
    // Directions 6 and 2 share the drawing "Fence2", so the mirror flag alone tells them apart and
    // has to be cleared again here.
    fence->AcceptMessage(Arrow("SetProject", 2));
    EXPECT_FALSE(fence->mirrored);
    EXPECT_EQ(fence->texture, Picture("Fence2"));
    EXPECT_EQ(fence->Query(Message("GetProject")).getIntegerParam(), 2);
    // An empty publisher means no answer: the general kind does not know this question, which the
    // basket answers with "true" or "false".
    EXPECT_EQ(fence->Query(Message("IsEmpty")).getPublisher(), "");

    // One message replaces both the id and the number, and both are then saved.
    fence->AcceptMessage(Message("SetTexture", "Bench", 3));
    EXPECT_EQ(fence->texture, Picture("Bench3"));
    EXPECT_EQ(fence->textureId, "Bench");
    EXPECT_EQ(Saved(*fence), "<Object name=\"Fence\" x=\"10\" y=\"20\" yBound=\"0\" type=\"lpStaticTexture\" "
                             "texID=\"Bench\" project=\"3\" />");

    // A direction message without its direction changes nothing.
    GlobalLogCapture log;
    // A missing direction read as 0 would turn the project to 0; the 3 left by SetTexture shows
    // that the message was dropped.
    fence->AcceptMessage(Message("SetProject"));
    EXPECT_EQ(fence->project, 3);
    EXPECT_NE(log.logged().find("\"SetProject\" without its \"arrow\""), std::string::npos);
}

TEST_F(ProjectPicture, NoTexDrawsNothingAndIgnoresPictureMessages)
{
    auto none = Make<LP_StaticTexture>("texID='NoTex' project='2'");
    EXPECT_EQ(none->texture, nullptr);
    // With no picture to measure, the rectangle falls back to 100 x 100 at the object's corner.
    const IRect r = none->GetRect();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 100);
    none->AcceptMessage(Message("SetTexture", "Fence", 3));
    none->AcceptMessage(Arrow("SetProject", 6));
    EXPECT_EQ(none->texture, nullptr);
    EXPECT_EQ(none->project, 2);
    EXPECT_FALSE(none->mirrored);
    none->Draw(); // nothing to draw, and no device needed for it
}

TEST_F(ProjectPicture, OnlyPicturesWithin80OfTheShopsDropPointAreBoughtFromTheStore)
{
    // A 20 x 30 picture: its centre is its corner + (10, 15).
    const struct {
        // Offsets of the picture's centre from the drop point. The limit is a straight distance
        // and 80 itself is outside: (56, 56) is about 79.2 away and bought, (57, 57) about 80.6
        // and not.
        int dx, dy;
        bool bought;
    } cases[] = {{0, 0, true}, {79, 0, true}, {80, 0, false}, {0, -80, false}, {56, 56, true}, {57, 57, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // The corner (170, 445) puts the centre on the drop point, (180, 460).
        XmlText xml("<Object type='x' x='" + std::to_string(170 + c.dx) + "' y='" + std::to_string(445 + c.dy) +
                    "' yBound='0' buyPause='4'/>");
        LP_StaticTexture fence(xml.root(), "Fence");
        Ball ball(xml.root(), "Ball");
        for (GardenObject* o : {static_cast<GardenObject*>(&fence), static_cast<GardenObject*>(&ball)}) {
            o->AcceptMessage(Message("SetBuyingFromStore"));
            EXPECT_EQ(o->buying, c.bought);
            if (c.bought) {
                // The countdown is 10 although the element says buyPause 4: a purchase from the
                // store does not use the element's pause.
                EXPECT_FLOAT_EQ(o->buyCountdown, 10.0f);
            }
        }
    }
}

TEST_F(ProjectPicture, ABoughtPictureShowsAtOnceWhenItsPauseHasRunOut)
{
    const struct {
        float pause;
        // A pause of -1000 takes the same three frames as 0, so a long overdue pause does not
        // change the length of the showing.
        int frames; // of 0.5 s while buying
    } cases[] = {{0.0f, 3}, {-1000.0f, 3}, {2.0f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        auto fence = Make<LP_StaticTexture>("buyPause='1'");
        auto basket = Make<Basket>("buyPause='1'", "Basket");
        for (LP_StaticTexture* o : {fence.get(), static_cast<LP_StaticTexture*>(basket.get())}) {
            o->StartBuying(true, c.pause);
            int frames = 0;
            // The cap of 10 turns a purchase that does not end into a failed count instead of a
            // hanging test.
            while (o->buying && frames < 10) {
                o->Update(0.5f);
                ++frames;
            }
            EXPECT_EQ(frames, c.frames);
        }
    }
}

TEST_F(ProjectPicture, TheBasketFillsThreeSecondsAfterEggsAreAdded)
{
    // Declared before the basket, so it is destroyed after it and the observer outlives the
    // basket's effect.
    EffectScope effects;
    // The element's project 3 is ignored; a basket starts empty with number 1.
    auto basket = Make<Basket>("project='3'", "Basket");
    EXPECT_EQ(basket->project, 1);
    EXPECT_EQ(basket->texture, Picture("EmptyBasket1"));
    EXPECT_EQ(basket->Query(Message("IsEmpty")).getPublisher(), "true");

    basket->AcceptMessage(Arrow("SetProject", 6));
    EXPECT_TRUE(basket->mirrored);
    EXPECT_EQ(basket->texture, Picture("EmptyBasket2"));
    // Filling and emptying swap the id between "Basket" and "EmptyBasket" and leave the project
    // number at 2.
    basket->AcceptMessage(Message("SetBasketFull"));
    EXPECT_EQ(basket->texture, Picture("Basket2"));
    EXPECT_EQ(basket->Query(Message("IsEmpty")).getPublisher(), "false");
    basket->AcceptMessage(Message("SetBasketEmpty"));
    EXPECT_EQ(basket->texture, Picture("EmptyBasket2"));

    // Adding eggs turns the basket to project 4 at once, but it stays empty while the effect runs.
    basket->AcceptMessage(Message("AddEggInBasket"));
    EXPECT_EQ(basket->texture, Picture("EmptyBasket4"));
    EXPECT_EQ(basket->Query(Message("GetProject")).getIntegerParam(), 4);
    ASSERT_NE(basket->eggEffect, nullptr);
    const FPoint at = OnlyEffectAt(basket->effects);
    // The effect sits at a fixed offset from the basket's corner: (10, 20) + (102, 92).
    EXPECT_FLOAT_EQ(at.x, 112.0f);
    EXPECT_FLOAT_EQ(at.y, 112.0f);
    for (int i = 0; i < 33; ++i)
        basket->Update(0.1f);
    EXPECT_EQ(basket->Query(Message("IsEmpty")).getPublisher(), "true"); // not yet past 3.3 s
    // The 34th step brings the time to about 3.4 s. The same update fills the basket and lets go
    // of the effect.
    basket->Update(0.1f);
    EXPECT_EQ(basket->Query(Message("IsEmpty")).getPublisher(), "false");
    EXPECT_EQ(basket->texture, Picture("Basket4"));
    EXPECT_EQ(basket->eggEffect, nullptr);
    // "yaica" is endless, so the container can empty only because the basket ended it. The
    // observer needs a frame to remove it, and zero seconds will do.
    effects.update(0.0f);
    EXPECT_TRUE(basket->effects.proxies().empty());
    // Neither the project 4 nor the eggs are saved.
    EXPECT_EQ(Saved(*basket), "<Object name=\"Basket\" x=\"10\" y=\"20\" yBound=\"0\" type=\"Basket\" />");
}

TEST_F(ProjectPicture, TheBasketFillsEvenWhenItsEggEffectCannotStart)
{
    // No effect library at all: nothing runs, yet the eggs arrive.
    auto basket = Make<Basket>("", "Basket");
    basket->AcceptMessage(Message("AddEggInBasket"));
    EXPECT_EQ(basket->eggEffect, nullptr);
    // The same 34 steps as with the effect: the basket keeps its own time and does not wait for
    // the effect to finish.
    for (int i = 0; i < 34; ++i)
        basket->Update(0.1f);
    EXPECT_EQ(basket->Query(Message("IsEmpty")).getPublisher(), "false");
}

TEST_F(ProjectPicture, TheBallHopsAndBouncesToItsEndAfterWaitingUnseen)
{
    // Both keys are ignored, as the picture "Ball" shows.
    auto ball = Make<Ball>("texID='Red' project='1'", "Ball");
    EXPECT_EQ(ball->texture, Picture("Ball"));
    EXPECT_EQ(ball->state, Ball::Resting);
    Message fly("StartFly");
    fly.getVariables().setPoint("startPos", IPoint(100, 200));
    fly.getVariables().setPoint("endPos", IPoint(300, 200));
    ball->AcceptMessage(fly);
    EXPECT_EQ(ball->state, Ball::Waiting);

    const float dt = 0.01f;
    int waited = 0;
    while (ball->state == Ball::Waiting && waited < 1000) {
        ball->Update(dt);
        ++waited;
    }
    // The tolerance is one and a half steps, since the wait can end only on a whole step of 0.01
    // s.
    EXPECT_NEAR(waited * dt, 1.5f, 0.015f);
    EXPECT_FLOAT_EQ(ball->alpha, 0.0f);

    float flown = 0.0f, highest = 0.0f, highestAt = 0.0f;
    while (ball->state == Ball::Flying && flown < 5.0f) {
        ball->Update(dt);
        flown += dt;
        if (ball->y > highest) {
            highest = ball->y;
            // The clock times 1.4 is the phase of the flight: the hop ends at 1, after about 0.71
            // s, and the bounce at 2, after 1/0.7 = 1.43 s.
            highestAt = ball->clock * 1.4f;
        }
        // yBound sinks as y rises: at the top y is 400 and yBound about -193, which still makes
        // 207, the ground at 200 plus the resting 7. The state is asked again because the update
        // may just have landed the ball.
        if (ball->state == Ball::Flying && ball->clock * 1.4f < 1.0f) {
            // During the hop its depth key stays on the ground line.
            EXPECT_NEAR(ball->y + ball->yBound, 207.0f, 1e-3);
        }
        if (flown > 0.025f) {
            EXPECT_FLOAT_EQ(ball->alpha, 1.0f);
        }
    }
    // The top is 200 above the ground line, halfway through the hop. Steps of 0.014 in phase can
    // miss it slightly, hence the tolerance.
    EXPECT_NEAR(highest, 400.0f, 0.05f);
    EXPECT_NEAR(highestAt, 0.5f, 0.01f);
    EXPECT_NEAR(flown, 1.0f / 0.7f, 0.015f);
    EXPECT_EQ(ball->state, Ball::Resting);
    EXPECT_FLOAT_EQ(ball->x, 300.0f);
    EXPECT_FLOAT_EQ(ball->y, 200.0f);
    EXPECT_FLOAT_EQ(ball->yBound, 7.0f);

    ball->AcceptMessage(Message("HideBall"));
    EXPECT_EQ(ball->state, Ball::Stopped);
    ball->AcceptMessage(Message("ShowBall"));
    EXPECT_EQ(ball->state, Ball::Resting);
}

TEST_F(ProjectPicture, TheBallMirrorsFromFiveOnNeverHoversAndSavesNoPicture)
{
    auto ball = Make<Ball>("", "Ball");
    ball->AcceptMessage(Arrow("SetProject", 4));
    EXPECT_FALSE(ball->mirrored);
    // Mirroring starts between 4 and 5, and the direction changes nothing but the flag: the
    // project stays 0.
    ball->AcceptMessage(Arrow("SetProject", 5));
    EXPECT_TRUE(ball->mirrored);
    EXPECT_EQ(ball->project, 0);
    EXPECT_EQ(ball->texture, Picture("Ball"));
    ball->AcceptMessage(Message("SetTexture", "Red", 1));
    EXPECT_EQ(ball->texture, Picture("Red")); // no project number
    EXPECT_EQ(ball->project, 0);
    // The point (15, 25) lies inside the ball's picture, so the flags are set by hand to show that
    // a move clears them even there.
    ball->underMouse = ball->highlighted = true;
    ball->MouseMove(IPoint(15, 25));
    EXPECT_FALSE(ball->IsUnderMouse());
    EXPECT_FALSE(ball->IsHighlighted());
    EXPECT_EQ(ball->Query(Message("GetProject")).getIntegerParam(), 0);
    // "NoTex" is written even while "Red" is shown. A ball ignores texID when made, so it comes
    // back with its usual picture.
    EXPECT_EQ(Saved(*ball), "<Object name=\"Ball\" x=\"10\" y=\"20\" yBound=\"0\" type=\"Ball\" texID=\"NoTex\" />");
}

class ProjectPictureDrawing : public SceneDrawingTest
{
};

TEST_F(ProjectPictureDrawing, AMirroredPictureIsFlippedWithinItsOwnPlace)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    // The registry outlives the test, so a repeated run finds the picture there. The id ends in 0
    // because texID "ppd-half" without a project asks for "ppd-half0".
    if (!textures.Contains("ppd-half0")) {
        // White on the left 10 columns of 40.
        const std::string path = WritePicture(*dev, folder().file("ppd-half0.png"), 40, 20, [](int x, int) {
            return x < 10 ? 0xFFFFFFFFu : 0xFF000000u;
        });
        Render::Texture* picture = Render::Texture::TextureFromPath(path, true).release();
        picture->Upload(true);
        textures.Add("ppd-half0", picture, path, "SceneTest");
    }
    XmlText xml("<Object type='x' texID='ppd-half' x='100' y='100' yBound='0'/>");
    LP_StaticTexture o(xml.root(), "Half");
    o.Draw();
    // These are columns 5 and 35 of the picture. Flipped, column c lands on 39 - c, so the white
    // band moves to 130 to 139 while the rectangle stays.
    EXPECT_EQ(grey(105, 110), 255);
    EXPECT_EQ(grey(135, 110), 0);
    o.mirrored = true;
    clear();
    o.Draw();
    EXPECT_EQ(grey(105, 110), 0);
    EXPECT_EQ(grey(135, 110), 255);

    Ball ball(xml.root(), "Ball");
    // The ball does not read texID, so the picture is handed over directly.
    ball.texture = o.texture;
    ball.alpha = 0.5f;
    clear();
    ball.Draw();
    EXPECT_NEAR(grey(105, 110), 127, 2);
    // A waiting ball is not drawn even with its alpha at 0.5: the state decides, not the alpha.
    ball.state = Ball::Waiting;
    clear();
    ball.Draw();
    EXPECT_EQ(grey(105, 110), 0);
}

} // namespace
