/*
 * Runs the music page as a widget: "FirstStartLayer" fetches the pictures and reads the settings,
 * after which Draw, Update and the mouse calls pass on to the frame and the rows. Rows are drawn
 * and hit-tested relative to listOrigin, so Draw translates by it and MouseMove subtracts it. A
 * press carries no position to the rows; they answer from the hover flag that the last MouseMove
 * left. An optional effect loops along two curves sampled at the shared time t.
 */
#include "Extras/ExtrasSound.h"

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/DescriptionFile.h"
#include "math/Vector3.h"

namespace {

constexpr const char* kLogTitle = "ExtrasSound";
constexpr int kReloadKey = 114; // 'r'
constexpr float kChangeOver = 0.5f;

bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

} // namespace

ExtrasSound::Track* ExtrasSound::currentTrack = nullptr;
const IPoint ExtrasSound::listOrigin(260, 580);

ExtrasSound::ExtrasSound(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), frame("#BottomIntPanel")
{
    construct();
}

ExtrasSound::ExtrasSound(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), frame("#BottomIntPanel")
{
    construct();
}

ExtrasSound::~ExtrasSound() = default;

void ExtrasSound::construct() { frame.MakeButtons(true); }

// Without gameInfo the choice is track 1 and nothing is stored; otherwise a number from 1 to 3 is
// drawn, and 2 gives "AmbarTrack2".
void ExtrasSound::ResumeGardenMusic()
{
    const int n = gameInfo ? gameInfo->getRandom("GardenMusic", 1, 3) : 1;
    if (gameInfo)
        gameInfo->setLocalInt("GardenMusic", n);
    MM::Manager::Instance().ChangeTrack("AmbarTrack" + std::to_string(n), kChangeOver);
}

void ExtrasSound::LoadSettings()
{
    DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    frame.LoadLeaves(root);
    // Each row's destructor resets currentTrack if it points at that row, so a reload cannot leave
    // it dangling.
    tracks.clear();
    const Core::XmlNode* list = root->first_node("Tracks");
    for (const Core::XmlNode* e = list ? list->first_node("Track") : nullptr; e; e = e->next_sibling("Track"))
        tracks.push_back(std::make_unique<Track>(e, int(tracks.size())));
    if (tracks.empty())
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"Tracks\" > \"Track\": the page lists none");

    // Both curves are emptied and the old effect ended before the "Effect" check, so a reload
    // without one leaves nothing of the earlier path behind.
    angleCurve.Clear();
    pathCurve.Clear();
    speed = 0.0f;
    t = 0.0f;
    effects.MarkAllFinished();
    const Core::XmlNode* effect = root->first_node("Effect");
    hasEffect = effect != nullptr;
    if (!effect)
        return;
    effects.AddEffect(Core::GetStringAttr(effect, "name"));
    for (const Core::XmlNode* e = effect->first_node("Angle"); e; e = e->next_sibling("Angle"))
        angleCurve.addKey(Core::GetFloatAttr(e, "key"));
    for (const Core::XmlNode* e = effect->first_node("Pos"); e; e = e->next_sibling("Pos"))
        pathCurve.addKey(FPoint(Core::GetFloatAttr(e, "x"), Core::GetFloatAttr(e, "y")));
    speed = Core::GetFloatAttr(effect, "speed");
    // Gradients are worked out from the keys, so this comes after the last addKey.
    angleCurve.CalculateGradient(false);
    pathCurve.CalculateGradient(false);
}

void ExtrasSound::AcceptMessage(const Message& message)
{
    if (message.is("FirstStartLayer")) {
        frame.FetchWithBackground();
        paper = Core::ResourceManagerImpl::Instance().GetTexture("#SoundPaper");
        LoadSettings();
    } else if (message.is("StopMusic")) {
        // StopPlay returns at once on rows that are not playing, so this is harmless to idle ones.
        for (auto& track : tracks)
            track->StopPlay();
        ResumeGardenMusic();
    } else if (message.is("KeyPress")) {
        if (devMode() && Core::StringToInt(message.getData()) == kReloadKey)
            LoadSettings();
    }
}

void ExtrasSound::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    frame.DrawBackground();
    DrawPageTexture(paper, IPoint(130, 50));
    device->PushMatrix();
    device->Translate(math::Vector3(float(listOrigin.x), float(listOrigin.y), 0.0f));
    for (auto& track : tracks)
        track->Draw();
    device->PopMatrix();
    if (hasEffect) {
        device->PushMatrix();
        device->Translate(math::Vector3(effectPos.x, effectPos.y, 0.0f));
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), effectAngle);
        effects.DrawAll();
        device->PopMatrix();
    }
    frame.DrawOverPage();
}

void ExtrasSound::Update(float dt)
{
    frame.UpdateButtons(dt);
    frame.UpdateLeaves(dt);
    for (auto& track : tracks)
        track->Update(dt);
    if (!hasEffect)
        return;
    // With a speed of 0.25 the path takes 4 seconds. t is held at 1 for one sample so that the end
    // of the path is reached, and only then set back to 0 for the next lap.
    t += dt * speed;
    if (t > 1.0f)
        t = 1.0f;
    effectPos = pathCurve.getGlobalFrame(t);
    effectAngle = angleCurve.getGlobalFrame(t);
    if (t == 1.0f)
        t = 0.0f;
}

void ExtrasSound::MouseMove(IPoint point)
{
    frame.MouseMoveButtons(point);
    const IPoint local(point.x - listOrigin.x, point.y - listOrigin.y);
    bool over = false;
    // No early exit: every row must refresh its own hover flag, or the one just left would stay
    // lit.
    for (auto& track : tracks) {
        track->MouseMove(local);
        over = over || track->hover;
    }
    if (over)
        GUI::SetCursorActive();
}

bool ExtrasSound::MouseDown(IPoint point)
{
    if (frame.MouseDownButtons(point))
        return true;
    // Only a row that starts playing claims the press; stopping the playing row returns false.
    for (auto& track : tracks)
        if (track->MouseDown())
            return true;
    return false;
}

void ExtrasSound::MouseUp(IPoint point) { frame.MouseUpButtons(point); }
