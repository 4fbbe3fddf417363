// The jingle over the music, on the silent sound device: how the music
// sinks and rises around it, when the jingle starts, and how each jingle's
// end reaches only its own controller.
#include <gtest/gtest.h>

#include <cmath>

#include <boost/variant/get.hpp>

#include "Core/ControllerManager.h"
#include "Interface/JingleController.h"
#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "Support/ToneSamples.h"

namespace {

class Jingle : public testing::Test
{
protected:
    MM::Manager& sound = MM::Manager::Instance();
    Core::ControllerManager manager;

    void SetUp() override
    {
        ASSERT_TRUE(MM::IsDeviceOk());
        ASSERT_TRUE(RegisterTone("Tune", 3.0));
        ASSERT_TRUE(RegisterTone("Ding", 0.5));
    }
    void TearDown() override
    {
        manager.clear();
        sound.Stop();
    }
    void playMusic(float volume) { ASSERT_TRUE(sound.PlayTrack("Tune", true, volume)); }
    float music() { return sound.GetSampleVolume(sound.GetTrackId()); }

    // A jingle of "Ding" handed to the manager and taken in, as a frame does.
    JingleController* start(float fadeTime, float factor, bool just, const std::string& name = "Ding")
    {
        VariableSet settings;
        settings.setString("jingleName", name);
        settings.setFloat("fadeTime", fadeTime);
        settings.setFloat("factor", factor);
        settings.setBool("just", just);
        auto* jingle = new JingleController(settings);
        manager.addController(jingle);
        manager.FlushAdded();
        return jingle;
    }
    void frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i)
            manager.update(dt);
    }
    bool running() const { return !manager.controllers().empty(); }
};

TEST_F(Jingle, TheMusicSinksUnderAJingleAndRisesToFullVolumeAfterItsEnd)
{
    playMusic(1.0f);
    JingleController* jingle = start(0.7f, 0.5f, true);
    ASSERT_GT(jingle->voice, 0);
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(jingle->voice), 0.0f);
    EXPECT_EQ(jingle->name, "Jingle");

    frames(3); // 0.3 s: the jingle grows as the music falls, steepest first
    EXPECT_NEAR(sound.GetSampleVolume(jingle->voice), 0.3f / 0.7f, 1e-3);
    EXPECT_GT(music(), 0.5f);
    EXPECT_LT(music(), 1.0f - 0.5f * (0.3f / 0.7f));

    frames(4); // 0.7 s
    EXPECT_NEAR(music(), 0.5f, 1e-3);
    EXPECT_NEAR(sound.GetSampleVolume(jingle->voice), 1.0f, 1e-3);
    frames(10);
    EXPECT_NEAR(music(), 0.5f, 1e-3);
    EXPECT_EQ(jingle->GetState(), JingleController::Playing);

    ASSERT_TRUE(sound.StopSample(jingle->voice)); // its end, reported as the sound thread does
    EXPECT_EQ(jingle->GetState(), JingleController::Ended);
    frames(3);
    EXPECT_LT(music(), 0.75f); // slow at the start of the rise
    frames(4); // 0.7 s after the end
    EXPECT_NEAR(music(), 1.0f, 1e-3);
    frames(6); // 1.3 s
    EXPECT_TRUE(running());
    frames(2); // past 1.4 s
    EXPECT_FALSE(running());
    EXPECT_NEAR(music(), 1.0f, 1e-3);
}

TEST_F(Jingle, WithoutJustTheJingleStartsWhenTheMusicHasSunkPastTheFadeTime)
{
    playMusic(0.8f);
    JingleController* jingle = start(0.5f, 0.5f, false);
    EXPECT_FLOAT_EQ(jingle->musicVolume, 0.8f);
    const int before = sound.voiceCountOf("Ding");
    frames(2, 0.25f); // exactly the fade time: not past it
    EXPECT_EQ(jingle->voice, 0);
    EXPECT_EQ(sound.voiceCountOf("Ding"), before);
    frames(1, 0.25f);
    ASSERT_GT(jingle->voice, 0);
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(jingle->voice), 1.0f);
    EXPECT_NEAR(music(), 0.4f, 1e-3);
}

TEST_F(Jingle, EachJingleHearsOnlyItsOwnEnd)
{
    playMusic(1.0f);
    JingleController* first = start(0.7f, 0.5f, true);
    frames(8);
    JingleController* second = start(0.7f, 0.5f, true);
    EXPECT_EQ(first->GetState(), JingleController::Playing); // not sent back to sinking
    frames(8);
    ASSERT_TRUE(sound.StopSample(second->voice));
    EXPECT_EQ(second->GetState(), JingleController::Ended);
    EXPECT_EQ(first->GetState(), JingleController::Playing);
    EXPECT_TRUE(sound.IsPlaying(first->voice));
    frames(16);
    ASSERT_EQ(manager.controllers().size(), 1u);
    EXPECT_EQ(manager.controllers().front(), first);
    // An end reported after its controller has gone reaches nothing.
    JingleController::OnJingleEnd(-5);
}

TEST_F(Jingle, AnEndReportedWhileSinkingIsKeptAndTheRiseStartsWhereTheMusicIs)
{
    playMusic(1.0f);
    JingleController* jingle = start(0.7f, 0.5f, true);
    frames(3);
    ASSERT_TRUE(sound.StopSample(jingle->voice)); // a jingle shorter than the fade
    frames(1); // finds the jingle gone, yet keeps the end
    EXPECT_EQ(jingle->GetState(), JingleController::Ended);
    EXPECT_NEAR(jingle->elapsed, 0.4f, 1e-4);
    // Rising from part-way: the rise's curve at 0.4 of 0.7 s.
    EXPECT_NEAR(music(), 0.5f + 0.5f * (1.0f + std::sin(1.5f * 3.14159265f + (0.4f / 0.7f) * 1.5707963f)), 1e-3);
    frames(9); // 1.3 s from the start
    EXPECT_TRUE(running());
    frames(2);
    EXPECT_FALSE(running());
}

TEST_F(Jingle, AJingleThatGetsNoVoiceEndsAtOnceAndLeavesTheMusicWhereItWas)
{
    playMusic(0.8f);
    start(0.7f, 0.5f, true, "NoSuchJingle");
    frames(1);
    EXPECT_FALSE(running());
    EXPECT_NEAR(music(), 0.8f, 1e-3);

    JingleController* late = start(0.5f, 0.5f, false, "NoSuchJingle");
    frames(2, 0.25f);
    EXPECT_TRUE(running());
    EXPECT_NEAR(music(), 0.4f, 1e-3);
    frames(1, 0.25f);
    EXPECT_EQ(late->GetState(), JingleController::Done);
    EXPECT_NEAR(music(), 0.8f, 1e-3);
    frames(1);
    EXPECT_FALSE(running());
}

TEST_F(Jingle, WithoutMusicOnlyTheJinglePlays)
{
    JingleController* jingle = start(0.2f, 0.5f, true);
    EXPECT_FLOAT_EQ(jingle->musicVolume, 0.0f);
    frames(3);
    EXPECT_EQ(jingle->GetState(), JingleController::Playing);
    EXPECT_EQ(sound.GetTrackId(), -1);
}

TEST(JingleSettings, StartJingleHandsTheManagerAJingleAndAMissingKeyFailsTheConstruction)
{
    StartJingle("Ding", 0.7f, 0.5f, true);
    ASSERT_EQ(Core::controllerManager.addedControllers().size(), 1u);
    auto* jingle = dynamic_cast<JingleController*>(Core::controllerManager.addedControllers().front());
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->jingleName, "Ding");
    EXPECT_FLOAT_EQ(jingle->fadeTime, 0.7f);
    EXPECT_FLOAT_EQ(jingle->factor, 0.5f);
    EXPECT_TRUE(jingle->just);
    Core::controllerManager.clear();
    MM::Manager::Instance().Stop();

    VariableSet noFade;
    noFade.setString("jingleName", "Ding");
    noFade.setFloat("factor", 0.5f);
    EXPECT_THROW(JingleController{noFade}, boost::bad_get);
    VariableSet wrongKind;
    wrongKind.setString("jingleName", "Ding");
    wrongKind.setString("fadeTime", "0.7");
    wrongKind.setFloat("factor", 0.5f);
    EXPECT_THROW(JingleController{wrongKind}, boost::bad_get);
}

} // namespace
