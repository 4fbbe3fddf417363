/*
 * Runs the holes of a level as small state machines. UpdateItem moves a hole from Hidden through
 * Rising, Up and GoingDown back to Hidden, with a timer that restarts at each of these steps; a
 * click that lands in time branches off to Hit, which lasts as long as its effect. The holes share
 * one crazy mole and its two flags, so LoadCrazyMole has to run for a level before its holes are
 * updated. Before a mole rises, the moles out in all holes are compared with the controller's
 * count. Drawing reads the same state and timer to cut the mole's picture.
 */
#include "Vevez/VevezISpyHole.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "SceneGraph/ParticleEffect.h"
#include "Vevez/VevezISpy.h"
#include "math/FRect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "VevezISpyHole";
// A rising mole can be hit from this far into its rise.
constexpr float kHittableRise = 0.7f;

float required(const Core::XmlNode* element, const char* name)
{
    return Core::StrToFloat(Scene::RequiredAttr(element, name, kLogTitle));
}

} // namespace

VevezISpyHole::MolePtr VevezISpyHole::crazyMole;
bool VevezISpyHole::crazyOut = false;
bool VevezISpyHole::crazyDone = false;

VevezISpyHole::Mole::Mole(const Core::XmlNode* element)
{
    textureId = Scene::RequiredAttr(element, "texId", kLogTitle);
    effectId = Scene::RequiredAttr(element, "effId", kLogTitle);
    effectPoint = FPoint(required(element, "eff_x"), required(element, "eff_y"));
    downPoint = math::Vector3(required(element, "mole_x"), required(element, "mole_y"), 0.0f);
    if (!textureId.empty())
        texture = Core::ResourceManagerImpl::Instance().GetTexture(textureId, true);
    const float h = texture ? float(texture->GetBitmapRect().height) : 0.0f;
    // A risen mole stands higher by its height / 1.75: a picture 175 high with y 10 gives y 110.
    // Without a texture both points are the same.
    upPoint = math::Vector3(downPoint.x, downPoint.y + h / 1.75f, 0.0f);
}

// The up point is not written, as the constructor works it out from the down point and the
// picture.
void VevezISpyHole::Mole::Save(TiXmlElement* element) const
{
    element->SetAttribute("texId", textureId);
    element->SetAttribute("mole_x", Core::FloatToStreamString(downPoint.x));
    element->SetAttribute("mole_y", Core::FloatToStreamString(downPoint.y));
    element->SetAttribute("effId", effectId);
    element->SetAttribute("eff_x", Core::FloatToStreamString(effectPoint.x));
    element->SetAttribute("eff_y", Core::FloatToStreamString(effectPoint.y));
}

VevezISpyHole::VevezISpyHole(const Core::XmlNode* element) : VevezISpyItem(element)
{
    if (Core::ReadXmlAttribute(element, "tex_fID", frontTextureId) && !frontTextureId.empty())
        frontTexture = Core::ResourceManagerImpl::Instance().GetTexture(frontTextureId, true);
    frontOffset = math::Vector3(required(element, "fx"), required(element, "fy"), 0.0f);
    waitTime = RandomFloatBetween(3.0f, 8.0f);
    if (element)
        for (const Core::XmlNode* mole = element->first_node("mole"); mole; mole = mole->next_sibling("mole"))
            moles.push_back(std::make_shared<Mole>(mole));
    if (moles.empty())
        Core::LogError(kLogTitle, "hole \"" + name + "\" has no \"mole\": it shows none");
    PickRandomMole();
}

VevezISpyHole::~VevezISpyHole() = default;

void VevezISpyHole::PickRandomMole()
{
    // A hole without moles keeps none rather than reading past its list.
    currentMole = moles.empty() ? nullptr : moles[std::size_t(RandomBetween(0, int(moles.size())))];
    moleTexture = currentMole ? currentMole->texture : nullptr;
}

// crazyOut is shared and keeps a second hole from taking the crazy mole; crazy marks the hole that
// has it. Switching off frees the mole for the next hole that rises and gives this one an ordinary
// mole.
void VevezISpyHole::SetCrazy(bool on)
{
    crazyOut = on;
    crazy = on;
    if (on && crazyMole) {
        currentMole = crazyMole;
        moleTexture = crazyMole->texture;
    } else {
        PickRandomMole();
    }
}

void VevezISpyHole::Stop()
{
    if (moleState == Hidden)
        active = false;
    else
        stopAfterDown = true;
}

int VevezISpyHole::CountMolesOut()
{
    return int(std::count_if(VevezISpy::holes.begin(), VevezISpy::holes.end(),
                             [](const std::shared_ptr<VevezISpyHole>& hole) { return hole && !hole->IsHidden(); }));
}

void VevezISpyHole::LoadCrazyMole(const Core::XmlNode* element)
{
    crazyMole = element ? std::make_shared<Mole>(element) : nullptr;
    // Without a crazy mole the level counts it as hit already.
    crazyDone = !crazyMole;
    crazyOut = false;
}

void VevezISpyHole::rise()
{
    if (!crazyDone && !crazyOut)
        SetCrazy(true);
    // Opens the hole for one hit. Until its first rise hitDone is true, so a click on it is taken
    // but does nothing.
    hitDone = false;
    moleState = Rising;
    timer = 0.0f;
    waitTime = RandomFloatBetween(2.0f, 9.0f);
    MM::Manager::Instance().PlaySample("MoleUp", false);
}

bool VevezISpyHole::UpdateItem(float dt)
{
    if (active) {
        timer += dt * speed;
        switch (moleState) {
        case Hidden:
            // Takes the step back, so the wait stands still and no mole comes up under the mouse.
            if (underMouse)
                timer -= dt * speed;
            if (timer > waitTime) {
                const int left = VevezISpy::current ? VevezISpy::current->GetCount() : 0;
                // With 2 still to hit and 2 out, the hole waits its whole time again. Without a
                // controller the count is 0 and no mole rises.
                if (CountMolesOut() < left)
                    rise();
                else
                    timer = 0.0f;
            }
            break;
        case Rising:
            if (timer > 1.0f) {
                moleState = Up;
                timer = 0.0f;
            }
            break;
        case Up:
            // A second step in the same frame halves the stay: at speed 1 a stayTime of 1 is over
            // after 0.5 s.
            if (crazy)
                timer += dt * speed;
            if (timer > stayTime) {
                moleState = GoingDown;
                timer = 0.0f;
                // Each visit without a hit makes the next one longer: 1, 1.5, 2 with the default
                // step.
                stayTime += stayStep;
            }
            break;
        case GoingDown:
            if (timer > 1.0f) {
                moleState = Hidden;
                if (crazy)
                    SetCrazy(false);
                PickRandomMole();
                timer = 0.0f;
                if (stopAfterDown)
                    active = false;
            }
            break;
        case Hit:
            // The end of the effect, not the timer, ends this state. crazyDone was already set by
            // hit, so a crazy mole released here does not come back.
            if (!holeEffects.IsEffectActive(hitEffect)) {
                hitEffect = nullptr;
                moleState = Hidden;
                if (crazy)
                    SetCrazy(false);
                timer = 0.0f;
                stayTime += 0.5f;
            }
            break;
        default:
            break;
        }
    }
    // Runs for a stopped hole too: the base sets the draw position that DrawItem relies on and
    // reports a deleted hole.
    return VevezISpyItem::UpdateItem(dt);
}

void VevezISpyHole::hit()
{
    // Set first, so that no later click counts the same mole again; the next rise clears it.
    hitDone = true;
    MM::Manager::Instance().PlaySample("MoleHit", false);
    TellController("DecrementItems");
    if (crazy)
        crazyDone = true;
    if (currentMole)
        hitEffect = StartEffect(holeEffects, currentMole->effectId,
                                FPoint(currentMole->effectPoint.x, currentMole->effectPoint.y));
    moleState = Hit;
}

// True means the click is used up, so the field sends no wrong click, even for a miss or a mole
// not far enough out.
bool VevezISpyHole::MouseDown(const IPoint& mouse)
{
    // Holes are never mirrored in the editor.
    if (!EditorPress(mouse, false))
        return false;
    if (VevezISpy::editMode || hitDone)
        return true;
    // A mole that is rising but not yet past 0.7 gets neither a hit nor the miss sound.
    if (moleState == Up || (moleState == Rising && timer > kHittableRise))
        hit();
    else if (moleState == GoingDown || moleState == Hidden)
        MM::Manager::Instance().PlaySample("MoleMiss", false);
    return true;
}

void VevezISpyHole::MouseMove(const IPoint& mouse)
{
    if (!myCursor)
        return;
    if (HitTest(mouse)) {
        myCursor->SetCursorType(2);
        return;
    }
    // The field sends the move to every hole in turn. Without this look at the others, a hole away
    // from the mouse would reset the cursor that the right one has just set.
    for (const auto& hole : VevezISpy::holes)
        if (hole && hole.get() != this && hole->HitTest(mouse))
            return;
    myCursor->SetCursorType(0);
}

// Tests the hole's own picture, not the mole's, with the point shifted by 5. TestPicture also
// records underMouse, on which the wait in UpdateItem depends.
bool VevezISpyHole::HitTest(const IPoint& mouse)
{
    if (!texture)
        return false;
    FPoint local = LocalPoint(mouse);
    local.y -= 5.0f;
    return TestPicture(local);
}

void VevezISpyHole::drawMole()
{
    if (!currentMole || !moleTexture)
        return;
    Render::RenderDeviceInterface& dev = *Render::device;
    const float t = std::min(timer, 1.0f);
    const IRect picture = moleTexture->GetBitmapRect();
    const float w = float(picture.width);
    const float h = float(picture.height);
    const Mole& mole = *currentMole;
    dev.PushMatrix();
    if (moleState == Rising || moleState == GoingDown) {
        const bool rising = moleState == Rising;
        const math::Vector3 p = rising ? math::lerpVector3(mole.downPoint, mole.upPoint, ease(timer, 0.5f, 0.0f))
                                       : math::lerpVector3(mole.upPoint, mole.downPoint, ease(timer, 0.5f, 0.0f));
        // The part of the mole above the hole's edge shows.
        const float shown = rising ? t : 1.0f - t;
        FRect uv = FRect::FromEdges(0.0f, 1.0f, rising ? 1.0f - t : t, 1.0f);
        // The strip keeps the up point's y and only its height changes; of the eased position just
        // x is used. A quarter into the rise, a picture 200 high shows 50, taken from 0.75 to 1 of
        // its range.
        const IRect target(int(p.x), int(mole.upPoint.y), int(w), int(h * shown));
        FRect place(target);
        moleTexture->ScaleUvRect(place, uv);
        moleTexture->Bind(0, 0);
        Render::DrawRectUVRect(target, uv);
    } else if (moleState == Up) {
        dev.Translate(mole.upPoint);
        moleTexture->Draw(0, 0);
    } else if (moleState == Hit) {
        dev.Translate(mole.upPoint);
        dev.PushClipRect(IRect(0, 0, int(w), int(h)), true, true, true, true);
        // Drawing is what lets the engine advance the effect; undrawn it would not end and the
        // hole would stay in Hit.
        holeEffects.DrawAll();
        dev.PopClipRect();
    }
    dev.PopMatrix();
}

void VevezISpyHole::DrawItem()
{
    Render::PushAlpha(alpha);
    PushItemTransform(true);
    if (texture)
        texture->Draw(0, 0);
    // The order makes the depth: the hole, then the mole, then the front picture over both.
    if (moleState != Hidden)
        drawMole();
    Render::device->PushMatrix();
    Render::device->Translate(frontOffset);
    if (frontTexture)
        frontTexture->Draw(0, 0);
    Render::device->PopMatrix();
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void VevezISpyHole::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    element->SetAttribute("fx", Core::FloatToStreamString(frontOffset.x));
    element->SetAttribute("fy", Core::FloatToStreamString(frontOffset.y));
    element->SetAttribute("tex_fID", frontTextureId);
    // Old mole elements go first, or saving into an element that already has some would double
    // them.
    RemoveChildren(*element, "mole");
    for (const MolePtr& mole : moles) {
        TiXmlElement* child = element->LinkEndChild(new TiXmlElement("mole"))->ToElement();
        mole->Save(child);
    }
}
