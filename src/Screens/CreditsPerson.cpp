/*
 * Keeps two parallel lists, animations and shifts, and one index, current, into both. Update
 * advances the animation at the index and moves on when it is done, and Draw shows it with the
 * shift of the same index. The constructor adds to both lists together, which is what keeps the
 * index valid for either. A person without animations does nothing in Update and Draw.
 */
#include "Screens/CreditsPerson.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

constexpr const char* kLogTitle = "Credits_Purchases.xml";

} // namespace

CreditsPerson::CreditsPerson(const Core::XmlNode* element, const std::string& name_, float timeScale_)
    : GardenStaticTexture(element, name_), timeScale(timeScale_)
{
    const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr;
    const std::string what = "the \"AddParameters\" of person \"" + name + "\"";
    {
        RequiredAttributes attributes(more, kLogTitle, what);
        size = attributes.Float("size");
        mirror = attributes.String("mirror") == "true";
    }
    // The two attributes above are read even without the element; the children below need it.
    if (!more)
        return;
    // The shifts are collected first because they are matched to the animations by their order,
    // wherever they stand among the children.
    std::vector<IPoint> given;
    for (const Core::XmlNode* s = more->first_node("AnimShift"); s; s = s->next_sibling("AnimShift"))
        given.emplace_back(Core::GetIntAttr(s, "x"), Core::GetIntAttr(s, "y"));
    std::size_t index = 0;
    // The index counts each "Anim", also one that is left out. If the second of three is unknown,
    // the first gets shift 0 and the third shift 2, so the others keep their own shifts.
    for (const Core::XmlNode* a = more->first_node("Anim"); a; a = a->next_sibling("Anim"), ++index) {
        const std::string id = Core::GetStringAttr(a, "name");
        std::shared_ptr<Render::StreamingAnimation> animation =
            Core::ResourceManagerImpl::Instance().GetStreamingAnimation(id);
        if (!animation) {
            Core::LogError(kLogTitle, what + " names the unknown animation \"" + id + "\": left out");
            continue;
        }
        if (index >= given.size())
            Core::LogError(kLogTitle, what + " has no \"AnimShift\" for \"" + id + "\": drawn at (0, 0)");
        animation->mirrored = mirror;
        animations.push_back(animation);
        shifts.push_back(index < given.size() ? given[index] : IPoint());
    }
}

CreditsPerson::~CreditsPerson() = default;

void CreditsPerson::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    // Covers the empty list too, where current is 0 and so is the size.
    if (!device || current >= animations.size())
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(x, y, 0.0f));
    // The shift is applied inside this scale: at size 0.5, a shift of 20 moves the figure by 10
    // from its place.
    device->ScaleUniform(size);
    Render::StreamingAnimation& animation = *animations[current];
    animation.position = shifts[current];
    animation.Draw();
    device->PopMatrix();
}

void CreditsPerson::Update(float dt)
{
    if (current >= animations.size())
        return;
    // A timeScale of 2 plays the animation at double speed.
    animations[current]->Update(dt * timeScale);
    if (!animations[current]->IsDone())
        return;
    // After the last animation the index returns to 0; with a single one it stays 0 and that one
    // is played again. The check at the top keeps the divisor from being zero.
    current = (current + 1) % animations.size();
    // An animation played once before has stopped: each turn plays it anew.
    animations[current]->Play(true);
}

void CreditsPerson::AcceptMessage(const Message& message)
{
    // Only the index goes back. The first animation is not played anew here, so it goes on from
    // wherever it last stood.
    if (message.is("ResetPerson"))
        current = 0;
}

void CreditsPerson::SaveSettings(TiXmlElement* element) const
{
    GardenStaticTexture::SaveSettings(element);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    more->SetAttribute("mirror", mirror ? "true" : "false");
    more->SetAttribute("size", Core::FloatToStreamString(size));
    // The children are appended below, so without removing the old ones each save into the same
    // element would add a second set.
    RemoveChildren(*more, "Anim");
    RemoveChildren(*more, "AnimShift");
    for (const auto& animation : animations) {
        TiXmlElement* a = more->LinkEndChild(new TiXmlElement("Anim"))->ToElement();
        a->SetAttribute("name", animation->id);
    }
    // Writing the shifts after all the animations keeps the pairs, as the constructor matches them
    // by order within each element name. Both lists have the same length.
    for (const IPoint& shift : shifts) {
        TiXmlElement* s = more->LinkEndChild(new TiXmlElement("AnimShift"))->ToElement();
        s->SetAttribute("x", shift.x);
        s->SetAttribute("y", shift.y);
    }
}
