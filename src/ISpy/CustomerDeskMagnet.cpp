// The desk's side of the board's hints: the magnet that the mouse carries
// while a thermometer hint runs, its needle and target, and the idle
// glitter of a waiting customer's wanted item.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

const int kMagnetCursor = 6;
const int kNormalCursor = 0;
// The needle turns this many steps a frame, each at most this fast.
const int kNeedleSteps = 10;
// Ten steps of 72 degrees per second let the needle turn at most 720 degrees per second. In a
// frame of 1/60 s each step is 1.2 degrees and the whole frame 12.
const float kNeedleSpeed = 72.0f; // degrees per second and step
const float kNeedleSlack = 0.01f;
const float kSpinSpeed = 4320.0f; // degrees per second
const float kTremble = 0.6f;
// The closing effect plays this long before the cursor comes back.
const float kEndTime = 0.8f;
const float kDegrees = 57.29578f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

bool Waiting(const Customer& c) { return c.state == CustomerWaiting; }

} // namespace

// The field offset is taken off so that the point can be compared with magnet points and items,
// which are in the board's frame.
IPoint CustomerDesk::boardMouse() { return Core::inputState.GetMousePos() - IPoint(GetFieldOffsetX(), 0); }

// Returns the distance to the target in x and the direction from the mouse in y, in degrees from
// -180 to 180. A target 30 right of and 40 below the mouse reads (50, 53.13).
FPoint CustomerDesk::GetMagnetReading(const IPoint& target, const IPoint& mouse)
{
    const float dx = float(target.x - mouse.x), dy = float(target.y - mouse.y);
    // This side effect matters as much as the result: updateMagnet reads the flag for the item's
    // tremble and for the "Magnet" effect, so the reading must come before both.
    magnetMouseOverTarget = targetItem && targetItem->IsPointInside(mouse);
    return FPoint(std::hypot(dx, dy), std::atan2(dy, dx) * kDegrees);
}

// Takes the candidate point closest to the mouse and keeps it until magnetTargetChosen is cleared,
// as a find does. Moving the mouse later doesn't change the choice.
void CustomerDesk::chooseMagnetTarget(const IPoint& mouse)
{
    const bool anyCandidate = std::any_of(customers.begin(), customers.end(), [](const std::unique_ptr<Customer>& c) {
        return Waiting(*c) && c->magnetCandidate;
    });
    // A find takes its customer out of the candidates. Once no waiting customer is left among
    // them, all waiting ones come back, so the magnet goes round the customers before it helps one
    // again.
    if (!anyCandidate)
        for (auto& customer : customers)
            if (Waiting(*customer))
                customer->magnetCandidate = true;
    Customer* nearest = nullptr;
    float best = 0.0f;
    for (auto& customer : customers) {
        if (!Waiting(*customer) || !customer->magnetCandidate)
            continue;
        const IPoint p = customer->NearestMagnetPoint(mouse);
        const float d = std::hypot(float(p.x - mouse.x), float(p.y - mouse.y));
        // At equal distance the earlier place wins. The test for no nearest yet lets the first
        // candidate in, whatever best holds.
        if (!nearest || d < best) {
            nearest = customer.get();
            best = d;
            magnetTarget = p;
        }
    }
    if (!nearest)
        return;
    targetItem = nearest->FirstPlacedItem();
    // Without an item in place the search repeats next frame.
    if (!targetItem)
        return;
    // These point into the item itself, so they are good only as long as targetItem is the same
    // living item.
    wobbleX = &targetItem->drawOffset.x;
    wobbleY = &targetItem->drawOffset.y;
    magnetTargetChosen = true;
}

void CustomerDesk::turnNeedle(float dt)
{
    // The short way round: never more than half a turn from the target.
    if (magnetNeedleAngle < targetAngle - 180.0f)
        magnetNeedleAngle += 360.0f;
    // With the needle at 170 and the target at -170, the needle becomes -190 and turns 20 degrees
    // up instead of 340 down.
    if (magnetNeedleAngle > targetAngle + 180.0f)
        magnetNeedleAngle -= 360.0f;
    for (int i = 0; i < kNeedleSteps; ++i) {
        if (magnetNeedleAngle < targetAngle - kNeedleSlack)
            magnetNeedleAngle += kNeedleSpeed * dt;
        else if (magnetNeedleAngle > targetAngle + kNeedleSlack)
            magnetNeedleAngle -= kNeedleSpeed * dt;
    }
}

// Runs the magnet's states: 1 follows the mouse and target, 2 plays the closing effect, 0 is idle.
void CustomerDesk::updateMagnet(float dt)
{
    const bool active = std::any_of(customers.begin(), customers.end(),
                                    [](const std::unique_ptr<Customer>& c) { return Waiting(*c) && c->magnetOn; });
    // A served customer no longer counts as waiting, so its last find ends the magnet even if its
    // magnetOn is still set.
    if (!active && magnetState == 1) {
        magnetState = 2;
        magnetEndTimer = 0.0f;
        // The running effects are finished before "MagnetEnd" is added, or the closing effect
        // would be marked finished with them.
        magnetEffects.MarkAllFinished();
        magnetEffect = nullptr;
        effectOn = false;
        if (ParticleEffect* closing = magnetEffects.AddEffect("MagnetEnd"))
            closing->Reset();
        // With effectOn already false, a flag left true would start the "Magnet" effect again
        // further down in this same frame.
        magnetMouseOverTarget = false;
        MM::Manager::Instance().PlaySample("ISpyTermoHint", false);
    }

    if (magnetState == 1) {
        if (myCursor) {
            myCursor->SetCursorType(kMagnetCursor);
            myCursor->ForceCustomCursor();
        }
        const IPoint mouse = boardMouse();
        if (!magnetTargetChosen)
            chooseMagnetTarget(mouse);
        if (magnetTargetChosen) {
            targetAngle = GetMagnetReading(magnetTarget, mouse).y;
            arrow->Update(dt, magnetTarget);
        }
        if (targetItem && magnetMouseOverTarget && wobbleX && wobbleY) {
            // The phase in radians moves the item round a circle of radius 0.6 about its place.
            const float s = spinPhase / kDegrees;
            *wobbleX = std::sin(s) * kTremble;
            *wobbleY = std::cos(s) * kTremble;
        }
    } else if (magnetState == 2) {
        magnetEndTimer += dt;
        if (magnetEndTimer >= kEndTime) {
            magnetEndTimer = 0.0f;
            magnetState = 0;
            if (myCursor) {
                myCursor->SetCursorType(kNormalCursor);
                // The magnet forced the game's cursor on; the player's own
                // choice comes back with the plain cursor.
                myCursor->RestoreCustomCursor();
            }
        }
    }

    if (magnetState == 1)
        turnNeedle(dt);

    // Acts only when the flag and effectOn differ, so the effect starts once on entering the item
    // and is finished once on leaving it.
    if (magnetMouseOverTarget && !effectOn) {
        effectOn = true;
        magnetEffect = magnetEffects.AddEffect("Magnet");
        if (magnetEffect)
            magnetEffect->Reset();
    } else if (!magnetMouseOverTarget && effectOn) {
        if (magnetEffect && magnetEffects.IsEffectActive(magnetEffect))
            magnetEffect->setFinished();
        magnetEffect = nullptr;
        effectOn = false;
    }

    spinPhase += dt * kSpinSpeed;
    // 4320 degrees are twelve whole turns, so the phase starts over about once a second with
    // hardly a visible jump.
    if (spinPhase > kSpinSpeed)
        spinPhase = 0.0f;
}

void CustomerDesk::DrawMagnet()
{
    if (magnetState != 1 && magnetState != 2)
        return;
    // Taken at the first use: the desk is built before its level's pictures.
    if (!magnetTexture)
        magnetTexture = Core::ResourceManagerImpl::Instance().GetTexture("MagnetHint");
    // Without the picture the size is zero, and the effects are still drawn at the mouse.
    const IRect image = magnetTexture ? magnetTexture->GetBitmapRect() : IRect(0, 0, 0, 0);
    const IPoint mouse = Core::inputState.GetMousePos();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(mouse.x), float(mouse.y), 0.0f));
    // At a needle angle of 90 the picture is not turned. The shift that follows puts its bottom
    // middle on the mouse, which makes that the point it turns about.
    Render::device->Rotate(kZAxis, magnetNeedleAngle - 90.0f);
    // The magnet hangs from the mouse.
    Render::device->Translate(math::Vector3(float(-image.width / 2), float(-image.height), 0.0f));
    // The inner matrix centres the effects on the picture without shifting the picture drawn after
    // it.
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(image.width / 2), float(image.height / 2), 0.0f));
    magnetEffects.DrawAll();
    Render::device->PopMatrix();
    if (magnetState == 1 && magnetTexture)
        magnetTexture->Draw(0, 0);
    Render::device->PopMatrix();
    if (magnetState == 1 && TutorialStepIs("TrainISpyTermo2"))
        arrow->Draw();
}

void CustomerDesk::ShowGlitter()
{
    std::vector<int> places;
    for (int i = 0; i < int(customers.size()); ++i)
        places.push_back(i);
    // Tries the places in random order until one shows its glitter. A place that refuses is
    // dropped, so the loop ends even if none accepts.
    while (!places.empty()) {
        const int entry = RandomBetween(0, int(places.size()));
        if (customers[places[entry]]->ShowGlitter())
            return;
        places.erase(places.begin() + entry);
    }
}
