/*
 * Shows a framed picture that is dimmed by a grey veil until the mouse is over it, and then steps
 * through its list of pictures. MouseMove only records the hover; Update turns it into the veil's
 * strength, the picture timer and the cross-fade's target, and Draw paints picture, veil and
 * border in that order. The cross-fade exists only when at least one picture was listed, and
 * Update and Draw test it before using it.
 */
#include "Screens/SmoothTextureIconWidget.h"

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Interface/WidgetXml.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr int kReloadKey = 114; // 'r'
constexpr const char* kLayerFile = "BonuseWidget_GUI.xml";
// The veil clears (and returns) at this rate per second; a picture stays
// this many seconds before the next one.
constexpr float kHighlightRate = 5.0f;
constexpr float kPictureTime = 1.0f;

} // namespace

// Does the same work as the constructor for the other XML library below, so a change to one
// belongs in both. A missing "BorderPos" leaves the default position.
SmoothTextureIconWidget::SmoothTextureIconWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    if (const Core::XmlNode* pos = element ? element->first_node("BorderPos") : nullptr)
        borderPos = IPoint(Core::GetIntAttr(pos, "x"), Core::GetIntAttr(pos, "y"));
    if (const Core::XmlNode* list = element ? element->first_node("Pictures") : nullptr)
        for (const Core::XmlNode* p = list->first_node("Picture"); p; p = p->next_sibling("Picture"))
            addPicture(Core::GetStringAttr(p, "textureId"));
    finishLoading(Interface::DescribeWidget(element, "icon picture", name));
}

SmoothTextureIconWidget::SmoothTextureIconWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    if (const TiXmlElement* pos = element ? element->FirstChildElement("BorderPos") : nullptr)
        borderPos = IPoint(Core::ElemIntAttr(pos, "x"), Core::ElemIntAttr(pos, "y"));
    if (const TiXmlElement* list = element ? element->FirstChildElement("Pictures") : nullptr)
        for (const TiXmlElement* p = list->FirstChildElement("Picture"); p; p = p->NextSiblingElement("Picture"))
            addPicture(Core::ElemStringAttr(p, "textureId"));
    finishLoading(Interface::DescribeWidget(element, "icon picture", name));
}

SmoothTextureIconWidget::~SmoothTextureIconWidget() = default;

// An entry without an id is dropped, so a list of such entries counts as empty in finishLoading.
void SmoothTextureIconWidget::addPicture(const std::string& textureId)
{
    if (!textureId.empty())
        pictures.push_back(Core::ResourceManagerImpl::Instance().GetTexture(textureId));
}

// Has to run after the pictures are read: it starts the cross-fade on the first of them and
// reports an empty list. The border is fetched before that check, so it is drawn even without
// pictures.
void SmoothTextureIconWidget::finishLoading(const std::string& where)
{
    border = Core::ResourceManagerImpl::Instance().GetTexture("ExtrasScreenSaverBorder");
    if (pictures.empty()) {
        Core::LogError(where + " has no \"Picture\" with a \"textureId\" in \"Pictures\": only its border is drawn");
        return;
    }
    crossFade = std::make_unique<GUI::CrossFadePicture>(pictures.front());
}

void SmoothTextureIconWidget::MouseMove(IPoint point)
{
    // Only the first picture's shape counts, whichever picture is shown.
    const IPoint local = point - position;
    // The empty test comes first because front() on an empty list is undefined.
    hovered = !pictures.empty() && !pictures.front()->IsTransparent(local.x, local.y);
}

void SmoothTextureIconWidget::Update(float dt)
{
    if (!crossFade)
        return;
    if (hovered) {
        // At 5 per second the veil clears in 0.2 s.
        highlight = std::min(1.0f, highlight + kHighlightRate * dt);
        timer += dt;
        if (timer > kPictureTime) {
            // Wraps round: with three pictures the index goes 0, 1, 2, 0. A single picture stays
            // at 0, since 1 % 1 is 0.
            index = (index + 1) % static_cast<int>(pictures.size());
            timer = 0.0f;
            crossFade->SetTexture(pictures[static_cast<std::size_t>(index)]);
        }
    } else {
        // The index stays, so the next hover steps on from where this one stopped.
        highlight = std::max(0.0f, highlight - kHighlightRate * dt);
        timer = 0.0f;
        // Repeated in every update without hover, so the first picture comes back whichever one
        // was showing.
        crossFade->SetTexture(pictures.front());
    }
    crossFade->Update(dt);
}

// Needs a cross-fade, and relies on Draw having switched texturing off and pushed the veil's
// colour; the opacities here multiply into that.
void SmoothTextureIconWidget::drawVeil() const
{
    const auto plain = [](const Render::Texture* picture, float opacity) {
        if (!picture)
            return;
        Render::PushAlpha(opacity);
        Render::DrawRect(picture->GetBitmapRect());
        Render::PopAlpha();
    };
    // The same two layers, at the same opacities, as the cross-fade draws.
    const GUI::CrossFadePicture& fade = *crossFade;
    const Render::Texture* shown = fade.currentEntry.texture;
    if (fade.queue.empty()) {
        plain(shown, fade.alpha);
        return;
    }
    const Render::Texture* next = fade.queue.front().texture;
    // The stronger picture goes underneath at full opacity and the weaker one over it. At blend
    // 0.8 the shown picture is the base with the next at 0.2 on top; at 0.3 the next is the base
    // with the shown one at 0.3 on top.
    if (fade.blend >= 0.5f) {
        plain(shown, fade.alpha);
        plain(next, fade.alpha * (1.0f - fade.blend));
    } else {
        plain(next, fade.alpha);
        plain(shown, fade.alpha * fade.blend);
    }
}

void SmoothTextureIconWidget::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    if (crossFade) {
        crossFade->Draw(IPoint(0, 0));
        // The device binds a picture again whenever one is bound, so the
        // veil's plain shapes are drawn here rather than by the cross-fade.
        device->EnableTexturing(false);
        // The veil's alpha is 100 of 255 at highlight 0, 50 at 0.5 and 0 at full highlight.
        Render::PushColor(Color(50, 50, 50, static_cast<unsigned char>(LerpInt(100, 0, highlight))));
        drawVeil();
        Render::PopColor();
        device->EnableTexturing(true);
    }
    // Drawn after the veil, so the border is never dimmed. The matrix is already moved to the
    // widget, which makes borderPos relative to it.
    if (border) {
        border->Bind(0, 0);
        border->DrawAt(borderPos);
    }
    device->PopMatrix();
}

// The key code arrives as text in the message's data. Outside developer mode, or without a
// gameInfo, the key does nothing.
void SmoothTextureIconWidget::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode") &&
        Core::StringToInt(message.getData()) == kReloadKey)
        Core::guiManager.reloadLayers(kLayerFile);
}
