/*
 * Runs one photo through hidden, appearing, shown and closing, and works out its pose from the
 * state and one clock. Show loads the pictures and starts the clock below zero for the delay;
 * Update moves it on and tells the hall and the shop at the turning points; a click starts the
 * closing. Position, Angle, Size and Alpha change nothing, and Draw combines them about the
 * frame's centre. `time` starts anew for the closing, so its meaning depends on `state`.
 */
#include "Menus/QuestFoto.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "Menus/Newspaper.h"
#include "Menus/SettingsKeys.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

constexpr float kPi = 3.14159265f;
const FPoint kCentre(512.0f, 384.0f);

} // namespace

QuestFoto::QuestFoto() { LoadSettings(); }

void QuestFoto::LoadSettings()
{
    Core::XmlDocument document;
    // A missing file or section leaves `settings` null, which gives empty curves and points at (0,
    // 0).
    const TiXmlElement* root = document.LoadFile(Newspaper::kSettingsFile) ? document.RootElement() : nullptr;
    const TiXmlElement* settings = root ? root->FirstChildElement("Quest_Settings") : nullptr;
    timeScale = Core::ElemFloatAttr(settings, "timeScale");
    // A flight that never advances would hold the story for good.
    if (!(timeScale > 0.0f))
        timeScale = 1.0f;
    photoPosition = ReadXmlPoint(settings ? settings->FirstChildElement("PosFoto") : nullptr);
    textPosition = ReadXmlPoint(settings ? settings->FirstChildElement("PosText") : nullptr);
    ReadSplineKeys(settings, "Angle", angle);
    ReadSplineKeys(settings, "Size", size);
}

void QuestFoto::Show(const std::string& id, FPoint from, float delay)
{
    // In developer mode the settings are read again for each photo, so edits to the file show
    // without a restart.
    if (gameInfo && gameInfo->getBool("DevMode"))
        LoadSettings();
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    name = id;
    photo = resources.GetTexture(id, true);
    frame = resources.GetTexture("Foto_Ramka", true);
    // Cleared first, so a photo without a text of its own does not keep the words of the one
    // before.
    caption = TText();
    if (TText* words = resources.GetText(id + "_Text"))
        caption = *words;
    start = from;
    state = Appearing;
    // Below zero the clock counts the delay: a delay of 2 starts at -2.
    time = -delay;
}

void QuestFoto::Update(float dt)
{
    if (state == Appearing) {
        if (time < 0.0f) {
            // The delay runs at plain `dt`; `timeScale` applies to the flight only. Any overshoot
            // is dropped, so the flight starts at exactly 0, and the sound and the hall's change
            // come once, at the crossing.
            time += dt;
            if (time >= 0.0f) {
                time = 0.0f;
                MM::Manager::Instance().PlaySample("quest_foto_appear", false);
                if (Hall* hall = FindHallWidget())
                    hall->SetNewspaperMode(true);
            }
        } else {
            time += dt * timeScale;
            if (time >= 1.0f) {
                time = 1.0f;
                state = Shown;
            }
        }
    } else if (state == Closing) {
        // The closing ignores `timeScale` and takes a third of a unit of `dt`.
        time += 3.0f * dt;
        if (time >= 1.0f) {
            time = 0.0f;
            state = Hidden;
            // Sent after the state is Hidden, with the id given to Show.
            SendToLayerWidget("Shop", "Shop", Message("EndHistory", name));
        }
    }
}

bool QuestFoto::MouseDown(IPoint)
{
    if (state != Shown)
        return false;
    state = Closing;
    time = 0.0f;
    if (Hall* hall = FindHallWidget())
        hall->ClearLetterShown();
    SendToLayerWidget("Shop", "Shop", Message("UnFadeGarden"));
    return false;
}

FPoint QuestFoto::Position() const
{
    if (state == Appearing)
        return LerpPoint(start, kCentre, ease(std::max(time, 0.0f), 0.2f, 0.2f));
    return kCentre;
}

// Outside the flight the curve's end value holds, so the turn does not change while closing.
float QuestFoto::Angle() const { return angle.getGlobalFrame(state == Appearing ? std::max(time, 0.0f) : 1.0f); }

float QuestFoto::Size() const
{
    if (state == Appearing)
        return size.getGlobalFrame(std::max(time, 0.0f));
    const float rest = size.getGlobalFrame(1.0f);
    // The sine runs through three quarters of a wave: the size swells to 1.2 of its rest at time
    // 1/3, is back at 1 at 2/3 and ends at 0.8.
    return state == Closing ? rest * (1.0f + 0.2f * std::sin(time * 3.0f * kPi / 2.0f)) : rest;
}

float QuestFoto::Alpha() const
{
    // Full after the first 0.3 of the flight, so 0.15 gives 0.5. Closing stays full until 0.4 and
    // then falls evenly: 0.7 gives 0.5.
    if (state == Appearing)
        return time < 0.3f ? std::max(time, 0.0f) / 0.3f : 1.0f;
    if (state == Closing)
        return time > 0.4f ? (1.0f - time) / 0.6f : 1.0f;
    return 1.0f;
}

void QuestFoto::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || state == Hidden || (state == Appearing && time < 0.0f))
        return;
    const IRect box = frame ? frame->GetBitmapRect() : IRect(0, 0, 0, 0);
    const FPoint at = Position();
    device->PushMatrix();
    device->Translate(math::Vector3(at.x, at.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Angle());
    device->ScaleUniform(Size());
    device->Translate(math::Vector3(-box.width / 2.0f, -box.height / 2.0f, 0.0f));
    Render::PushAlpha(Alpha());
    if (photo) {
        photo->Bind(0, 0);
        photo->DrawAt(IPoint(int(photoPosition.x), int(photoPosition.y)));
    }
    // Drawn over the photo, so the frame covers the photo's edges where they overlap. Both
    // positions count from the frame's corner.
    if (frame) {
        frame->Bind(0, 0);
        frame->DrawAt(IPoint(0, 0));
    }
    caption.Draw(textPosition.x, textPosition.y);
    Render::PopAlpha();
    device->PopMatrix();
}
