// What the fittings and the rain put on the screen, read back from the
// headless device: a mirrored still lantern within its own place, a swung
// lantern turned about its pivot, the phone by its state and alpha, and a
// puddle hidden while its delay runs.
#include "FittingsTestSupport.h"
#include "SceneDrawingTest.h"

#include "Garden/Garden.h"
#include "Scene/GardenPhone.h"
#include "Scene/GardenPuddle.h"
#include "Scene/VevezDynamicLantern.h"
#include "Scene/VevezStaticLantern.h"

namespace {

class FittingsDrawing : public SceneDrawingTest
{
protected:
    // White in its left half, clear in its right.
    void halfPicture()
    {
        FileDevicePicture(*dev, "fd-half", 20, 10, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0u; });
    }
};

TEST_F(FittingsDrawing, AMirroredStillLanternIsFlippedWithinItsOwnPlace)
{
    halfPicture();
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        XmlText xml(std::string("<Object type='VevezStaticLantern' texID='fd-half' x='100' y='100' yBound='0'") +
                    (mirrored ? " mirror='false'" : "") + "/>");
        VevezStaticLantern lantern(xml.root(), "Still");
        clear();
        lantern.Draw();
        EXPECT_EQ(grey(104, 105), mirrored ? 0 : 255);
        EXPECT_EQ(grey(115, 105), mirrored ? 255 : 0);
        EXPECT_EQ(grey(95, 105), 0);
        EXPECT_EQ(grey(125, 105), 0);
    }
}

TEST_F(FittingsDrawing, ASwungLanternTurnsClockwiseAboutItsPivot)
{
    // 10 x 40, hanging from the middle of its top edge.
    White("fd-tall", 10, 40);
    XmlText xml("<Object type='VevezDynamicLantern' texID='fd-tall' x='300' y='100' yBound='0'>"
                "<AddParameters base_point_x='5' base_point_y='40'/></Object>");
    VevezDynamicLantern lantern(xml.root(), "Lamp", 30, 1, 100, 1.01f, 5);
    lantern.Draw();
    EXPECT_EQ(grey(305, 120), 255);
    EXPECT_EQ(grey(285, 138), 0);

    // Swung by a quarter turn the lantern points from its pivot (305, 140)
    // to the left.
    lantern.swing = 90.0f;
    clear();
    lantern.Draw();
    EXPECT_EQ(grey(305, 120), 0);
    EXPECT_EQ(grey(285, 138), 255);
    EXPECT_EQ(grey(325, 138), 0);
}

TEST_F(FittingsDrawing, ThePhoneShowsByItsStateAndFadesInAfterResetAlpha)
{
    White("HallPhoneBody", 40, 40);
    White("HallPhoneBroken", 40, 40);
    White("fd-handset", 30, 14);
    GameScope game;
    XmlText xml("<Object type='Phone' texID='fd-handset' x='200' y='200' yBound='0'/>");
    GardenPhone phone(xml.root(), "Phone");
    phone.Draw();
    EXPECT_EQ(grey(220, 220), 0); // no phone in the store

    phone.AcceptMessage(Message("PhoneActive"));
    clear();
    phone.Draw();
    EXPECT_EQ(grey(220, 220), 255);
    EXPECT_EQ(grey(245, 220), 0);

    phone.ResetAlpha(1.0f);
    clear();
    phone.Draw();
    EXPECT_EQ(grey(220, 220), 0);
    phone.Update(0.5f);
    phone.Update(0.25f); // a quarter second into the fade
    clear();
    phone.Draw();
    EXPECT_NEAR(grey(220, 220), 128, 2);
}

TEST_F(FittingsDrawing, APuddleIsInvisibleWhileItsDelayRunsAndShowsWhenFilled)
{
    White("fd-puddle", 40, 20);
    GlobalLogCapture log;
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    GardenPuddle puddle("GardenPuddle");
    puddle.SetTexture("fd-puddle");
    puddle.x = 400;
    puddle.y = 300;
    puddle.angle = 0.0f;
    puddle.level = -0.5f;
    puddle.Draw();
    EXPECT_EQ(grey(420, 310), 0);

    puddle.level = 1.0f;
    clear();
    puddle.Draw();
    EXPECT_NEAR(grey(420, 310), 209, 2); // alpha 0.82
    EXPECT_EQ(grey(395, 310), 0);
}

} // namespace
