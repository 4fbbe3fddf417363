/*
 * Runs the jar as a small state machine on one clock: time counts up, duration is the length of
 * the stage, and Update moves from JarReset through JarSettle to JarReady. MouseMove decides
 * whether the jar is under the mouse, and Click relies on that flag and not on its own point. A
 * successful click sends one butterfly to the board's item, opens the lid and starts JarPulse,
 * then JarWaitLid, which ends once the lid is idle again.
 */
#include "ISpy/QuestBanka.h"

#include <cmath>

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/Widget.h"
#include "GUI/WidgetReports.h"
#include "Garden/SceneGlobals.h"
#include "ISpy/ISpyWidget.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

const IPoint jarOrigin(799, 0);
bool addButterflyRequest = false;
bool openLidRequest = false;

namespace {

const char* const kButterflyName = "quest_butterfly";

bool customCursorOn() { return Core::application && Core::application->customCursor && myCursor; }

GUI::Widget* boardWidget()
{
    Layer* layer = Core::guiManager.getLayer("ISpyField");
    return layer ? layer->getWidget("ISpyField") : nullptr;
}

// The fallback stands in when no count is stored: 3 when the jar is filled, 0 when a click asks,
// so an unstored count fills a jar but gives no hint.
int storedHints(int fallback) { return gameInfo ? gameInfo->getLocalInt("HintsCount", fallback) : fallback; }

void drawAt(Render::Texture* texture)
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->Draw(0, 0);
}

// Butterflies seated or roaming in the jar. One that is still arriving, already on a hint flight
// or gone is passed over, so it can't be sent out twice.
bool canFly(const QuestButterfly& butterfly)
{
    const int s = butterfly.GetState();
    return s == QuestButterfly::SitInside || s == QuestButterfly::SitOutside || s == QuestButterfly::FlyToSeat ||
           s == QuestButterfly::FlyInside;
}

} // namespace

QuestBanka::QuestBanka()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    shadow = resources.GetTexture("#BankaShadow");
    back = resources.GetTexture("#BankaBack");
    front = resources.GetTexture("#BankaFront");
    glint = resources.GetTexture("#BankaBlick");
    addButterflies();
    Init();
}

QuestBanka::~QuestBanka() = default;

void QuestBanka::addButterflies()
{
    const int count = storedHints(3);
    for (int i = 0; i < count; ++i)
        butterflies.push_back(std::make_unique<QuestButterfly>(kButterflyName));
}

// Goes straight to JarReady, unlike Reset. The butterflies are reset before they start roaming
// because StartRoaming takes its first start point from the end that their Reset draws.
void QuestBanka::Init()
{
    for (auto& butterfly : butterflies)
        butterfly->Reset();
    lid.Reset();
    lid.SetIdle();
    time = 0.0f;
    duration = 1.0f;
    state = JarReady;
    for (auto& butterfly : butterflies)
        butterfly->StartRoaming();
    underMouse = false;
}

// Leaves the butterflies alone and makes the jar refuse clicks until Update has gone through
// JarReset and JarSettle.
void QuestBanka::Reset()
{
    lid.Reset();
    time = 0.0f;
    duration = 1.0f;
    state = JarReset;
    underMouse = false;
}

void QuestBanka::RebuildButterflies()
{
    butterflies.clear();
    const int count = storedHints(3);
    for (int i = 0; i < count; ++i) {
        butterflies.push_back(std::make_unique<QuestButterfly>(kButterflyName));
        butterflies.back()->Reset();
        butterflies.back()->StartRoaming();
    }
    lid.Reset();
}

void QuestBanka::Update(float dt)
{
    time += dt;
    for (auto& butterfly : butterflies)
        butterfly->Update(dt);
    lid.Update(dt);
    const float p = time / duration;
    switch (state) {
    case JarReset:
        time = 0.0f;
        duration = 1.0f;
        state = JarSettle;
        break;
    case JarSettle:
        // With duration 1 this is 0.2 s of settling before clicks count.
        if (p >= 0.2f) {
            time = 0.0f;
            duration = 0.2f;
            state = JarReady;
        }
        break;
    case JarPulse:
        if (p >= 1.0f) {
            state = JarWaitLid;
            time = 0.0f;
            duration = 8.0f;
        }
        break;
    case JarWaitLid:
        // Only the lid ends the wait; an empty jar keeps waiting for a
        // butterfly earned from the board.
        if (lid.GetState() == QuestBankaLid::LidIdle && !butterflies.empty())
            Reset();
        break;
    default:
        break;
    }
    if (addButterflyRequest) {
        addButterflyRequest = false;
        butterflies.push_back(std::make_unique<QuestButterfly>(kButterflyName));
        butterflies.back()->Reset();
        butterflies.back()->StartArrival();
    }
    if (openLidRequest) {
        openLidRequest = false;
        lid.Open();
    }
}

void QuestBanka::MouseMove(const IPoint& point)
{
    const int dx = point.x - 937;
    const int dy = point.y - 57;
    // Strictly within 50 of the fixed centre: the point (967, 97) is 30 and 40 away, exactly 50,
    // and so is outside.
    if (std::sqrt(float(dx * dx + dy * dy)) < 50.0f) {
        underMouse = true;
        if (customCursorOn())
            myCursor->SetCursorType(2);
        else
            // The engine's cursor has a hand too, its active look (the
            // system's hand pointer when no picture is drawn); it showed
            // only while a layer "Shop" happened to be loaded, which has no
            // bearing on the jar. The main loop puts it back to normal at
            // the next window event.
            GUI::SetCursorActive();
    } else {
        underMouse = false;
        if (customCursorOn())
            myCursor->SetCursorType(0);
    }
}

bool QuestBanka::Click(const IPoint&)
{
    if (underMouse)
        ISpyJarTookClick = true;
    const int hints = storedHints(0);
    QuestButterfly* candidate = nullptr;
    // The search runs from the back, so the butterfly added last goes first if it can fly.
    for (auto it = butterflies.rbegin(); it != butterflies.rend() && !candidate; ++it)
        if (canFly(**it))
            candidate = it->get();
    if (!candidate || !underMouse || state != JarReady || hints <= 0 || !customerWaiting)
        return false;

    GUI::Widget* board = boardWidget();
    if (!board)
        return false;
    // The board is asked for a needed item before the hint is spent, so a
    // board with nothing left to show keeps the player's hint.
    Message answer = board->QueryState(Message("GetHintPosition"));
    if (customCursorOn())
        myCursor->SetCursorType(0);
    else
        GUI::SetCursorNormal();
    if (!answer.is("NotEmpty"))
        return false;
    board->AcceptMessage(Message("Hint"));

    const FPoint point = answer.getVariables().getFPoint("point");
    // From screen to butterfly coordinates: a point (400, 300) becomes 400 - 799 - 143 = -542 and
    // 300 - 0 - 25 = 275. The butterfly reads this target when FlyToHint begins, after its rise.
    candidate->SetTarget(point.x - jarOrigin.x - butterflyOrigin.x, point.y - jarOrigin.y - butterflyOrigin.y);
    time = 0.0f;
    duration = 1.0f;
    state = JarPulse;
    // A second click needs a new mouse move over the jar first, as well as a jar that is ready
    // again.
    underMouse = false;
    candidate->StartHintFlight();
    lid.Open();
    return true;
}

void QuestBanka::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    dev.Translate(math::Vector3(float(jarOrigin.x), float(jarOrigin.y), 0.0f));
    if (state == JarPulse) {
        const float progress = time / duration;
        // Half a sine wave over the first half of the pulse, then nothing. At progress 0.25 k is
        // 0.03, so the jar is drawn 1.03 times as high and 0.979 times as wide, about the point
        // (143, 22).
        const float k = progress < 0.5f ? 0.03f * std::sin(math::Pi * progress / 0.5f) : 0.0f;
        dev.Translate(math::Vector3(143.0f, 22.0f, 0.0f));
        dev.Scale(1.0f - 0.7f * k, 1.0f + k, 1.0f);
        dev.Translate(math::Vector3(-143.0f, -22.0f, 0.0f));
    }
    // Back to front: the butterflies go between the jar's back and front pictures.
    drawAt(shadow);
    drawAt(back);
    for (auto& butterfly : butterflies)
        butterfly->Draw();
    drawAt(front);
    lid.Draw();
    if (glint && shiningNames.count("Butterfly")) {
        const IRect size = glint->GetTextureRect();
        Render::DrawTextureBlick(*glint, size.width / 5, size.height / 5, 5.0f, sceneClock - std::trunc(sceneClock),
                                 150, 255, 255, 255, false);
    }
    dev.PopMatrix();
}
