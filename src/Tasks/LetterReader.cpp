/*
 * Runs a letter from the post to its end as a state machine: waiting to arrive, arriving, waiting
 * for a click, opening, open, closing, idle. Show loads the content and starts the sequence;
 * Update moves it on by time, except that the click in MouseDown starts the opening and Finish
 * starts the closing. One timer serves the timed states and is reset as they change. The shop and
 * the hall are told of the steps by messages, and the hall is also called directly where its
 * widget is found.
 */
#include "Tasks/LetterReader.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "App/RenderCanvas.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "Interface/HandButtonSimple.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Render/Texture.h"

namespace {

const char* const kLogTitle = "Letter";
// The shapes of the closed envelope; only the page and the photo stay once
// the letter is open.
const char* const kEnvelopeShapes[] = {"forwardShape", "backShape", "forward_top_topShape", "openShape"};

void TellShop(const Message& message) { SendToLayerWidget("Shop", "Shop", message); }

void TellHall(const Message& message) { SendToLayerWidget("Hall", "Hall", message); }

} // namespace

const char* const LetterReader::kAnimationFile = "Letter_Animation.xml";

LetterReader::LetterReader()
{
    Init();
    // Has to come before the first Show, which puts the canvas on this mesh. The canvas gets the
    // size of the mesh's own picture.
    const Render::Texture* page = shapes.GetMeshTexture("pageShape");
    if (page) {
        const IRect size = page->GetBitmapRect();
        canvas = std::make_unique<RenderCanvas>(size.width, size.height);
    } else {
        Core::LogError(kLogTitle, std::string(kAnimationFile) + " has no picture of \"pageShape\": letters show no page");
    }
    ResetView();
}

LetterReader::~LetterReader() = default;

void LetterReader::Init()
{
    shapes.LoadFile(kAnimationFile);
    // The set passes its rate and position to meshes it already holds, so the file is loaded
    // first.
    shapes.SetFrameRate(framesPerSecond);
    camera.SetParams(12.0f, 90.0f, 200.0f, 1.3333334f);
    const math::Vector3 place(-8.73f, -10.0f, 0.0f);
    shapes.SetPosition(place);
    // The camera stands 100.1 in front of the meshes' place, inside the 90 to 200 depth range set
    // above. With 12 degrees across, it sees about 10.5 to each side there.
    cameraBase = place + math::Vector3(-0.435f, 3.902f, 100.1f);
    // The animation's own pictures are remembered now, because Show replaces them on the meshes
    // and falls back on these when a letter names none.
    ownPhoto = shapes.GetMeshTexture("fotoShape");
    ownPaper = shapes.GetMeshTexture("pageShape");
}

void LetterReader::ResetView()
{
    camera.SetPosition(cameraBase);
    shapes.SetScale(math::Vector3(1.0f, 1.0f, 1.0f));
    shapes.SetRotation(math::Vector3(0.0f, 0.0f, 0.0f));
}

float LetterReader::progressRate() const
{
    const int count = shapes.FrameCount();
    // Progress runs from 0 to 1 over count - 1 steps: 101 key frames at 25 a second would give
    // 0.25 a second. One frame or none gives 0 and avoids dividing by zero.
    return count > 1 ? framesPerSecond / float(count - 1) : 0.0f;
}

// ---- showing and closing

void LetterReader::Show(const std::string& letterName, float delay, int money_)
{
    for (const char* shape : kEnvelopeShapes)
        shapes.SetVisible(shape, true);
    shapes.SetVisible("foto1Shape", true);
    // Undoes the shrinking and the camera shift that the last closing left behind.
    ResetView();
    // Loaded before the buttons are gathered and the pictures are set, since both are taken from
    // the content.
    content.Load(letterName, money_);
    hovered = false;

    buttons.Clear();
    if (auto close = LetterContent::LoadCloseButton(closeButtonStart + IPoint(0, 2)))
        buttons.Add(close);
    if (auto own = content.GetButton())
        buttons.Add(own);

    money = money_;
    state = WaitingToArrive;
    shapes.Rewind();
    shapes.SetFrame(kStartFrame);
    // Counts up from below zero: a delay of 2 starts at -2, and the letter arrives once the timer
    // passes 0.
    timer = -delay;

    if (!content.photo)
        content.photo = ownPhoto;
    if (!content.paper)
        content.paper = ownPaper;
    shapes.SetMeshTexture("fotoShape", content.photo);
    shapes.SetMeshCanvas("pageShape", canvas.get());
    shapes.SetMeshTexture("pageShape0", content.border);
    shapes.SetMeshCanvas("open_page_insideShape", canvas.get());
    shapes.SetMeshTexture("open_page_insideShape0", content.border);
    // Drawn last, when the texts, the money and the fallback pictures are in place.
    redrawPage(true);
}

void LetterReader::ShowNext(float delay)
{
    const std::string next = LetterContent::NextLetterName(content.name);
    if (!next.empty())
        Show(next, delay, 0);
}

void LetterReader::Finish()
{
    TellShop(Message("UnFadeGarden"));
    state = Closing;
    icon.alpha = 0.0f;
    timer = 0.0f;
    const int count = shapes.FrameCount();
    // The open frame as a progress value, from which the closing runs back: frame 40 of 81 key
    // frames would be 40 / 80 = 0.5.
    closingProgress = count > 1 ? float(openFrame) / float(count - 1) : 0.0f;
    redrawPage(true);
    if (Hall* hall = FindHallWidget())
        hall->ClearLetterShown();
}

// ---- the frame

void LetterReader::Update(float dt)
{
    RefreshPage();
    switch (state) {
    case WaitingToArrive:
        timer += dt;
        if (timer > 0.0f) {
            timer = 0.0f;
            state = Arriving;
            MM::Manager::Instance().PlaySample("LetterCome", false);
        }
        break;
    case Arriving:
        timer += dt;
        if (timer <= LetterIcon::kArrivalTime) {
            icon.Arrive(timer / LetterIcon::kArrivalTime);
        } else {
            timer = 0.0f;
            state = WaitingForClick;
            TellShop(Message("LetterStand"));
        }
        break;
    case WaitingForClick:
        updateWaiting(dt);
        break;
    case Opening:
        shapes.Update(dt);
        // Without an animation there is nothing to wait for: the page opens
        // at once, so the story can still be closed.
        if (shapes.IsFinished() || shapes.MeshCount() == 0) {
            state = Open;
            timer = 0.0f;
            for (const char* shape : kEnvelopeShapes)
                shapes.SetVisible(shape, false);
            // Puts the meshes exactly on the open frame, wherever the playing stopped, because the
            // closing counts back from there.
            shapes.SetFrame(openFrame);
            if (Hall* hall = FindHallWidget())
                hall->SetNewspaperMode(true);
            hovered = false;
            redrawPage(false);
        }
        break;
    case Open:
        timer += dt;
        buttons.Update(dt);
        break;
    case Closing:
        updateClosing(dt);
        break;
    default:
        break;
    }
}

void LetterReader::updateWaiting(float dt)
{
    timer += dt;
    icon.Rest();
    if (timer > LetterIcon::kWobbleStart && timer <= LetterIcon::kWobbleEnd) {
        // voiceAsked limits this to one request per wobble phase; without it, a Play that answers
        // -1 would be repeated every frame.
        if (voice == -1 && !voiceAsked) {
            voiceAsked = true;
            MM::Manager& sound = MM::Manager::Instance();
            voice = sound.Play("LetterNeedClick", true, 0.0f, false, 1.0f);
            if (voice != -1)
                sound.FadeSample(voice, 0.3f, 1.0f);
        }
        // A timer of 4.3 gives a wobble fraction of 0.3.
        icon.Wobble((timer - LetterIcon::kWobbleStart) / (LetterIcon::kWobbleEnd - LetterIcon::kWobbleStart));
    } else if (timer > LetterIcon::kWobbleEnd && hovered) {
        // The wobble repeats while the mouse stays on the icon.
        timer = LetterIcon::kWobbleStart;
    } else {
        fadeVoiceOut();
    }
}

void LetterReader::fadeVoiceOut()
{
    if (voice != -1)
        MM::Manager::Instance().FadeSample(voice, 0.1f, 0.0f);
    // Forgetting the voice makes further calls in quiet frames harmless, and clearing voiceAsked
    // lets the next wobble ask for it again.
    voice = -1;
    voiceAsked = false;
}

void LetterReader::updateClosing(float dt)
{
    buttons.Update(dt);
    timer += dt;
    // The closing runs the key frames back at the rate they play forward, so
    // that from the open frame it reaches the stop frame as the letter has
    // shrunk away.
    closingProgress = std::max(0.0f, closingProgress - dt * progressRate());
    // Once the stop frame is reached the meshes hold their pose while the shrinking goes on.
    if (shapes.CurrentFrame() > float(stopFrame))
        shapes.SetProgress(closingProgress);
    // The seconds between the two frames: from 60 back to 30 at 30 a second would take 1. Over
    // that time the scale goes from 1 to 0 and the camera moves 1.5 left and 15 up.
    const float d = float(openFrame - stopFrame) / framesPerSecond;
    if (timer <= d) {
        const float f = timer / d;
        shapes.SetScale(math::Vector3(1.0f - f, 1.0f - f, 1.0f));
        camera.SetPosition(cameraBase - math::Vector3(1.5f * f, -15.0f * f, 0.0f));
        return;
    }
    // Set before the messages go out, so that a state set by a receiver during these calls is not
    // overwritten.
    state = Idle;
    if (content.hasCloseMessage)
        TellHall(content.closeMessage);
    TellShop(Message("EndHistory"));
    TellHall(Message("FinishLetter", content.name));
}

// ---- the mouse

void LetterReader::MouseMove(IPoint point, MyCursor* cursor)
{
    if (state == WaitingForClick) {
        if (icon.RestRect().Contains(point)) {
            if (cursor)
                cursor->SetActive();
            if (!hovered) {
                hovered = true;
                // The next update then starts the wobble at once instead of after four seconds.
                // Leaving the icon sets the timer to 0, and the full wait begins again.
                timer = LetterIcon::kWobbleStart;
            }
        } else if (hovered) {
            hovered = false;
            timer = 0.0f;
        }
    } else if (state == Open) {
        if (cursor)
            cursor->SetNormal();
        buttons.MouseMove(point, nullptr);
    }
}

bool LetterReader::MouseDown(IPoint point, MyCursor* cursor)
{
    // hovered is set by MouseMove, so a press counts only after the mouse has been seen over the
    // icon. The result is true for this opening press alone; presses on the open letter's buttons
    // return false.
    if (state == WaitingForClick && hovered) {
        fadeVoiceOut();
        state = Opening;
        // No restart is asked for, as Show has already put the meshes on the start frame.
        shapes.Play(false);
        if (cursor)
            cursor->SetPressed();
        TellShop(Message("StartLetter"));
        return true;
    }
    if (state == Open)
        buttons.MouseDown(point);
    return false;
}

void LetterReader::MouseUp(IPoint point, MyCursor*)
{
    // Wider than the test in MouseDown: a button pressed while the letter was open still gets its
    // release if the letter has begun to close.
    if (state != Idle)
        buttons.MouseUp(point);
}

void LetterReader::AcceptMessage(const Message& message)
{
    if (!message.is("KeyPress") || !gameInfo || !gameInfo->getBool("DevMode"))
        return;
    const int key = Core::StrToInt(message.getData());
    // Reads the current letter's entry from the file again, in DevMode only. With money 0,
    // readContent does not set the MONEY parameter.
    if ((key == 73 || key == 105) && !content.name.empty())
        content.Load(content.name, 0);
}
