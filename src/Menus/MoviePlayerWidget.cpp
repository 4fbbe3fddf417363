/*
 * Runs one video with a skip button and timed captions, driven by messages. The constructors read
 * the video's file name, its volume and the captions, but the player itself is made only on
 * "Play", which also sets the clock, the end flag and the captions back to their start. Update
 * then moves the video, the clock, the button and the current caption by the same dt, and Draw
 * places them for the kind of screen in use. The clock, not the video, decides when "FinishMovie"
 * goes out, and the finished flag keeps it from going out again until the next start.
 */
#include "Menus/MoviePlayerWidget.h"

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "GUI/ButtonXml.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/WideScreen.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

namespace {

const char* const kSkipButton = "SkipButton";
// The picture's own size; it is scaled to the screen's width.
constexpr float kPictureWidth = 1024.0f;
constexpr float kPictureHeight = 576.0f;
// The skip button's centre stands this far above the picture's upper edge,
// or on a full wide screen this far below it.
constexpr float kButtonGap = 20.0f;
// The key 'y'.
constexpr int kReloadKey = 121;
constexpr float kSoundFadeSeconds = 0.5f;

} // namespace

MoviePlayerWidget::MoviePlayerWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    readKeys(element);
    makeSkipButton();
}

MoviePlayerWidget::MoviePlayerWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    readKeys(element);
    makeSkipButton();
}

MoviePlayerWidget::~MoviePlayerWidget()
{
    // Left to themselves the members would go in reverse order of declaration, the player last of
    // these three; the explicit calls put it first.
    player.reset();
    buttons.Clear();
    captions.clear();
}

template <class Node>
void MoviePlayerWidget::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    // Without an element the volume stays 1, there are no captions and nothing is logged; the skip
    // button is still made afterwards.
    if (!element)
        return;
    if (const Node* video = xml::child(element, "Video")) {
        videoFile = xml::str(video, "file");
        if (xml::has(video, "volume"))
            volume = xml::number(video, "volume");
    }
    if (videoFile.empty())
        Core::LogError("Movie player \"" + name + "\" has no \"Video\" with a \"file\": \"Play\" shows nothing");
    // The walk steps through the following elements whatever their name, hence the test of the
    // name inside. The captions keep the order of the file, which is the order they play in.
    for (const Node* text = xml::child(element, "Texts"); text; text = xml::nextElement(text))
        if (std::string(xml::name(text)) == "Texts")
            captions.emplace_back(text);
}

void MoviePlayerWidget::makeSkipButton()
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    // The position given here holds only until the first Draw, which moves the button to fit the
    // screen and finds it again by this same name.
    buttons.Add(std::make_shared<HandButtonSimple>(kSkipButton, this, IPoint(940, 738),
                                                   resources.GetTexture("SkipMult_normal"),
                                                   resources.GetTexture("SkipMult_active"),
                                                   resources.GetTexture("SkipMult_pressed")));
}

bool MoviePlayerWidget::MouseDown(IPoint point)
{
    // Only new presses stop at the end of the scene; releases and moves still reach the button, so
    // a press begun before the end gets its release.
    if (finished)
        return false;
    return buttons.MouseDown(point);
}

void MoviePlayerWidget::MouseUp(IPoint point) { buttons.MouseUp(point); }

void MoviePlayerWidget::MouseMove(IPoint point) { buttons.MouseMove(point); }

void MoviePlayerWidget::restartCaptions()
{
    for (TextMoviePlayer& caption : captions)
        caption.Reset();
    // Index 0 is set even when there are no captions; hasCurrentCaption() then refuses it, so
    // neither Update nor Draw touches the empty list.
    currentCaption = 0;
    if (hasCurrentCaption())
        captions[std::size_t(currentCaption)].Start();
}

void MoviePlayerWidget::play()
{
    // No hover left over from the last run.
    buttons.MouseMove(IPoint(-1, -1));
    playing = true;
    // The old player goes before the new one is made; the assignment alone would build the second
    // while the first still existed.
    player.reset();
    player = std::make_unique<VideoPlayer>(videoFile, false, false, true);
    player->setVolume(volume);
    // The engine's player is made paused.
    player->setPause(false);
    elapsed = 0.0f;
    finished = false;
    restartCaptions();
}

bool MoviePlayerWidget::readCaptionsFromLayerFile()
{
    Core::XmlDocument document;
    if (!document.LoadFile(kLayerFile))
        return false;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* layer = root ? root->FirstChildElement("Layer") : nullptr;
    const TiXmlElement* controls = layer ? layer->FirstChildElement("Controls") : nullptr;
    const TiXmlElement* widget = controls ? controls->FirstChildElement("MoviePlayerWidget") : nullptr;
    if (!widget) {
        Core::LogError(std::string(kLayerFile) +
                       " has no \"MoviePlayerWidget\" in the \"Controls\" of its first \"Layer\": the captions stay");
        return false;
    }
    // Cleared only once the widget has been found, so each failure above keeps the old captions.
    // The current index may now point past the new list, so the caller has to restart the
    // captions.
    captions.clear();
    for (const TiXmlElement* text = widget->FirstChildElement("Texts"); text;
         text = text->NextSiblingElement("Texts"))
        captions.emplace_back(text);
    return true;
}

void MoviePlayerWidget::AcceptMessage(const Message& message)
{
    if (message.is("Play")) {
        play();
    } else if (message.is("Pause")) {
        if (player)
            player->setPause(true);
    } else if (message.is("Unpause")) {
        if (player)
            player->setPause(false);
    } else if (message.is("Stop")) {
        playing = false;
        player.reset();
    } else if (message.is("SkipScene")) {
        // The end flag is left alone here, so the clock still sends "FinishMovie" in its time.
        // "StartFade" below sets the flag, which holds that message back and refuses further
        // presses.
        if (player)
            player->fadeOut(kSoundFadeSeconds);
    } else if (message.is("StartFade")) {
        finished = true;
        if (player)
            player->fadeOut(kSoundFadeSeconds);
    } else if (message.is("KeyPress")) {
        if (!gameInfo || !gameInfo->getBool("DevMode") || Core::StrToInt(message.getData()) != kReloadKey)
            return;
        // The result is not needed: when the file cannot be used, the old captions simply run
        // again from the first.
        readCaptionsFromLayerFile();
        elapsed = 0.0f;
        finished = false;
        restartCaptions();
        AcceptMessage(Message("Play"));
    }
}

void MoviePlayerWidget::Update(float dt)
{
    // "Pause" leaves the playing flag set and pauses the player itself; the clock and the captions
    // below do not depend on either.
    if (player && playing)
        player->Update(dt);
    elapsed += dt;
    if (elapsed > kSceneSeconds && !finished) {
        finished = true;
        Core::messageManager.putMessage(Message("FinishMovie"));
    }
    buttons.Update(dt);
    if (hasCurrentCaption()) {
        TextMoviePlayer& caption = captions[std::size_t(currentCaption)];
        caption.Update(dt);
        if (caption.IsFinished()) {
            // At most one caption ends per frame, and the next starts from its own beginning,
            // without the time left over. After the last one the index becomes -1, which
            // hasCurrentCaption() refuses until the next restart.
            ++currentCaption;
            if (hasCurrentCaption())
                captions[std::size_t(currentCaption)].Start();
            else
                currentCaption = -1;
        }
    }
}

void MoviePlayerWidget::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const bool wide = IsWideScreen();
    if (wide)
        BeginWideScreenDraw();
    const bool fullWide = wide && gameInfo && gameInfo->isFullScreen();
    float W = float(device->GetWidth());
    float H = float(device->GetHeight());
    float shiftX = 0.0f;
    if (fullWide) {
        const FRect view = device->GetScreenRect();
        W = view.xStart + view.xEnd;
        H = view.yStart + view.yEnd;
        // Half of what the view has beyond the device's width. With a view 1280 wide on a device
        // 1024 wide it is 128, so the picture starts at x = -128.
        shiftX = (W - float(device->GetWidth())) / 2.0f;
    }
    const float s = W / kPictureWidth;
    float shiftY = 0.0f;
    if (player) {
        // Centres the picture in the height. On 1024 x 768 the scale is 1, the picture 576 high
        // and the shift (768 - 576) / 2 = 96. Without a player the shift stays 0.
        shiftY = (H - kPictureHeight * s) / 2.0f;
        player->Draw(int(-shiftX), int(shiftY), int(kPictureWidth * s), int(kPictureHeight * s));
    }

    const HandButtonList::ButtonPtr skip = buttons.Find(kSkipButton);
    const float buttonWidth = skip ? float(skip->GetScreenRect().width) : 0.0f;
    float buttonY;
    if (fullWide) {
        buttonY = kPictureHeight * s + shiftY - kButtonGap;
    } else {
        // On a wide screen that is not full the wide mode ends here, before the button and the
        // caption; on a full one it ends at the very bottom. Each path must end it exactly once.
        if (wide)
            EndWideScreenDraw();
        buttonY = kPictureHeight * s + shiftY + kButtonGap;
    }
    // Lines the button's right side up with the picture's: 1280 - 128 = 1152 in the example above,
    // the same as -128 + 1280. The width is asked for each frame, and is 0 when there is no
    // button.
    buttons.SetPosition(kSkipButton, IPoint(int(W - buttonWidth - shiftX), int(buttonY)));
    buttons.Layout(IPoint(0, 0), 1.0f);

    if (hasCurrentCaption()) {
        TextMoviePlayer& caption = captions[std::size_t(currentCaption)];
        if (wide) {
            device->PushMatrix();
            device->Translate(math::Vector3(0.0f, shiftY, 0.0f));
            caption.Draw();
            device->PopMatrix();
        } else {
            caption.Draw();
        }
    }
    // What is drawn after the scene is back in the 4:3 picture's coordinates.
    if (fullWide)
        EndWideScreenDraw();
}
