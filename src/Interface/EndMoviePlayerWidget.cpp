/*
 * Messages start, stop or fade the closing movie, Update moves its two timers, and a mouse press
 * ends it early. The clock running out starts the fade, the fade's end leads to askToClose, and
 * closeAsked holds back repeats until the next "Play". Draw takes its picture from the same state.
 * The file and volume are read at construction and kept, so each "Play" can build a new player
 * from them.
 */
#include "Interface/EndMoviePlayerWidget.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "Interface/WideScreen.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

constexpr float kSoundFadeSeconds = 0.5f;
constexpr float kMusicFadeSeconds = 1.0f;

void drawPanel(Render::Texture* panel, IPoint corner)
{
    if (!panel)
        return;
    panel->Bind(0, 0);
    panel->DrawAt(corner);
}

} // namespace

EndMoviePlayerWidget::EndMoviePlayerWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    readKeys(element);
}

EndMoviePlayerWidget::EndMoviePlayerWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    readKeys(element);
}

EndMoviePlayerWidget::~EndMoviePlayerWidget() { video.reset(); }

// Serves both constructors, since the GUI::xml helpers take either kind of node. A null element is
// accepted here and leaves file empty and volume at 1.
template <class Node>
void EndMoviePlayerWidget::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    auto& resources = Core::ResourceManagerImpl::Instance();
    leftPanel = resources.GetTexture("#LeftPanel");
    rightPanel = resources.GetTexture("#RightPanel");
    topPanel = resources.GetTexture("#TopPanel");
    bottomPanel = resources.GetTexture("#BottomPanel");
    if (const Node* videoElement = element ? xml::child(element, "Video") : nullptr) {
        file = xml::str(videoElement, "file");
        if (xml::has(videoElement, "volume"))
            volume = Core::StrToFloat(xml::str(videoElement, "volume"));
    }
    if (file.empty())
        Core::LogError("End movie player \"" + name + "\" has no \"Video\" with a \"file\": \"Play\" shows nothing");
}

void EndMoviePlayerWidget::askToClose()
{
    // One request closes the screen; a second one would close the screen
    // under it as well.
    if (closeAsked)
        return;
    closeAsked = true;
    Core::messageManager.putMessage(Message("CloseWindow"));
}

void EndMoviePlayerWidget::AcceptMessage(const Message& message)
{
    if (message.is("Play")) {
        playing = true;
        // The old player goes first; the assignment alone would build the new one while the old
        // still existed.
        video.reset();
        video = std::make_unique<VideoPlayer>(file, false, false, true);
        video->setVolume(volume);
        clock = 0.0f;
        fading = false;
        closeAsked = false;
        // The engine's player is made paused.
        video->setPause(false);
    } else if (message.is("Stop")) {
        playing = false;
        video.reset();
    } else if (message.is("StartFade")) {
        fading = true;
        if (video)
            video->fadeOut(kSoundFadeSeconds);
    }
    // "Pause", "SkipScene": the closing movie runs to its end.
}

void EndMoviePlayerWidget::Update(float dt)
{
    if (video && playing)
        video->Update(dt);
    clock += dt;
    // Setting fading keeps this branch from running again before the next "Play". fade counts
    // seconds from 0 to 1, which matches the one second given to the music.
    if (clock > kMovieSeconds && !fading) {
        fading = true;
        fade = 0.0f;
        MM::Manager::Instance().FadeOutTrack(kMusicFadeSeconds);
    }
    if (fading && fade < 1.0f) {
        fade += dt;
        // With dt = 0.25 a fade from 0 ends on the fourth update. The clamp keeps the alpha in
        // Draw from passing 255.
        if (fade >= 1.0f) {
            fade = 1.0f;
            askToClose();
        }
    }
}

void EndMoviePlayerWidget::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    if (video)
        video->Draw(0, 4, 1024, 768);
    if (fading) {
        // Untextured, so the cover is plain black: fade 0.5 gives alpha int(127.5) = 127.
        // Texturing must be back on for the panels.
        device->EnableTexturing(false);
        Render::PushColor(Color(0, 0, 0, int(fade * 255.0f)));
        Render::DrawRect(IRect(0, 0, 1024, 768));
        Render::PopColor();
        device->EnableTexturing(true);
    }
    // Drawn after the black cover, so the frame stays bright while the movie darkens. y runs
    // upwards: the top panel lies at 741, the bottom one at 0.
    drawPanel(leftPanel, IPoint(0, 0));
    drawPanel(rightPanel, IPoint(996, 0));
    drawPanel(topPanel, IPoint(28, 741));
    drawPanel(bottomPanel, IPoint(28, 0));
    DrawWideScreenBars();
}

bool EndMoviePlayerWidget::MouseDown(IPoint)
{
    askToClose();
    return false;
}

void EndMoviePlayerWidget::MouseUp(IPoint) {}

void EndMoviePlayerWidget::MouseMove(IPoint) {}
