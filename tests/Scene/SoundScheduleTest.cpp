// The scene sound schedule: its file read line by line, the value lists and
// how a value is picked from them, and how entries play, loop, start and
// stop by purchase and wait for building, on the silent sound device.
#include "SceneTestSupport.h"

#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "Scene/GardenSounds.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

using Range = GardenSounds::Range;

// The schedule read from the text, written to a file of its own.
std::unique_ptr<GardenSounds> Schedule(const std::string& text)
{
    // The folder object is made on the first call and never deleted, so its destructor does not
    // run when the tests end. The growing serial names the files sounds1.txt, sounds2.txt and so
    // on, so no schedule reads text written for another.
    static TempFolder* folder = new TempFolder;
    static int serial = 0;
    const std::string path = folder->file("sounds" + std::to_string(++serial) + ".txt");
    WriteAll(path, text);
    return std::make_unique<GardenSounds>(path);
}

// Writes a whole list as one string, so a single comparison checks the number of items, their
// order and both ends of each range: "0.2/0.5, 1" comes out as "(0.2 0.5)(1 1)" and an empty list
// as "".
std::string Items(const GardenSounds::ValueList& list)
{
    std::string out;
    for (const Range& r : list)
        out += "(" + testing::PrintToString(r.min) + " " + testing::PrintToString(r.max) + ")";
    return out;
}

TEST(SoundScheduleFile, KeyLinesAreReadExactlyAsWritten)
{
    // Each line is read alone under a [Birds] header. An empty volume with loop false is what an
    // entry has when the line set nothing, so those rows show a key or value that was not
    // accepted. Blanks count before a value but not after it: "loop= true" fails where "loop=true
    // " works.
    const struct {
        const char* line;
        const char* volume;
        bool loop;
    } cases[] = {
        {"volume=0.2/0.5, 1", "(0.2 0.5)(1 1)", false},
        {"volume=.5", "(5 5)", false}, // a leading point is skipped
        {"volume=-1/1", "(-1 1)", false},
        {"volume=1/2/3", "(1 2)", false},
        {"volume =1", "", false}, // another key
        {"  volume=3 ;note", "(3 3)", false}, // the value ends at the line's last word character
        {"loop= true", "", false},
        {"loop=true ", "", true},
        {"loop=1", "", true},
        {"loop=True", "", false},
        {"loop=true\r", "", true},
        {"no key here", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto schedule = Schedule(std::string("[Birds]\n") + c.line + "\n");
        // An assertion rather than an expectation, because the next line indexes entries[0] and
        // must not run on an empty list.
        ASSERT_EQ(schedule->entries.size(), 1u);
        const GardenSounds::Music& birds = *schedule->entries[0];
        EXPECT_EQ(birds.name, "Birds");
        EXPECT_EQ(Items(birds.volume), c.volume);
        EXPECT_EQ(birds.loop, c.loop);
    }
}

TEST(SoundScheduleFile, SectionsBeginAtHeadersAndTheLastLineCounts)
{
    // The names are joined with a comma after each one, so "A,B," fixes both the count and the
    // order of the entries. Text before the first header belongs to no entry and is dropped.
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {"[A]\n[B]\n", "A,B,"},
        {"[A]\n[B]", "A,"}, // a header on an unterminated last line makes none
        {"junk=1\n\n[A]\r\nfade=2\r\n", "A,"},
        {"", ""},
        {"no header at all\n", ""},
        {"[A]\nvolume=1", "A,"},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the line ends, which keeps the trace on one line and makes "\r\n"
        // visible in a failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        auto schedule = Schedule(c.text);
        std::string names;
        for (const auto& entry : schedule->entries)
            names += entry->name + ",";
        EXPECT_EQ(names, c.names);
    }
    // An unterminated last key line still applies, once.
    auto unterminated = Schedule("[A]\nvolume=1");
    // Lists grow with each key line, so applying the last line twice would give "(1 1)(1 1)" here.
    EXPECT_EQ(Items(unterminated->entries[0]->volume), "(1 1)");
    auto terminated = Schedule("[A]\nvolume=1\n");
    EXPECT_EQ(Items(terminated->entries[0]->volume), "(1 1)");
}

TEST(SoundScheduleFile, EveryKeyOfAnEntryAndRepeatedKeys)
{
    auto schedule = Schedule("[Wind] ambience\n"
                             "volume=0.5\nvolume=0.7/0.9\npan=-1/1\npause=5/10\ndelay=1\nplayTime=20\n"
                             "loop=1\nfade=2.5\nfade=3\npurchase=Well\nBuildingSound=true\n"
                             "[Hammer]\npurchase=[Barn]\n");
    // Two lines begin with a header, yet there are three entries: the bracketed name inside
    // "purchase=[Barn]" opens a section as well. Its purchase value loses the closing bracket
    // because a value ends at the line's last word character.
    ASSERT_EQ(schedule->entries.size(), 3u);
    const GardenSounds::Music& wind = *schedule->entries[0];
    // The name is only what stands between the brackets; "ambience" after them is ignored.
    EXPECT_EQ(wind.name, "Wind");
    EXPECT_EQ(Items(wind.volume), "(0.5 0.5)(0.7 0.9)"); // lists grow
    EXPECT_EQ(Items(wind.pan), "(-1 1)");
    EXPECT_EQ(Items(wind.pause), "(5 10)");
    EXPECT_EQ(Items(wind.delay), "(1 1)");
    EXPECT_EQ(Items(wind.playTime), "(20 20)");
    EXPECT_TRUE(wind.loop);
    EXPECT_FLOAT_EQ(wind.fade, 3.0f); // values are replaced
    EXPECT_EQ(wind.purchase, "Well");
    EXPECT_TRUE(wind.building);
    // Reading a schedule starts nothing: an entry stays inactive until one of the start calls
    // reaches it.
    EXPECT_EQ(wind.active, 0);
    EXPECT_FLOAT_EQ(wind.volumeFactor, 1.0f);
    // A key line holding a header both ends its section and applies to it.
    EXPECT_EQ(schedule->entries[1]->purchase, "[Barn");
    EXPECT_EQ(schedule->entries[2]->name, "Barn");
}

TEST(SoundScheduleFile, AMissingFileGivesAnEmptyScheduleAndALongLineIsReadOn)
{
    EXPECT_TRUE(GardenSounds("no/such/GardenSounds.txt").entries.empty());
    // The pan key and the [B] header after the long line show that reading goes on at the right
    // place: a line cut into pieces would shorten the purchase or spoil what follows.
    auto schedule = Schedule("[A]\npurchase=" + std::string(4000, 'x') + "\npan=1\n[B]\n");
    ASSERT_EQ(schedule->entries.size(), 2u);
    EXPECT_EQ(schedule->entries[0]->purchase.size(), 4000u);
    EXPECT_EQ(Items(schedule->entries[0]->pan), "(1 1)");
}

TEST(SoundSchedulePick, PicksAnItemUniformlyAndAValueWithinItsRange)
{
    // An empty list yields 0, which is why an entry without a volume key plays silently.
    EXPECT_EQ(GardenSounds::PickValue({}), 0.0f);
    EXPECT_EQ(GardenSounds::PickValue({{3.0f, 3.0f}}), 3.0f);
    // The fixed seed makes the counts below the same on every run.
    math::SeedRandom(11);
    const GardenSounds::ValueList list = GardenSounds::ReadValueList("0.2/0.5, 1");
    int ones = 0, ranged = 0;
    for (int i = 0; i < 400; ++i) {
        const float v = GardenSounds::PickValue(list);
        // Comparing floats exactly is sound here: the item "1" is the range 1 to 1, and the other
        // range ends at 0.5, so a value of 1 can only come from the second item.
        if (v == 1.0f) {
            ++ones;
        } else {
            EXPECT_GE(v, 0.2f);
            EXPECT_LT(v, 0.5f);
            ++ranged;
        }
    }
    // Two equally likely items give about 200 picks each out of 400. The spread is about 10, so
    // 150 leaves wide room for chance but would catch a choice weighted by the width of the
    // ranges.
    EXPECT_GT(ones, 150);
    EXPECT_GT(ranged, 150);
}

class SoundSchedule : public testing::Test
{
protected:
    // The manager is shared by all tests of the process, so TearDown stops it; otherwise voices of
    // one test would sound on into the next.
    MM::Manager& sound = MM::Manager::Instance();

    void SetUp() override
    {
        ASSERT_TRUE(MM::IsDeviceOk());
        for (const char* name : {"Birds", "Wind", "Hammer", "Saw"})
            ASSERT_TRUE(RegisterTone(name, 1.0));
    }
    void TearDown() override { sound.Stop(); }

    // Frames of dt; the number of voices the entry started meanwhile.
    int plays(GardenSounds& schedule, const GardenSounds::Music& entry, int frames, float dt = 0.25f)
    {
        int started = 0;
        for (int i = 0; i < frames; ++i) {
            // A start is recognised by the entry's voice number changing across one update, so at
            // most one start is counted per frame.
            const int before = entry.voice;
            schedule.Update(dt);
            started += entry.voice != before;
        }
        return started;
    }
    const MM::Voice* voice(const GardenSounds::Music& entry) { return sound.voiceOf(entry.voice); }
};

TEST_F(SoundSchedule, AOneShotEntryPlaysAfterItsDelayAndThenEveryPause)
{
    // With frames of 0.25 s the delay of 0.5 goes 0.25, then 0, and the sound starts only on the
    // third update. The pause of 1 s works the same way: four updates bring it to 0 and the fifth
    // plays.
    auto schedule = Schedule("[Birds]\ndelay=0.5\npause=1\nvolume=0.5\npan=-1\n");
    const GardenSounds::Music& birds = *schedule->entries[0];
    EXPECT_EQ(plays(*schedule, birds, 4), 0); // idle until started
    schedule->StartForPurchaseWithVolume("", 0.5f);
    EXPECT_EQ(plays(*schedule, birds, 2), 0); // the timer at exactly 0 waits a frame
    EXPECT_EQ(plays(*schedule, birds, 1), 1);
    ASSERT_NE(voice(birds), nullptr);
    // The picked volume times the factor of the start call: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(birds.voice), 0.25f);
    EXPECT_FALSE(voice(birds)->loop);
    EXPECT_EQ(plays(*schedule, birds, 4), 0);
    EXPECT_EQ(plays(*schedule, birds, 1), 1); // the pause of 1 s run out
}

TEST_F(SoundSchedule, WithoutAPauseAOneShotPlaysEveryFrameAtVolumeZero)
{
    auto schedule = Schedule("[Birds]\n");
    schedule->StartUnbound();
    const GardenSounds::Music& birds = *schedule->entries[0];
    // With no pause to wait out, each update starts a new voice, three in three frames. The volume
    // is 0 because the entry has no volume list to pick from.
    EXPECT_EQ(plays(*schedule, birds, 3), 3);
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(birds.voice), 0.0f);
}

TEST_F(SoundSchedule, ALoopStartsOnTheFirstUpdateFadesInAndFadesOutWhenStopped)
{
    // The delay of 100 s is there to show that a loop ignores it: the voice appears on the very
    // first update.
    auto schedule = Schedule("[Wind]\nloop=true\ndelay=100\nvolume=0.6\nfade=2\npurchase=Well\n"
                             "[Birds]\npurchase=Well\n");
    const GardenSounds::Music& wind = *schedule->entries[0];
    schedule->StartForPurchase("Well");
    EXPECT_EQ(schedule->entries[1]->active, 0); // only the first of the purchase
    EXPECT_EQ(plays(*schedule, wind, 1), 1);
    ASSERT_NE(voice(wind), nullptr);
    EXPECT_TRUE(voice(wind)->loop);
    EXPECT_FLOAT_EQ(voice(wind)->volume, 0.0f);
    EXPECT_FLOAT_EQ(voice(wind)->fadeTarget, 0.6f);
    EXPECT_FLOAT_EQ(voice(wind)->fadeTime, 2.0f);
    // Twenty frames are 5 s, well past the fade of 2 s, so neither the end of the fade nor the
    // passing time starts the loop again.
    EXPECT_EQ(plays(*schedule, wind, 20), 0); // sounds on; no second voice

    // Started again while sounding: the voice it had fades out first.
    const int first = wind.voice;
    // The old voice number is kept beforehand, because the next update gives the entry a new one
    // while the old voice is still fading.
    schedule->StartForPurchase("Well");
    EXPECT_FLOAT_EQ(sound.voiceOf(first)->fadeTarget, 0.0f);
    EXPECT_EQ(plays(*schedule, wind, 1), 1);

    schedule->StopForPurchase("Well");
    // The entry counts as stopped at once, though its voice lives on in the manager until it has
    // faded.
    EXPECT_FALSE(wind.playing);
    EXPECT_FLOAT_EQ(voice(wind)->fadeTarget, 0.0f);
    EXPECT_EQ(plays(*schedule, wind, 4), 0);
}

TEST_F(SoundSchedule, ADestroyedScheduleFadesOutItsLoops)
{
    auto schedule = Schedule("[Wind]\nloop=1\nvolume=1\n[Birds]\n");
    schedule->StartBought(); // no garden: every entry
    schedule->Update(0.1f);
    // The voice numbers are copied out first, since the entries are gone after the reset while the
    // manager still holds the voices.
    const int wind = schedule->entries[0]->voice;
    const int birds = schedule->entries[1]->voice;
    schedule.reset();
    EXPECT_FLOAT_EQ(sound.voiceOf(wind)->fadeTarget, 0.0f);
    EXPECT_FLOAT_EQ(sound.voiceOf(birds)->fadeTarget, 1.0f); // one-shots finish
}

TEST_F(SoundSchedule, ABuildingEntryWaitsUntilThePlayerHearsBuildingBegin)
{
    GameScope game;
    auto schedule = Schedule("[Hammer]\nBuildingSound=1\npurchase=Barn\npause=2\nvolume=0.8\n"
                             "[Saw]\nBuildingSound=1\nloop=1\nplayTime=1\npause=0.5\nvolume=0.4\nfade=0.25\n");
    const GardenSounds::Music& hammer = *schedule->entries[0];
    const GardenSounds::Music& saw = *schedule->entries[1];
    // Neither start call activates the building entries, even though the purchase matches, because
    // the "PlayBuildSound" flag is not set yet.
    schedule->StartBought();
    schedule->StartForPurchase("Barn");
    EXPECT_EQ(hammer.active, 0);
    EXPECT_EQ(plays(*schedule, hammer, 3), 0);

    schedule->PlayBuildSound();
    EXPECT_TRUE(game.info.getLocalBool("PlayBuildSound", false));
    EXPECT_EQ(plays(*schedule, hammer, 1), 1); // at once
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(hammer.voice), 0.8f);
    EXPECT_TRUE(saw.playing);
    EXPECT_FLOAT_EQ(voice(saw)->fadeTarget, 0.4f);
    // The saw plays its second, then is silent for half a second, then again.
    const int firstSaw = saw.voice;
    // The voice began in the update above. Four updates use up the play time of 1 s exactly, and
    // as with the other timers the change comes one update later. The pause of 0.5 s likewise
    // takes two updates and the new voice a third.
    for (int i = 0; i < 4; ++i)
        schedule->Update(0.25f);
    EXPECT_TRUE(saw.playing);
    schedule->Update(0.25f);
    EXPECT_FALSE(saw.playing);
    EXPECT_FLOAT_EQ(sound.voiceOf(firstSaw)->fadeTarget, 0.0f);
    schedule->Update(0.25f);
    schedule->Update(0.25f);
    EXPECT_FALSE(saw.playing);
    schedule->Update(0.25f);
    EXPECT_TRUE(saw.playing);
    EXPECT_NE(saw.voice, firstSaw);

    // Once the flag is set, starting by purchase works too.
    schedule->StopAll();
    // StopAll ends the entries but leaves the flag set, so the start by purchase below is no
    // longer held back.
    EXPECT_EQ(hammer.active, 0);
    schedule->StartForPurchase("Barn");
    EXPECT_EQ(hammer.active, 1);
}

TEST_F(SoundSchedule, VolumeFactorsGoToEveryEntryOfAPurchase)
{
    auto schedule = Schedule("[Birds]\npurchase=Tree\nvolume=1\npause=10\n[Wind]\npurchase=Tree\nvolume=1\n"
                             "pause=10\n[Saw]\nvolume=1\n");
    // Unlike StartForPurchase, which stops at the first match, the call with a volume starts every
    // entry of the purchase.
    schedule->StartForPurchaseWithVolume("Tree", 0.3f);
    EXPECT_EQ(schedule->entries[0]->active, 1);
    EXPECT_EQ(schedule->entries[1]->active, 1);
    EXPECT_EQ(schedule->entries[2]->active, 0);
    EXPECT_FLOAT_EQ(schedule->entries[1]->volumeFactor, 0.3f);
    // The factor is changed before the first update, so the voices start with it: 1 * 0.7 instead
    // of 1 * 0.3.
    schedule->SetForPurchase("Tree", 0.7f);
    EXPECT_EQ(schedule->entries[0]->active, 1);
    schedule->Update(0.1f);
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(schedule->entries[1]->voice), 0.7f);
    schedule->StopForPurchase("Tree");
    EXPECT_EQ(schedule->entries[0]->active, 0);
    EXPECT_EQ(schedule->entries[1]->active, 1); // only the first
    // Starts the entry without a purchase key, which the calls for "Tree" left alone.
    schedule->StartUnbound();
    EXPECT_EQ(schedule->entries[2]->active, 1);
}

} // namespace
