/*
 * Runs an object whose purchase is played by layers before its main picture fades in. The
 * constructor takes the layers and fade time from a settings file, and the pictures and sound from
 * the scene element. StartBuying resets the layers and the countdown; Update then drives
 * UpdateBuying until the layers are done, and after that the fade. Draw chooses between layers and
 * main picture by the same buying flag, so the two are not drawn together. The clock behind the
 * blink runs in both phases.
 */
#include "Scene/VevezAppearObject.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Editors/MergeWrittenElement.h"
#include "Interface/JingleController.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "VevezAppearObject";
const char* const kSettingsFile = "AppearObject_Settings.xml";

} // namespace

VevezAppearObject::VevezAppearObject(const Core::XmlNode* element, const std::string& name_)
    : GardenObject(element, name_)
{
    VevezAppearObject::LoadSettings(name, "");
    std::string text;
    if (Core::ReadXmlAttribute(element, "texAuraID", auraTextureId)) {
        auraTexture = Core::ResourceManagerImpl::Instance().GetTexture("#" + auraTextureId);
        if (const Core::XmlNode* place = element->first_node("posAura"))
            auraPosition = IPoint(place);
    }
    textureId = Scene::RequiredAttr(element, "texID", kLogTitle);
    // A missing id leaves the object without a picture rather than with
    // one made from an empty file name.
    if (!textureId.empty())
        texture = Core::ResourceManagerImpl::Instance().GetTexture("#" + textureId);
    activeObject = Core::ReadXmlAttribute(element, "activeObject", text) && text == "true";
    if (Core::ReadXmlAttribute(element, "alphaAura", text))
        auraAlpha = Core::StrToFloat(text);
    Core::ReadXmlAttribute(element, "buy_sound", buySound);
}

VevezAppearObject::~VevezAppearObject() = default;

// Hands the first entry with the object's name to take while the text and the parsed document
// still exist; both go when this returns, so take must not keep the node. Later entries of the
// same name are not reached. An unreadable file and a name that is not in it give different
// results, so LoadSettings can add its own log line for the latter only.
VevezAppearObject::Lookup VevezAppearObject::FindSettings(const std::string& objectName,
                                                          const std::string& fileName, bool reportBadFile,
                                                          const std::function<void(const Core::XmlNode*)>& take)
{
    std::string path = fileName.empty() ? kSettingsFile : fileName;
    // The prefix goes before a caller's file name as well as the default one.
    if (gameInfo && gameInfo->PremiumMode())
        path = "Premium\\" + path;
    std::size_t size = 0;
    // Declared before the document, whose nodes point into it, so that it is destroyed after it.
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(path, size, 1);
    if (!text)
        return Lookup::Unreadable;
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), path, problem)) {
        if (reportBadFile)
            Core::LogError(kLogTitle, problem);
        return Lookup::Unreadable;
    }
    const Core::XmlNode* root = document.first_node();
    if (!root)
        return Lookup::Unreadable;
    for (const Core::XmlNode* object = root->first_node("Object"); object; object = object->next_sibling("Object")) {
        std::string objectText;
        if (!Core::ReadXmlAttribute(object, "name", objectText)) {
            if (reportBadFile)
                Core::LogError(kLogTitle, path + ": an entry without \"name\" is skipped: " +
                                              Scene::ElementText(object));
            continue;
        }
        if (objectText == objectName) {
            take(object);
            return Lookup::Found;
        }
    }
    return Lookup::NotFound;
}

void VevezAppearObject::LoadSettings(const std::string& objectName, const std::string& fileName)
{
    // The callback runs only for a found entry; otherwise the fade time and the layers stay as
    // they were.
    const Lookup found = FindSettings(objectName, fileName, true, [this](const Core::XmlNode* object) {
        fadeInTime = Core::GetFloatAttrOr(object, "timeAppearAfterEffect", 0.0f);
        LoadLayers(object);
    });
    if (found == Lookup::NotFound)
        Core::globalLog.WriteTagged("Not found VevezAppearObject!!! Please edit AppearObjectSettings.xml!", "BLUE",
                                    objectName);
}

void VevezAppearObject::LoadLayers(const Core::XmlNode* object)
{
    // Loading again replaces the layers instead of adding to them.
    layers.clear();
    for (const Core::XmlNode* layer = object->first_node("Layer"); layer; layer = layer->next_sibling("Layer")) {
        layers.emplace_back();
        layers.back().Load(layer);
    }
}

void VevezAppearObject::DrawMainPicture() const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    if (fadeAlpha < 1.0f) {
        Render::PushAlpha(fadeAlpha);
        texture->DrawAt(IPoint(0, 0));
        Render::PopAlpha();
    } else {
        texture->DrawAt(IPoint(0, 0));
    }
}

void VevezAppearObject::Draw()
{
    Scene::DrawInFrame(*this, [this] {
        if (buying)
            DrawAppearing();
        else
            DrawMainPicture();
        effects.DrawAll();
    });
}

void VevezAppearObject::DrawAppearing()
{
    for (AppearLayer& layer : layers)
        layer.Draw();
}

void VevezAppearObject::DrawAura(float time)
{
    Scene::DrawGlowAndAura(*this, auraAlpha, time);
}

void VevezAppearObject::DrawBlinkTurned(float angle) const
{
    if (!texture)
        return;
    Scene::DrawInFrame(*this, [&] {
        // The frame's origin is the object's position, so the picture turns about that point.
        if (angle != 0.0f)
            Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
        Render::PushAlpha(0.5f + 0.5f * std::sin(5.0f * clock));
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
        Render::PopAlpha();
    });
}

void VevezAppearObject::DrawBlink()
{
    DrawBlinkTurned(0.0f);
}

void VevezAppearObject::Update(float dt)
{
    if (buying) {
        UpdateBuying(dt);
        return;
    }
    clock += dt;
    // With a fade time of 0.5, a step of 0.1 adds 0.2, so the fade takes about five such steps.
    // After a purchase, times under 0.001 skip this division, because UpdateBuying has set the
    // alpha to 1.
    if (fadeAlpha < 1.0f)
        fadeAlpha = std::min(1.0f, fadeAlpha + dt / fadeInTime);
}

void VevezAppearObject::UpdateBuying(float dt)
{
    clock += dt;
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        // The step that uses up the countdown ends here too, so the sound and the layers start on
        // the next update.
        return;
    }
    if (!soundPlayed) {
        soundPlayed = true;
        if (!buySound.empty())
            StartJingle(buySound, 0.7f, 0.5f, true);
    }
    // Both start true, so an object without layers finishes on the first step after the countdown.
    bool allShown = true;
    bool allDone = true;
    for (AppearLayer& layer : layers) {
        layer.Update(dt);
        allShown = allShown && layer.IsShown();
        allDone = allDone && layer.IsDone();
    }
    // This may hold on several steps before the layers are done, and the alpha is set again each
    // time. It starts to rise only once buying is false and Update gets past its first branch.
    if (allShown) {
        for (AppearLayer& layer : layers)
            layer.StartLife();
        fadeAlpha = fadeInTime < 0.001f ? 1.0f : 0.0f;
    }
    if (allDone) {
        buyProgress = 0.0f;
        buyCountdown = 0.0f;
        buying = false;
    }
}

void VevezAppearObject::MouseMove(const IPoint& point)
{
    GardenObject::MouseMove(point);
    if (Scene::TestAuraHover(*this, point))
        return;
    // Without an aura, an aura alpha of exactly 0 asks for the main picture
    // to be the hover shape.
    if (auraAlpha != 0.0f || !texture)
        return;
    // This comes after the base class has handled the point, so the result here is the one that
    // stands.
    underMouse = Scene::PictureUnderPoint(texture, IPoint(static_cast<int>(x), static_cast<int>(y)), point);
    if (activeObject)
        highlighted = underMouse;
}

IRect VevezAppearObject::GetRect() const
{
    // The box is a fixed 70 by 70, whatever the picture's size.
    return IRect(static_cast<int>(x), static_cast<int>(y), 70, 70);
}

// Messages are dropped here, so a "SetTexture" message does not change the picture.
void VevezAppearObject::AcceptMessage(const Message&) {}

void VevezAppearObject::StartBuying(bool on, float)
{
    // The countdown, layers and sound flag are reset even when on is false; the fade alpha is left
    // to UpdateBuying.
    buyCountdown = buyPause;
    buyProgress = 0.0f;
    buying = on;
    effects.MarkAllFinished();
    for (AppearLayer& layer : layers)
        layer.Reset();
    soundPlayed = false;
}

void VevezAppearObject::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("texID", textureId);
    WriteOrClearAttribute(*element, "buy_sound", !buySound.empty(), buySound);
    Scene::SaveAura(*this, element, true, auraAlpha);
}
