#pragma once
// Fixtures for the person tests: a working folder of the test's own that
// holds the map files, the shared webs emptied around each test, and
// "Probe", a test person that records every message it is sent with the
// time of its step clock and picks a stay animation for its arrow when it
// idles, as the characters do.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "App/GameFixture.h"
#include "Core/GlobalLogCapture.h"
#include "People/PeopleParent.h"
#include "Render/Primitives.h"
#include "WidgetKinds/KindsTestSupport.h"

// The test runs in a fresh working folder where the map files are written;
// the shared webs and maps start empty and are emptied again afterwards.
class MapFolder
{
public:
    MapFolder()
    {
        static int serial = 0;
        previous_ = std::filesystem::current_path();
        path_ = std::filesystem::temp_directory_path() /
                ("orchavel-people-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
        PersParent::Shared() = PersParent::SharedMaps();
    }
    ~MapFolder()
    {
        PersParent::Shared() = PersParent::SharedMaps();
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories((path_ / name).parent_path());
        WriteAll((path_ / name).string(), text);
    }
    std::string read(const std::string& name) const { return ReadAll((path_ / name).string()); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// A path map file: rows of nodes given as the text of their attributes.
inline std::string PathMapXml(const std::vector<std::vector<std::string>>& rows)
{
    std::string xml = "<root>";
    for (const auto& row : rows) {
        xml += "<Line>";
        for (const std::string& node : row)
            xml += "<Elem " + node + "/>";
        xml += "</Line>";
    }
    return xml + "</root>";
}

// A rows x columns web of walkable nodes 10 pixels apart, node (i, j) at
// (10 j, 10 i).
inline std::string GridMapXml(int rows, int columns)
{
    std::vector<std::vector<std::string>> grid(rows);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            grid[i].push_back("x='" + std::to_string(10 * j) + "' y='" + std::to_string(10 * i) + "' t='1'");
    return PathMapXml(grid);
}

// The screen point of node (i, j) of the webs built in code: each step of
// the direction table goes the way of its arrow on screen, as in the
// demo's webs (a step of row i + 1 and column j - 1 goes right).
inline IPoint WebPoint(int i, int j, int spacing = 10)
{
    return IPoint(200 + spacing * (i - j), 100 + spacing * (i + j));
}

// A web built in code, one character a node: '.' walkable, '#' blocked,
// 'o' passed over by the search, 'h' for hens only, 'p' for people only;
// node (i, j) at WebPoint(i, j, spacing). It becomes the loaded web of the
// garden or of the hall.
inline PersParent::SceneWeb& SetWeb(const std::vector<std::string>& rows, bool garden = true, int spacing = 10)
{
    PersParent::SceneWeb& web = garden ? PersParent::Shared().garden : PersParent::Shared().hall;
    web = PersParent::SceneWeb();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        web.nodes.emplace_back();
        web.fileFlags.emplace_back();
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            PathNode node;
            const IPoint at = WebPoint(int(i), int(j), spacing);
            node.x = at.x;
            node.y = at.y;
            const char c = rows[i][j];
            node.walkable = c != '#';
            node.notUsed = c == 'o';
            node.personNumber = c == 'h' ? PersParent::kHens : c == 'p' ? PersParent::kPeople : 0;
            web.nodes.back().push_back(node);
            web.fileFlags.back().push_back(node.walkable);
        }
    }
    web.loaded = true;
    return web;
}

// A character of the tests: the real class, keeping "name" or "name/data"
// of every message its own handler is given, run in steps of its update,
// its queue read as "kind:name" (a leading "-" for a reversed animation).
template <class Person>
class Recorded : public Person
{
public:
    template <class... Args>
    explicit Recorded(Args&&... args) : Person(std::forward<Args>(args)...)
    {
    }
    void AcceptMessage(const Message& message) override
    {
        received.push_back(RecordingWidget::describe(message));
        Person::AcceptMessage(message);
    }
    std::vector<std::string> received;

    void RunFor(float seconds, float step = 0.125f)
    {
        for (float done = 0.0f; done + step / 2 < seconds; done += step)
            this->Update(step);
    }
    std::vector<PersonAction>& actions() { return this->_actions; }
    std::vector<std::string> queue() const
    {
        std::vector<std::string> out;
        for (const PersonAction& a : this->_actions)
            out.push_back(std::to_string(a.kind) + ":" + (a.reversed ? "-" : "") + a.animationName);
        return out;
    }
};

// The person of the tests. Its messages are kept as "name" or
// "name/data", each with the step clock's time; `react` may answer a
// message before the base does. It has stay animations "Stay0" to "Stay4"
// by name, without pictures, as its default animation, and keeps what the
// walk tells its walk animations.
class Probe : public PeopleParent
{
public:
    explicit Probe(bool inGarden = true, int personClass = kPeople, const std::string& xml = DefaultXml())
        : PeopleParent(XmlText(xml).root(), "Probe", personClass, inGarden)
    {
        _personName = "Probe";
        _defaultAnim = "Stay";
        for (int n = 0; n < 5; ++n)
            _animations["Stay" + std::to_string(n)];
    }

    struct WalkCall
    {
        int arrow;
        float value; // the distance walked, or the alpha drawn with
    };
    void SetWalkFrame(int arrow, float distance) override { walkFrames.push_back({arrow, distance}); }
    void SetWalkAnim(int arrow) override { walkAnims.push_back({arrow, Render::TopColor().alpha / 255.0f}); }
    std::vector<WalkCall> walkFrames;
    std::vector<WalkCall> walkAnims;

    static std::string DefaultXml() { return "<Object type='Probe' x='100' y='200' yBound='30'/>"; }

    void AcceptMessage(const Message& message) override
    {
        received.push_back(RecordingWidget::describe(message));
        times.push_back(clock);
        if (react)
            react(message);
        PeopleParent::AcceptMessage(message);
    }

    // Faces the arrow with a stay animation of the drawn direction.
    void StartIdle(float time) override
    {
        PeopleParent::StartIdle(time);
        const bool mirror = _arrow > 4;
        _currentAnim = "Stay" + std::to_string(mirror ? 8 - _arrow : _arrow);
        _mirrored = mirror;
    }

    void FastFinishCurrentBehaviuor(bool now) override
    {
        ++finishedBehaviours;
        if (clearsOnFinish)
            _actions.clear();
        PeopleParent::FastFinishCurrentBehaviuor(now);
    }

    // Updates in steps until the clock has run on by `seconds`.
    void RunFor(float seconds, float step = 0.125f)
    {
        const float end = clock + seconds;
        while (clock + step / 2 < end) {
            clock += step;
            Update(step);
        }
    }

    // When the named message arrived, -1 if never.
    float TimeOf(const std::string& entry) const
    {
        for (std::size_t i = 0; i < received.size(); ++i)
            if (received[i] == entry)
                return times[i];
        return -1.0f;
    }

    std::vector<PersonAction>& actions() { return _actions; }

    using PeopleParent::_advanceDialogNow;
    using PeopleParent::_animations;
    using PeopleParent::_animOffsets;
    using PeopleParent::_arrow;
    using PeopleParent::_baseYBound;
    using PeopleParent::_blendProgress;
    using PeopleParent::_bodyEffects;
    using PeopleParent::_continueAnims;
    using PeopleParent::_currentAnim;
    using PeopleParent::_defaultAnim;
    using PeopleParent::_dialogPlace;
    using PeopleParent::_frontEffects;
    using PeopleParent::_groundEffects;
    using PeopleParent::_handObject;
    using PeopleParent::_iceClose;
    using PeopleParent::_idleAnims;
    using PeopleParent::_logicMode;
    using PeopleParent::_mirrored;
    using PeopleParent::_nextArrow;
    using PeopleParent::_nodeHeight;
    using PeopleParent::_personName;
    using PeopleParent::_posed;
    using PeopleParent::_posedAnim;
    using PeopleParent::_prevArrow;
    using PeopleParent::_previousAnim;
    using PeopleParent::_queueChanged;
    using PeopleParent::_randomActions;
    using PeopleParent::_recentPurchases;
    using PeopleParent::_route;
    using PeopleParent::_segmentArrow;
    using PeopleParent::_segmentProgress;
    using PeopleParent::_talkQueue;
    using PeopleParent::_tutorialAnims;
    using PeopleParent::_activeTalks;
    using PeopleParent::_behaviourName;
    using PeopleParent::_clickSoundCount;
    using PeopleParent::_clickSoundDelay;
    using PeopleParent::_clickSoundPrefix;
    using PeopleParent::_cloudBubbles;
    using PeopleParent::_dreamState;
    using PeopleParent::_handObjects;
    using PeopleParent::_outPurchasePoints;
    using PeopleParent::_phrasePacks;
    using PeopleParent::_purchaseTalks;
    using PeopleParent::_stateHistory;
    using PeopleParent::_talkAbove;
    using PeopleParent::_talkCutShort;
    using PeopleParent::_talkPacks;
    using PeopleParent::_talkRight;
    using PeopleParent::_talkShowTime;
    using PeopleParent::_talkState;
    using PeopleParent::_talkText;
    using PeopleParent::_talkTimer;
    using PeopleParent::_waitingDialog;
    using PeopleParent::_walkTarget;
    using PeopleParent::kClosed;
    using PeopleParent::kClosing;
    using PeopleParent::kOpening;
    using PeopleParent::kShown;
    using PeopleParent::_walking;
    using PeopleParent::_walkStyle;
    using PersParent::_bestLength;
    using PersParent::_bestTurns;
    using PersParent::_foundPath;
    using PersParent::_workingPath;
    using PersParent::SearchFewestTurns;

    std::vector<std::string> received;
    std::vector<float> times;
    std::function<void(const Message&)> react;
    float clock = 0.0f;
    int finishedBehaviours = 0;
    // As the characters' own FastFinishCurrentBehaviuor does.
    bool clearsOnFinish = false;
};

// A fresh game state with an active player (assertions count there), the
// game's script interface, a map folder with a small garden web and no
// hall purchase maps, and the log captured.
class PersonTest : public FreshGame
{
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        info.AddNewPlayer("Ann");
        maps = std::make_unique<MapFolder>();
        maps->write(PersParent::kGardenPathMapFile, GridMapXml(3, 3));
        maps->write(PersParent::kPurchaseMapsFile, "<Maps/>");
        log = std::make_unique<GlobalLogCapture>();
    }
    void TearDown() override
    {
        log.reset();
        maps.reset();
        FreshGame::TearDown();
    }

    std::unique_ptr<MapFolder> maps;
    std::unique_ptr<GlobalLogCapture> log;
};

// A fresh game state with an active player in the demo's data folder, as
// the game reads it, with the shared webs and maps empty around the test.
class DemoFolderTest : public FreshGame
{
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        info.AddNewPlayer("Ann");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(std::string(ORCHAVEL_SOURCE_DIR) + "/data");
        PersParent::Shared() = PersParent::SharedMaps();
    }
    void TearDown() override
    {
        PersParent::Shared() = PersParent::SharedMaps();
        std::filesystem::current_path(previous_);
        FreshGame::TearDown();
    }

private:
    std::filesystem::path previous_;
};
