// A customer's part in the board's hints: the flame of the picture hint,
// the points the magnet's needle chooses from, the photo hint's drawing and
// the idle glitter.
#include <algorithm>
#include <cmath>

#include "Core/InputState.h"
#include "ISpy/Customer.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyWidget.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// The picture hint lasts this long; the flame flies for one second of it.
const float kPictureHintTime = 10.0f;
const float kFlameFlight = 1.0f;

// Still in its place on the board: neither flying nor hidden.
bool InPlace(const ISpyItemPtr& item)
{
    if (!item)
        return false;
    if (auto* findable = dynamic_cast<ISpyPurchase*>(item.get()))
        return findable->state == ISpyPurchase::Placed;
    return !item->IsTaken();
}

// The level widget's effect, while it still has it: the widget's effects
// throw away an effect nobody draws any more.
ParticleEffect* LiveFlame(ParticleEffect* flame)
{
    return flame && CurrentISpyWidget && CurrentISpyWidget->effects.IsEffectActive(flame) ? flame : nullptr;
}

} // namespace

// ---- the picture hint

void Customer::startPictureHint()
{
    hintTime = kPictureHintTime;
    endFlame();
    flameTime = kFlameFlight;
    // The paths run backwards with the falling clock: from the board's top
    // right corner, level with the bubble across the board, to the bubble.
    const float bubbleY = float(position.y + 30);
    flamePathX.clear();
    flamePathX.addKey(0.0f, 120.0f);
    flamePathX.addKey(0.5f, 400.0f);
    flamePathX.addKey(1.0f, 772.0f);
    flamePathY.clear();
    flamePathY.addKey(0.0f, bubbleY);
    flamePathY.addKey(0.5f, bubbleY);
    flamePathY.addKey(1.0f, 17.0f);
    flamePathX.CalculateGradient(false);
    flamePathY.CalculateGradient(false);
    // Without the flame in the data nothing flies: the picture shows at once.
    flame = CurrentISpyWidget ? CurrentISpyWidget->AddEffect("ArtefactFlame") : nullptr;
    if (flame) {
        flame->setPosition(FPoint(flamePathX.getValue(1.0f), flamePathY.getValue(1.0f)));
        flame->Reset();
    }
}

void Customer::updateFlame(float dt)
{
    flameTime = std::max(0.0f, flameTime - dt);
    if (ParticleEffect* live = LiveFlame(flame))
        live->setPosition(FPoint(flamePathX.getValue(flameTime), flamePathY.getValue(flameTime)));
    if (flameTime > 0.0f)
        return;
    endFlame();
    if (board) {
        Message landed("RunEffect");
        landed.getVariables().setPoint("effPos", IPoint(-35, position.y + 30));
        landed.getVariables().setString("effName", "FindTermo");
        board->AcceptMessage(landed);
    }
}

void Customer::endFlame()
{
    if (ParticleEffect* live = LiveFlame(flame))
        live->Finish();
    flame = nullptr;
    flameTime = 0.0f;
}

// ---- the magnet

void Customer::AddMagnetPoints(const ISpyItemPtr& except)
{
    for (const ISpyItemPtr& item : request.items)
        if (item && item != except && InPlace(item))
            for (const IPoint& p : item->GetHintPoints())
                magnetPoints.push_back(p);
}

void Customer::SetMagnet(bool on)
{
    AddMagnetPoints(ISpyItemPtr());
    const ISpyItemPtr wanted = request.items.empty() ? lastItem : request.items.front();
    if (!wanted)
        return;
    if (on) {
        magnetOn = true;
        magnetWasOn = true;
        magnetMouseOverTarget = false;
        for (const IPoint& p : wanted->GetHintPoints())
            magnetPoints.push_back(p);
        // The coins lying under the magnet are taken at once.
        OnMouseMove(Core::inputState.GetMousePos() - IPoint(GetFieldOffsetX(), 0));
    } else {
        magnetTime = 0.0f;
        if (magnetOn)
            magnetWasOn = true;
        magnetOn = false;
        magnetMouseOverTarget = false;
    }
}

ISpyItemPtr Customer::FirstPlacedItem() const
{
    for (const ISpyItemPtr& item : request.items)
        if (InPlace(item))
            return item;
    return ISpyItemPtr();
}

IPoint Customer::NearestMagnetPoint(const IPoint& p) const
{
    IPoint nearest(0, 0);
    float best = 1000000.0f;
    for (const IPoint& q : magnetPoints) {
        const float d = std::hypot(float(q.x - p.x), float(q.y - p.y));
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    return nearest;
}

// ---- the photo hint and the glitter

void Customer::DrawPhotoHint()
{
    if (state != CustomerWaiting || !photoHint)
        return;
    for (const ISpyItemPtr& item : request.items)
        if (item && !item->IsTaken())
            item->Draw();
}

bool Customer::ShowGlitter()
{
    if (state != CustomerWaiting || request.items.empty() || !request.items.front())
        return false;
    return request.items.front()->RunGlitter();
}
