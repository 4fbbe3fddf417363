/*
 * Drives screen transitions one frame at a time and gathers what they cause into a single
 * process-wide list. Layer handlers and the Lua functions both write through Note, so take()
 * returns their entries in the order they happened. SetUp prepares the script state before it
 * resets the screen and builds the layers, and TearDown empties the same shared objects so that
 * nothing carries over to the next test.
 */
#include "TransitionTestSupport.h"

#include <thread>

#include "App/GameFixture.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptLock.h"

namespace {

std::vector<std::string>& Record()
{
    static std::vector<std::string> record;
    return record;
}

void Note(const std::string& what) { Record().push_back(what); }

// The script functions the transitions are told to call, each noting its
// name; "Broken" fails.
const char* const kScripts = R"(
function ResetFadeScreens() Note("ResetFadeScreens") end
function Cross() Note("Cross") end
function Pushed() Note("Pushed") end
function Ended() Note("Ended") end
function Broken() error("no luck") end
)";

} // namespace

void NoteHandler::operator()(const Message& message)
{
    // A message without data leaves out the slash, so its entry ends with the publisher.
    Note(layer + ":" + message.getPublisher() + (message.getData().empty() ? "" : "/" + message.getData()));
}

void TransitionTest::SetUp()
{
    EnsureGameScripting();
    SetGameScriptGlobals(Core::MainLuaState);
    static bool bound = false;
    // The binding is kept for the whole process, while the script text below runs again for each
    // test.
    if (!bound) {
        Core::ScriptLockGuard guard(Core::ScriptLock());
        luabind::module(Core::MainLuaState)[luabind::def("Note", &Note)];
        bound = true;
    }
    Core::DoString(kScripts);

    Core::screen.setMainThread(std::this_thread::get_id());
    Core::screen.reset();
    Core::inputState.reset();
    Core::messageManager.ClearAll();

    Layer* cross = AddLayer("MyCross");
    cover = new MyFader("MyBlackScreen");
    cross->addWidget(cover);
    Layer* player = AddLayer("MoviePlayer");
    movie = new GUI::Widget("MoviePlayerWidget");
    player->addWidget(movie);
    for (const char* name : {"A", "B", "C", "LoadScreenAlbum", "MyTransperentLayer"})
        AddLayer(name);
    // Cleared last, so anything noted while the layers were built stays out of the test's record.
    Record().clear();
}

void TransitionTest::TearDown()
{
    manager.clear();
    Core::screen.reset();
    Core::guiManager.clear();
    Core::messageManager.ClearAll();
    Record().clear();
}

Layer* TransitionTest::AddLayer(const std::string& name)
{
    auto* layer = new Layer(name);
    layer->setHandler(new NoteHandler(name));
    Core::guiManager.addLayer(layer);
    return layer;
}

void TransitionTest::frame(float dt)
{
    if (manager.hasAdded())
        manager.FlushAdded();
    Core::screen.Update(dt);
    manager.update(dt);
    cursor.Update(dt);
}

int TransitionTest::runOut(float dt, int limit)
{
    int n = 0;
    // running() also counts controllers still waiting to be taken in, so this works straight after
    // start(). A result equal to limit may mean the run was cut short.
    while (running() && n < limit) {
        frame(dt);
        ++n;
    }
    return n;
}

std::vector<std::string> TransitionTest::stack()
{
    std::vector<std::string> names;
    for (const Layer* layer : Core::screen.stack)
        names.push_back(layer->name);
    return names;
}

std::vector<std::string> TransitionTest::take()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the entries and empties the record in one step.
    taken.swap(Record());
    return taken;
}
