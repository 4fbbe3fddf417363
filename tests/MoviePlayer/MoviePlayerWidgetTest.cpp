// The movie player widget over small real clip files (clips/): the order of
// its scenes and messages, the movie time, the end photo, the fades between
// clips, the music cues, and what it does with bad scene files and repeated
// plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/MoviePlayerWidget.h"
#include "SceneGraph/MovieClip.h"

namespace {

using GUI::MoviePlayerWidget;

// One queued message as "publisher/data/integer".
std::vector<std::string> TakeReports()
{
    // Reading empties the queue, so each check sees only what was sent since the last one. The
    // order of the messages is kept.
    std::vector<std::string> out;
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        out.push_back(m.getPublisher() + "/" + m.getData() + "/" + std::to_string(m.getIntegerParam()));
    }
    return out;
}

// A file that cannot be opened gives an empty string, so a search in it simply finds nothing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drives the widget as the game would, by messages and updates, and reads the results from the
// message queue and the getters. Each test starts with a new widget and an empty queue.
class MoviePlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The texts are held by the one resource manager, so loading them once serves all tests of
        // the suite.
        Core::ResourceManagerImpl::Instance().LoadTextTableXml("text/MovieTexts.xml", false);
    }

    void SetUp() override
    {
        Core::messageManager.ClearAll();
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
    }

    void TearDown() override
    {
        // The widget goes first, so that the queue is cleared when nothing of it is left to send
        // to it.
        movie.reset();
        Core::messageManager.ClearAll();
    }

    // What data and param mean depends on the command: a movie name, a scene number or a flag
    // given as 0 or 1.
    void send(const std::string& command, const std::string& data = "", int param = 0)
    {
        movie->AcceptMessage(Message(command, data, param));
    }

    // Frame time in quarter seconds, which add up exactly.
    void run(float seconds)
    {
        // Times that are not multiples of a quarter are rounded up: 0.3 would make two updates.
        // Zero makes none.
        for (float t = 0.0f; t < seconds; t += 0.25f)
            movie->Update(0.25f);
    }

    // -1 tells a missing clip from one that stands at its start.
    float clipTime() const { return movie->getCurrentClip() ? movie->getCurrentClip()->time() : -1.0f; }

    std::unique_ptr<MoviePlayerWidget> movie;
};

// ---- scenes and their messages

TEST_F(MoviePlayerTest, ScenesFollowOneAnotherAndTheLastEndsTheMovie)
{
    send("Play", "Three");
    ASSERT_EQ(movie->getState(), MoviePlayerWidget::Playing);
    EXPECT_EQ(movie->getCurrentScene(), 0);
    EXPECT_EQ(movie->getClipCount(), 3u);
    EXPECT_FLOAT_EQ(movie->getSceneDuration(), 1.0f);

    // Three quarters of the one-second clip: one step short of its end, so nothing may be reported
    // yet.
    run(0.75f);
    EXPECT_TRUE(TakeReports().empty());
    run(0.25f); // the first clip reaches its end
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"NextScene/Three/1"}));
    EXPECT_EQ(movie->getCurrentScene(), 1);
    EXPECT_FLOAT_EQ(movie->getTimeScale(), 2.0f);
    // Movie time counts the clips' own time, so the whole first clip adds 1 and the double-speed
    // one will add 2.
    EXPECT_FLOAT_EQ(movie->getMovieTime(), 1.0f);

    run(1.0f); // two seconds of the double-speed clip
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"NextScene/Three/2"}));
    EXPECT_FLOAT_EQ(movie->getMovieTime(), 3.0f);

    // The last clip is half a second long. Its end is reported as "Finished" and not as another
    // "NextScene".
    run(0.5f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/Three/0"}));
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
    EXPECT_EQ(movie->getCurrentScene(), -1);
    EXPECT_TRUE(movie->isPhotoOn());
    // The scene list is emptied at the end, which is why no scene can be chosen afterwards
    // although the clips are still held.
    EXPECT_TRUE(movie->getScenes().empty());
    // The clips stay until they are released.
    EXPECT_EQ(movie->getClipCount(), 3u);
    EXPECT_NE(movie->getCurrentClip(), nullptr);
}

TEST_F(MoviePlayerTest, PlayFromSceneCountsTheEarlierClipsAsPast)
{
    struct Case
    {
        int scene;
        float movieTime;
        float timeScale;
    };
    // The movie time of a scene is the sum of the clips before it: nothing for scene 0, 1 for
    // scene 1, and 1 + 2 = 3 for scene 2.
    for (const Case& c : {Case{0, 0.0f, 1.0f}, Case{1, 1.0f, 2.0f}, Case{2, 3.0f, 1.0f}}) {
        SCOPED_TRACE(c.scene);
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
        send("Play", "Three");
        // Half of the first clip is played beforehand to show that the time played so far is
        // replaced, not added to.
        run(0.5f);
        send("PlayFromScene", "", c.scene);
        EXPECT_EQ(movie->getCurrentScene(), c.scene);
        EXPECT_FLOAT_EQ(movie->getMovieTime(), c.movieTime);
        EXPECT_FLOAT_EQ(movie->getTimeScale(), c.timeScale);
        EXPECT_FLOAT_EQ(clipTime(), 0.0f);
        // Without "looped" in the message the run flag stays off, and the clip begins unpaused.
        EXPECT_FALSE(movie->getCurrentClip()->getRunFlag());
        EXPECT_FALSE(movie->getCurrentClip()->isPaused());
    }
    TakeReports();
}

TEST_F(MoviePlayerTest, ALoopedSceneNeverEndsUntilTheFlagIsCleared)
{
    send("Play", "Three");
    send("PlayFromScene", "looped", 2);
    EXPECT_TRUE(movie->getCurrentClip()->getRunFlag());
    // Twelve updates on a clip of half a second: it comes to its end again and again without a
    // report.
    run(3.0f);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Playing);

    // Cleared just as the clip stands on its last frame: the clip stops
    // itself at the next update, which ends the scene all the same.
    ASSERT_FLOAT_EQ(clipTime(), 0.5f);
    send("SetLooped", "", 0);
    run(0.25f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/Three/0"}));

    // "SetLooped" holds the scene just as well.
    send("Play", "Three");
    // Play comes first because the flag belongs to the current clip. Two seconds would otherwise
    // carry the movie past its one-second first scene.
    send("SetLooped", "", 1);
    run(2.0f);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(movie->getCurrentScene(), 0);
}

TEST_F(MoviePlayerTest, PlayFromAMissingSceneChangesNothing)
{
    send("Play", "Three");
    run(0.5f);
    // The scenes are 0 to 2, so -1 and 3 are the nearest numbers outside on either side.
    for (int scene : {-1, 3, 100}) {
        send("PlayFromScene", "", scene);
        EXPECT_EQ(movie->getCurrentScene(), 0);
        EXPECT_FLOAT_EQ(movie->getMovieTime(), 0.5f);
    }
    // After the end the clips remain but no scene is listed.
    send("SkipScene");
    TakeReports();
    // Scene 0 was valid before the skip, but the list is now empty, so the message is ignored like
    // the others.
    send("PlayFromScene", "", 0);
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
}

TEST_F(MoviePlayerTest, StopReportsStoppedWhileSkipSceneFinishesAndStartsThePhoto)
{
    struct Case
    {
        const char* command;
        const char* report;
        bool photo;
    };
    for (const Case& c : {Case{"Stop", "Stopped/Three/0", false}, Case{"SkipScene", "Finished/Three/0", true}}) {
        SCOPED_TRACE(c.command);
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
        send("Play", "Three");
        // One second finishes the first clip, so the commands arrive in the second. "SkipScene"
        // there ends the whole movie, although a third scene is still to come.
        run(1.5f);
        // Removes the "NextScene" report of the first clip.
        TakeReports();
        send(c.command);
        EXPECT_EQ(TakeReports(), (std::vector<std::string>{c.report}));
        EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
        EXPECT_EQ(movie->isPhotoOn(), c.photo);
        EXPECT_EQ(movie->getCurrentScene(), -1);
        // Only once: a stopped movie takes neither command.
        send("Stop");
        send("SkipScene");
        EXPECT_TRUE(TakeReports().empty());
    }
}

TEST_F(MoviePlayerTest, EndSkipMultComesOnceAfterSixSecondsOfScaledTime)
{
    struct Case
    {
        const char* timeScale;
        float seconds;
    };
    // The photo timer runs at half the scaled time and the message is due at 3: 6 x 1 / 2, 3 x 2 /
    // 2 and 12 x 0.5 / 2 all give 3.
    for (const Case& c : {Case{"1", 6.0f}, Case{"2", 3.0f}, Case{"0.5", 12.0f}}) {
        SCOPED_TRACE(c.timeScale);
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
        send("Play", "Three");
        send("SkipScene");
        // Sent after "Play", because beginning a scene sets the time scale to that scene's speed.
        send("SetTimeScale", c.timeScale);
        TakeReports();
        // One quarter-second step short of the end, so that the next step alone must bring the
        // message.
        run(c.seconds - 0.25f);
        EXPECT_TRUE(TakeReports().empty());
        EXPECT_LT(movie->getPhotoTimer(), 3.0f);
        run(0.25f);
        EXPECT_EQ(TakeReports(), (std::vector<std::string>{"EndSkipMult/Three/0"}));
        // The timer has passed 3 by now, and further updates must not repeat the message.
        run(5.0f);
        EXPECT_TRUE(TakeReports().empty());
    }
}

TEST_F(MoviePlayerTest, StopStartsNoPhotoAndPlaySwitchesItOff)
{
    send("Play", "Three");
    send("Stop");
    // Longer than the six seconds after which a running photo would report its end.
    run(10.0f);
    EXPECT_FLOAT_EQ(movie->getPhotoTimer(), 0.0f);
    TakeReports();

    send("Play", "Three");
    send("SkipScene");
    run(1.0f);
    EXPECT_GT(movie->getPhotoTimer(), 0.0f);
    // Starting a movie also puts the timer back to 0, so the next photo begins its flight from the
    // start.
    send("Play", "Three");
    EXPECT_FALSE(movie->isPhotoOn());
    EXPECT_FLOAT_EQ(movie->getPhotoTimer(), 0.0f);
}

TEST_F(MoviePlayerTest, PauseHoldsTheMovieAndPlayResumesIt)
{
    send("Play", "Three");
    run(0.5f);
    send("Pause");
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Paused);
    EXPECT_TRUE(movie->getCurrentClip()->isPaused());
    // Five seconds would finish the whole movie if the pause did not hold both the movie time and
    // the clip.
    run(5.0f);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_FLOAT_EQ(movie->getMovieTime(), 0.5f);
    EXPECT_FLOAT_EQ(clipTime(), 0.5f);

    send("Play", "Other"); // resumes; the name stays
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Playing);
    EXPECT_FALSE(movie->getCurrentClip()->isPaused());
    // Only the remaining half of the first clip is needed, and the report still carries the name
    // "Three".
    run(0.5f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"NextScene/Three/1"}));
}

TEST_F(MoviePlayerTest, PauseOnFinishHoldsTheLastFrameAndReportsPlayedToFinish)
{
    // The flag is set before "Play" and must survive it and the jump to the last scene.
    send("SetToPauseOnFinish", "", 1);
    send("Play", "Three");
    send("PlayFromScene", "", 2);
    run(0.5f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"PlayedToFinish/Three/0"}));
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Paused);
    EXPECT_TRUE(movie->getCurrentClip()->isPaused());
    EXPECT_FALSE(movie->isPhotoOn());
    // The paused movie has not ended yet: skipping still works and brings the "Finished" that was
    // held back.
    send("SkipScene");
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/Three/0"}));
}

TEST_F(MoviePlayerTest, PlayResetsTheColourInEveryState)
{
    send("Play", "Three");
    // With the "Play" above, the commands meet the widget playing, paused and stopped, so the
    // colour reset is tried in each state.
    for (const char* command : {"Play", "Pause", "Play", "Stop", "Play"}) {
        movie->setColor(Color(255, 0, 0, 128));
        send(command, "Three");
        // Made into a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(command) == "Play") {
            EXPECT_EQ(movie->getColor(), Color(255, 255, 255, 255));
        }
    }
}

// ---- fades between clips

TEST_F(MoviePlayerTest, FadesLeaveOutTheStartOfTheFirstAndTheEndOfTheLastClip)
{
    struct Case
    {
        const char* what;
        int scene;
        float frameTime; // after beginning the scene
        float veil;
    };
    // Both values belong to a clip's own time an eighth of a second from its start or end: 1 -
    // sin(45 degrees) = 0.2929 while fading in, cos(45 degrees) = 0.7071 while fading out.
    const float fadeIn45 = 1.0f - std::sin(3.14159265f * 0.25f);
    const float fadeOut45 = std::cos(3.14159265f * 0.25f);
    const Case cases[] = {
        {"first clip begins", 0, 0.0f, 0.0f},
        {"first clip, middle", 0, 0.5f, 0.0f},
        {"first clip ends", 0, 0.875f, fadeOut45},
        {"second clip begins", 1, 0.0f, 1.0f},
        // the clip runs at double speed: its own time is 0.125
        {"second clip, its time 1/8", 1, 0.0625f, fadeIn45},
        {"last clip begins", 2, 0.0f, 1.0f},
        {"last clip ends", 2, 0.375f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
        send("Play", "Three");
        send("PlayFromScene", "", c.scene);
        // The cases at time 0 take no update at all, so they read the veil exactly as the scene
        // begins.
        if (c.frameTime > 0.0f)
            movie->Update(c.frameTime);
        EXPECT_NEAR(movie->veilAlpha(), c.veil, 1e-4f);
        // Switching the fades off must clear the veil at once, at the same clip time.
        send("SetFading", "", 0);
        EXPECT_FLOAT_EQ(movie->veilAlpha(), 0.0f);
    }
    TakeReports();
}

// ---- scene file contents

TEST_F(MoviePlayerTest, SceneFileGivesScenesSubtitlesAndMusicCues)
{
    send("Play", "Three");
    ASSERT_EQ(movie->getScenes().size(), 3u);
    // The path is kept as the file writes it, backslash included.
    EXPECT_EQ(movie->getScenes()[1].path, "clips\\Two.xml");
    EXPECT_FLOAT_EQ(movie->getScenes()[0].speed, 1.0f);
    EXPECT_FLOAT_EQ(movie->getScenes()[1].speed, 2.0f);

    // The subtitle without "textId" is left out.
    ASSERT_EQ(movie->getSubtitles().size(), 2u);
    const MoviePlayerWidget::Subtitle& hello = movie->getSubtitles()[0];
    EXPECT_EQ(hello.text, Core::ResourceManagerImpl::Instance().GetText("MovieHello"));
    EXPECT_FLOAT_EQ(hello.start, 0.5f);
    EXPECT_FLOAT_EQ(hello.end, 1.5f);
    EXPECT_EQ(hello.position, IPoint(100, 50));
    EXPECT_EQ(hello.soundName, "Voice");
    EXPECT_FLOAT_EQ(hello.soundStart, 0.25f);
    EXPECT_FALSE(hello.soundStarted);
    // "startSound" counts only with "nameSound".
    EXPECT_EQ(movie->getSubtitles()[1].soundName, "");
    EXPECT_FLOAT_EQ(movie->getSubtitles()[1].soundStart, 0.0f);

    // The cue without "timeSound" is left out.
    ASSERT_EQ(movie->getMusicCues().size(), 2u);
    EXPECT_EQ(movie->getMusicCues()[1].soundName, "Later");
    EXPECT_FLOAT_EQ(movie->getMusicCues()[1].startTime, 1.5f);
}

TEST_F(MoviePlayerTest, AMusicCueAtZeroStartsWhileTheFileIsReadTheOthersAtTheirMovieTime)
{
    send("Play", "Three");
    ASSERT_EQ(movie->getMusicCues().size(), 2u);
    // No update has run yet, so this cue can only have been started by "Play" itself.
    EXPECT_TRUE(movie->getMusicCues()[0].started);
    EXPECT_FALSE(movie->getMusicCues()[1].started);

    run(1.0f); // movie time 1, the second clip begins at double speed
    EXPECT_FALSE(movie->getMusicCues()[1].started);
    // At double speed an eighth of a second is a quarter of movie time. A step of 0.25 would jump
    // from 1 to 1.5 and never show the cue still waiting.
    movie->Update(0.125f); // movie time 1.25
    EXPECT_FALSE(movie->getMusicCues()[1].started);
    movie->Update(0.125f); // movie time 1.5: the cue's time has come
    EXPECT_TRUE(movie->getMusicCues()[1].started);
    EXPECT_FLOAT_EQ(movie->getMovieTime(), 1.5f);
    TakeReports();
}

TEST_F(MoviePlayerTest, SceneNamesEndingInXmlAreReadAsGiven)
{
    // A bare name gets the folder and the ending; a name that already ends in ".xml" is left
    // alone, even with its own folder.
    EXPECT_EQ(MoviePlayerWidget::SceneFilePath("Intro"), "clips/Intro.xml");
    EXPECT_EQ(MoviePlayerWidget::SceneFilePath("movies\\Intro.xml"), "movies\\Intro.xml");

    send("Play", "clips/Single.xml");
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Playing);
    EXPECT_EQ(movie->getMovieName(), "clips/Single.xml");
    run(0.5f);
    // The movie is reported under the name it was played by, so the path's slash appears inside
    // the report.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/clips/Single.xml/0"}));
}

// ---- faults

TEST_F(MoviePlayerTest, ABadSceneFileLeavesTheWidgetStoppedAndLogged)
{
    const std::string logPath = ORCHAVEL_BINARY_DIR "/movie-player-bad-scenes.htm";
    for (const char* name : {"Absent", "clips/WrongRoot.xml", "Empty", "Broken"}) {
        SCOPED_TRACE(name);
        // Points the log at this test's own file, which is read back below for the widget's entry.
        Core::globalLog.WriteHeader(logPath, true);
        movie = std::make_unique<MoviePlayerWidget>("Movie", nullptr);
        send("Play", name);
        EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
        EXPECT_EQ(movie->getCurrentClip(), nullptr);
        EXPECT_EQ(movie->getClipCount(), 0u);
        EXPECT_NE(ReadFile(logPath).find("stays stopped"), std::string::npos);
        // With no clip loaded, updating, drawing, pausing and stopping must all pass without a
        // report or a change of state.
        run(2.0f);
        movie->Draw();
        send("Pause");
        send("Stop");
        EXPECT_TRUE(TakeReports().empty());
        EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
    }
}

TEST_F(MoviePlayerTest, PlayAgainWithoutReleaseReloadsAndStillFinishes)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        send("Play", "Three");
        EXPECT_EQ(movie->getState(), MoviePlayerWidget::Playing);
        // Still 3 in the second round: playing again replaces the held clips instead of adding to
        // them.
        EXPECT_EQ(movie->getClipCount(), 3u);
        // The full length in real time: 1 second, then 2 at double speed, then 0.5, which makes 1
        // + 1 + 0.5 = 2.5.
        run(2.5f);
        EXPECT_EQ(TakeReports(), (std::vector<std::string>{"NextScene/Three/1", "NextScene/Three/2",
                                                           "Finished/Three/0"}));
    }
    // Another file replaces the held clips.
    send("Play", "Single");
    EXPECT_EQ(movie->getClipCount(), 1u);
    run(0.5f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/Single/0"}));
}

TEST_F(MoviePlayerTest, ReleaseResourceEmptiesTheWidgetAndStopsARunningMovie)
{
    send("Play", "Three");
    run(0.5f);
    send("ReleaseResource");
    // Releasing ends a running movie as "Stop" does, so "Stopped" is reported and not "Finished".
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Stopped/Three/0"}));
    EXPECT_EQ(movie->getClipCount(), 0u);
    EXPECT_EQ(movie->getCurrentClip(), nullptr);
    EXPECT_EQ(movie->getState(), MoviePlayerWidget::Stopped);
    run(1.0f);
    movie->Draw();
    // Both this and the position query are normally about the current clip; without one the flag
    // is ignored and the position is the default point.
    send("SetLooped", "", 1);
    EXPECT_EQ(movie->QueryState(Message("GetObjPosition", "anything")).getVariables().getFPoint("pos"), FPoint());

    // An emptied widget can be used again without being made anew.
    send("Play", "Single");
    run(0.5f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Finished/Single/0"}));
}

// ---- layer files and queries

TEST_F(MoviePlayerTest, LayerFileKeysAndTheRegisteredWord)
{
    std::string text = "<MoviePlayerWidget name='Cut' scale='0.5' frameTexture='MovieFrame' multPhoto='#MoviePhoto'>"
                       "<position x='10' y='20'/></MoviePlayerWidget>";
    // rapidxml parses in place and its nodes point into the text, so the buffer must be writable,
    // end in a zero and outlive the use of the document.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    doc.parse<0>(buffer.data());

    // The factory finds the class by the element's name, so the creators have to be registered
    // before it is asked.
    Core::RegisterEngineWidgetCreators();
    std::unique_ptr<GUI::Widget> made(Core::WidgetFactory::create(doc.first_node()));
    auto* widget = dynamic_cast<MoviePlayerWidget*>(made.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(widget->getScale(), 0.5f);
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    EXPECT_EQ(widget->getFrameTexture(), resources.GetTexture("MovieFrame"));
    // The leading "#" in the file is not part of the texture's name: both spellings give the same
    // texture.
    EXPECT_EQ(widget->getPhotoTexture(), resources.GetTexture("MoviePhoto"));
    EXPECT_EQ(widget->position, IPoint(10, 20));
    EXPECT_EQ(widget->getColor(), Color(255, 255, 255, 255));

    // Defaults without the keys.
    EXPECT_FLOAT_EQ(movie->getScale(), 1.0f);
    EXPECT_EQ(movie->getFrameTexture(), nullptr);
    EXPECT_EQ(movie->getPhotoTexture(), nullptr);
    EXPECT_TRUE(movie->isFading());
    EXPECT_FALSE(movie->isPauseOnFinish());
    EXPECT_EQ(movie->getCurrentScene(), -1);
}

TEST_F(MoviePlayerTest, ObjectPositionsAreMovedToTheWidget)
{
    movie->setPosition(IPoint(10, 20));
    send("Play", "HenScene");
    Message answer = movie->QueryState(Message("GetObjPosition", "Hen"));
    EXPECT_EQ(answer.getPublisher(), "Position");
    // The widget's position is added to the object's own: (10, 20) + (100, 40) = (110, 60).
    EXPECT_EQ(answer.getVariables().getFPoint("pos"), FPoint(110.0f, 60.0f));
}

TEST_F(MoviePlayerTest, QueriesOtherThanObjectPositionGoToTheBase)
{
    send("Play", "Three");
    const Message answer = movie->QueryState(Message("GetObjPosition", "nobody"));
    // An unknown object is still answered as a position; only a query of another kind comes back
    // with an empty publisher.
    EXPECT_EQ(answer.getPublisher(), "Position");
    EXPECT_EQ(movie->QueryState(Message("CurrentIndex")).getPublisher(), "");
    TakeReports();
}

// ---- the photo's flight

TEST_F(MoviePlayerTest, PhotoFliesAlongItsCurvesWithOneSidedEndTangents)
{
    struct Case
    {
        float timer;
        FPoint centre;
        float scale;
        float angle;
    };
    // At a quarter the first segment is half way: the start tangent is the
    // whole step to the second key, the middle one half the step across it.
    const Case cases[] = {
        {0.0f, FPoint(640.0f, 40.0f), 0.34f, 15.0f},
        {0.25f, FPoint(505.0f, 205.0f), 0.5425f, 6.5625f},
        {0.5f, FPoint(400.0f, 330.0f), 0.73f, 0.0f},
        {1.0f, FPoint(400.0f, 300.0f), 1.0f, 0.0f},
        {2.5f, FPoint(400.0f, 300.0f), 1.0f, 0.0f}, // the timer beyond 1 holds the end
    };
    // Half way along a segment the curve is the mean of its two keys plus an eighth of the
    // difference of their tangents. For x at 0.25 the keys are 640 and 400 and the tangents -240
    // and -120, so 520 - 120 / 8 = 505. For y it is 185 + (290 - 130) / 8 = 205.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        const FPoint p = movie->photoCentreAt(c.timer);
        EXPECT_NEAR(p.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(p.y, c.centre.y, 1e-3f);
        // Holding the end value matters because the timer runs on to 3, long after the flight is
        // over at 1.
        EXPECT_NEAR(movie->photoScaleAt(c.timer), c.scale, 1e-5f);
        EXPECT_NEAR(movie->photoAngleAt(c.timer), c.angle, 1e-4f);
    }
}

} // namespace
