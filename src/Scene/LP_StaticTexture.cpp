/*
 * Shows one of several numbered drawings and looks the picture up again whenever the texture id or
 * the project number changes. Messages choose the drawing or start a purchase; StartBuying then
 * sets the countdown, Update runs it down through UpdateBuying, and Draw shows nothing until
 * buying is cleared. Update, AcceptMessage and StartBuying replace the base's versions without
 * calling them, so whatever a derived kind needs from those it must do itself.
 */
#include "Scene/LP_StaticTexture.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"

namespace {

const char* const kNoPicture = "NoTex";

} // namespace

void ReportMissingVariable(const Message& message, const std::string& name, const std::string& owner)
{
    Core::LogError(owner, "\"" + message.getPublisher() + "\" without its \"" + name + "\" is ignored");
}

void DirectionToProject(int arrow, int& project, bool& mirrored)
{
    // Arrow 6 becomes project 2 mirrored, while 0 to 4 are their own drawings.
    mirrored = arrow > 4;
    project = mirrored ? 8 - arrow : arrow;
}

LP_StaticTexture::LP_StaticTexture(const Core::XmlNode* element, const std::string& name_)
    : GardenObject(element, name_)
{
    textureId = name;
    Core::ReadXmlAttribute(element, "texID", textureId);
    std::string text;
    if (Core::ReadXmlAttribute(element, "project", text))
        project = Core::StrToInt(text);
    // A texture id "ball" with project 3 looks up "#ball3".
    LookUpPicture("#" + textureId + Core::IntToString(project));
}

LP_StaticTexture::~LP_StaticTexture() = default;

void LP_StaticTexture::LookUpPicture(const std::string& id)
{
    // The test is on textureId and not on the id passed in, so textureId must be set before the
    // call.
    texture = textureId == kNoPicture ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id);
}

void LP_StaticTexture::DrawInPictureFrame(const std::function<void()>& after) const
{
    // Needs a texture, which Draw checks before it calls this.
    Scene::DrawInFrame(*this, [&] {
        if (mirrored) {
            // Moving by the width brings the flipped picture back over its own place: with a width
            // of 40, column 0 lands at 40 and column 40 at 0. Whatever the callback draws is
            // flipped with it.
            Render::device->Translate(math::Vector3(static_cast<float>(texture->GetBitmapRect().width), 0.0f, 0.0f));
            Render::device->Scale(-1.0f, 1.0f, 1.0f);
        }
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
        if (after)
            after();
    });
}

void LP_StaticTexture::Draw()
{
    if (buying || !texture)
        return;
    DrawInPictureFrame();
}

void LP_StaticTexture::Update(float dt)
{
    if (buying)
        UpdateBuying(dt);
    clock += dt;
}

void LP_StaticTexture::UpdateBuying(float dt)
{
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        return;
    }
    buyProgress = 0.0f;
    buyCountdown = 0.0f;
    buying = false;
}

IRect LP_StaticTexture::GetRect() const
{
    if (!texture)
        return IRect(static_cast<int>(x), static_cast<int>(y), 100, 100);
    return Scene::PictureRect(*this);
}

void LP_StaticTexture::TakeStoreBuying(const Message& message)
{
    if (!message.is("SetBuyingFromStore"))
        return;
    const IRect r = GetRect();
    const int dx = r.x + r.width / 2 - 180;
    const int dy = r.y + r.height / 2 - 460;
    // Compares squares, 6400 being 80 times 80: a centre at (240, 500) is off by 60 and 40, which
    // gives 5200, so it is bought with a pause of 10.
    if (dx * dx + dy * dy < 6400)
        StartBuying(true, 10.0f);
}

void LP_StaticTexture::AcceptMessage(const Message& message)
{
    if (message.is("SetTexture")) {
        // An object without a picture ignores this message and "SetProject", so no message brings
        // a picture back after "NoTex".
        if (!texture)
            return;
        project = message.getIntegerParam();
        textureId = message.getData();
        LookUpPicture("#" + textureId + Core::IntToString(project));
    } else if (message.is("SetProject")) {
        int arrow = 0;
        if (!texture || !ReadMessageVariable(message, "arrow", arrow, "LP_StaticTexture"))
            return;
        // The project keeps the folded number, which is also what "GetProject" answers and what is
        // saved.
        DirectionToProject(arrow, project, mirrored);
        LookUpPicture("#" + textureId + Core::IntToString(project));
    } else {
        TakeStoreBuying(message);
    }
}

Message LP_StaticTexture::ProjectAnswer(const Message& query) const
{
    if (!query.is("GetProject"))
        return Message();
    return Message(project);
}

Message LP_StaticTexture::Query(const Message& message)
{
    return ProjectAnswer(message);
}

void LP_StaticTexture::StartBuying(bool on, float pause)
{
    buying = on;
    // A pause of 0 or less falls back to the object's own buyPause.
    buyCountdown = pause > 0.0f ? pause : buyPause;
}

void LP_StaticTexture::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "lpStaticTexture");
    element->SetAttribute("texID", textureId);
    element->SetAttribute("project", project);
}
