/*
 * Keeps a basket's picture in step with two values, whether it is empty and the direction number
 * in project. The "Set" messages change one of them and then call showPicture, which builds the
 * picture's name from both. Adding eggs starts a timer beside the effect, and Update fills the
 * basket when that time is over.
 */
#include "Scene/Basket.h"

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Seconds from adding eggs to a full basket.
const float kEggTime = 3.3f;

} // namespace

Basket::Basket(const Core::XmlNode* element, const std::string& name_) : LP_StaticTexture(element, name_)
{
    project = 1;
    empty = true;
    LookUpPicture("#EmptyBasket1");
}

Basket::~Basket() = default;

void Basket::showPicture()
{
    LookUpPicture((empty ? "#EmptyBasket" : "#Basket") + Core::IntToString(project));
}

void Basket::Draw()
{
    if (buying || !texture)
        return;
    // The effects are drawn from inside the picture's frame, so the egg effect's (112, 112) is a
    // place on the picture and follows it.
    DrawInPictureFrame([this] { effects.DrawAll(); });
}

void Basket::Update(float dt)
{
    // A bought basket shows after its pause like the other project pictures.
    if (buying)
        UpdateBuying(dt);
    if (!eggsComing)
        return;
    eggTimer += dt;
    if (eggTimer <= kEggTime)
        return;
    // Asked of the container: an effect that ended by itself is gone.
    if (eggEffect && effects.IsEffectActive(eggEffect))
        eggEffect->Finish();
    eggEffect = nullptr;
    eggsComing = false;
    // A second "AddEggInBasket" replaces the pointer and restarts the timer; this also covers the
    // effect of the first one.
    effects.MarkAllFinished();
    // Must be set before showPicture, which reads it: with project 4 the name becomes "#Basket4".
    empty = false;
    showPicture();
}

void Basket::AcceptMessage(const Message& message)
{
    if (message.is("SetBasketEmpty")) {
        empty = true;
        showPicture();
    } else if (message.is("SetBasketFull")) {
        empty = false;
        showPicture();
    } else if (message.is("SetProject")) {
        int arrow = 0;
        if (!ReadMessageVariable(message, "arrow", arrow, "Basket"))
            return;
        DirectionToProject(arrow, project, mirrored);
        showPicture();
    } else if (message.is("AddEggInBasket")) {
        LookUpPicture("#EmptyBasket4");
        project = 4;
        MM::Manager::Instance().PlaySample("AddEggs", false);
        eggEffect = effects.AddEffect("yaica");
        if (eggEffect) {
            eggEffect->setPosition(FPoint(112.0f, 112.0f));
            eggEffect->Reset();
        }
        eggTimer = 0.0f;
        eggsComing = true;
    }
}

Message Basket::Query(const Message& message)
{
    if (message.is("IsEmpty"))
        return Message(empty ? "true" : "false");
    return ProjectAnswer(message);
}

void Basket::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Basket");
}
