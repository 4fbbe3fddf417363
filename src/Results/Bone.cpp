/*
 * Builds a tree of bones from XML and runs it by recursion: messages, poses, drawing and pointer
 * tests enter at one bone and go down through its children. ApplyAnimation stores an angle and a
 * shift in each bone. PushTransform uses them for drawing, and ToParent and FromParent use them
 * for points, so a change to the placement formula has to be made in all three. The picture is
 * held by textureChanger, which Update advances and Draw shows.
 */
#include "Results/Bone.h"

#include <boost/variant/get.hpp>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Editors/EditorDrawing.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Results/OneBoneAnimation.h"
#include "Scene/SceneXml.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "Skeleton";
// Texture messages crossfade the bone's picture over this time.
constexpr float kTextureFadeTime = 0.25f;

// A variable of the message of that name and kind, or none.
template <class T>
const T* Variable(const Message& message, const std::string& name)
{
    const auto& values = message.getVariables().values();
    const auto found = values.find(name);
    // The pointer form of boost::get answers null when the variant holds another type and does not
    // throw, so a variable of the wrong kind reads the same as a missing one.
    return found == values.end() ? nullptr : boost::get<T>(&found->second);
}

// A missing child is logged, but the answer is still null.
const Core::XmlNode* RequiredChild(const Core::XmlNode* element, const char* child)
{
    const Core::XmlNode* node = element->first_node(child);
    if (!node)
        Core::LogError(kLogTitle, "missing \"" + std::string(child) + "\" in " + Scene::ElementText(element));
    return node;
}

float Radians(float degrees)
{
    // 90 degrees give a quarter of TwoPi, about 1.571. Rotated takes this, while the render device
    // is handed the angle in degrees.
    return degrees / 360.0f * math::TwoPi;
}

} // namespace

Bone::Bone(const Core::XmlNode* element, Bone* parent_) : parent(parent_)
{
    name = Scene::RequiredAttr(element, "name", kLogTitle);
    group = Core::GetStringAttrOr(element, "group", "Common");
    position = IPoint(RequiredChild(element, "position"));
    const Core::XmlNode* attributes = RequiredChild(element, "attributes");
    rotationPoint = IPoint(attributes);
    globalAngle = Core::StrToFloat(Scene::RequiredAttr(attributes, "globalAngle", kLogTitle));
    const std::string textureFirst = Scene::RequiredAttr(attributes, "textureFirst", kLogTitle);
    textureChanger = std::make_unique<BoneTextureChanger>(RequiredChild(element, "TextureChanger"));
    // The changer logs a first picture it does not declare.
    if (!textureFirst.empty())
        textureChanger->SetTexture(textureFirst, 0.0f);
    if (const Core::XmlNode* childs = element->first_node("Childs"))
        for (const Core::XmlNode* child = childs->first_node("Bone"); child; child = child->next_sibling("Bone"))
            AddChild(child);
}

Bone::~Bone() = default;

void Bone::AddChild(const Core::XmlNode* element)
{
    // The child keeps a plain pointer back to this bone. It stays valid because the bone owns the
    // child and so outlives it.
    children.push_back(std::make_unique<Bone>(element, this));
}

// ---- messages

void Bone::AcceptMessage(const Message& message)
{
    if (message.is("Change Rotation Point")) {
        // A bone that matches handles the message and does not pass it on, so a bone of the same
        // name below it is not moved.
        if (message.getData() != name) {
            passOn(message);
        } else if (const IPoint* by = Variable<IPoint>(message, "shift")) {
            rotationPoint += *by;
        } else {
            Core::LogError(kLogTitle, "\"Change Rotation Point\" for \"" + name + "\" without a point \"shift\"");
        }
    } else if (message.is("Change Bone's Texture")) {
        // A bone under program control keeps the pictures of its whole
        // subtree: the message goes no further.
        if (programmable)
            return;
        if (message.getData() == name)
            takeTexture(message);
        else
            passOn(message);
    } else if (message.is("Start Programmable Animation")) {
        // Sets the flag of this bone alone, with no check of the name and no passing on.
        // BroadcastMessage is the way to reach a whole subtree.
        programmable = true;
    } else if (message.is("End Programmable Animation")) {
        programmable = false;
    } else if (message.is("Program Change Bone's Texture")) {
        // The programmable flag is not asked here, so this message changes pictures even while the
        // ordinary texture message is being held back.
        if (message.getData() == name)
            takeTexture(message);
        else
            passOn(message);
    }
}

void Bone::passOn(const Message& message)
{
    for (const auto& child : children)
        child->AcceptMessage(message);
}

void Bone::takeTexture(const Message& message)
{
    if (const std::string* picture = Variable<std::string>(message, "textureName"))
        textureChanger->SetTexture(*picture, kTextureFadeTime);
    else
        Core::LogError(kLogTitle, "\"" + message.getPublisher() + "\" for \"" + name + "\" without a \"textureName\"");
}

// Suits messages that AcceptMessage does not pass on itself. One addressed by name is already
// carried down the tree, so broadcast from the root it would reach a bone two levels below three
// times.
void Bone::BroadcastMessage(const Message& message)
{
    AcceptMessage(message);
    for (const auto& child : children)
        child->BroadcastMessage(message);
}

void Bone::Notify(int) {}

void Bone::NotifyTree(int value)
{
    Notify(value);
    for (const auto& child : children)
        child->NotifyTree(value);
}

Message Bone::GetDrawParameters(const Message& query) const
{
    // The kind is compared as text, so a sender has to use this very spelling. Any other query
    // gets a default Message.
    if (!query.is("Get Draw Parametres"))
        return Message();
    Message answer("Draw Paramteres");
    answer.getVariables().setFPoint("position", FPoint(position) + shift);
    answer.getVariables().setPoint("rotPosition", rotationPoint);
    answer.getVariables().setFloat("rotAngle", TotalAngle());
    return answer;
}

// ---- update

void Bone::Update(float dt)
{
    textureChanger->Update(dt);
    if (alpha < 1.0f) {
        // With an infinite speed, a frame of dt 0 gives NaN here. NaN fails every comparison,
        // which is why the test below is written negated.
        alpha += dt * fadeSpeed;
        // Also catches a fade of no length, whose speed is infinite.
        if (!(alpha <= 1.0f))
            alpha = 1.0f;
    }
}

void Bone::UpdateTree(float dt)
{
    Update(dt);
    for (const auto& child : children)
        child->UpdateTree(dt);
}

void Bone::ApplyAnimation(const std::map<std::string, OneBoneAnimation>& animations)
{
    const auto found = animations.find(name);
    // A bone the map does not name keeps its last angle, shift and yBound; it does not return to
    // rest.
    if (found != animations.end()) {
        const BonePose pose = found->second.Evaluate();
        animAngle = pose.angle;
        shift = pose.shift;
        yBound = pose.yBound;
    }
    for (const auto& child : children)
        child->ApplyAnimation(animations);
}

void Bone::RegisterBones(std::map<std::string, Bone*>& bones)
{
    // The map gets plain pointers, good only as long as the tree lives.
    bones.emplace(name, this);
    for (const auto& child : children)
        child->RegisterBones(bones);
}

void Bone::SetAlpha(float value, float fadeTime)
{
    alpha = value;
    // The speed is that of a full climb from 0 to 1. SetAlpha(0.5, 2) adds 0.5 a second and so is
    // opaque after 1 second.
    fadeSpeed = 1.0f / fadeTime;
}

// ---- drawing

void Bone::PushTransform(bool flipAnim)
{
    // Only the animated part changes sign: with global 10, animated 30 and extra 5 the angle is
    // 45, or -15 when flipped.
    const float angle = flipAnim ? globalAngle - animAngle + extraAngle : TotalAngle();
    Render::device->PushMatrix();
    Render::device->Translate((FPoint(position) + shift).ToVector3());
    Render::device->PushMatrix();
    // Moving to the rotation point, turning and moving back makes the bone turn about that point
    // and not about its own origin.
    Render::device->Translate(rotationPoint.ToVector3());
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    Render::device->Translate((-rotationPoint).ToVector3());
}

void Bone::PopTransform()
{
    // One pop for each of the two pushes in PushTransform; leaving one out would displace
    // everything drawn afterwards.
    Render::device->PopMatrix();
    Render::device->PopMatrix();
}

void Bone::Draw()
{
    // The alpha is popped before any child draws, so a fading bone does not fade its children.
    Render::PushAlpha(alpha);
    textureChanger->Draw();
    Render::PopAlpha();
}

void Bone::DrawByName(const std::string& boneName)
{
    PushTransform(false);
    // A match ends the descent: the bone is drawn without its children, and a namesake below it is
    // not looked for.
    if (name == boneName) {
        Draw();
    } else {
        for (const auto& child : children)
            child->DrawByName(boneName);
    }
    PopTransform();
}

void Bone::DrawTree()
{
    PushTransform(false);
    Draw();
    for (const auto& child : children)
        child->DrawTree();
    PopTransform();
}

void Bone::DrawGroup(const std::string& groupName)
{
    PushTransform(false);
    // Bones of other groups are not drawn but still apply their transform and recurse, so a group
    // member below them lands in the right place.
    if (group == groupName)
        Draw();
    for (const auto& child : children)
        child->DrawGroup(groupName);
    PopTransform();
}

void Bone::DrawMarked(const std::string& boneName)
{
    PushTransform(false);
    if (name == boneName) {
        const FPoint centre(rotationPoint);
        const Color red(255, 0, 0);
        DrawEditorLine(centre.Shifted(10.0f, 0.0f), centre.Shifted(-10.0f, 0.0f), red);
        DrawEditorLine(centre.Shifted(0.0f, 10.0f), centre.Shifted(0.0f, -10.0f), red);
    }
    for (const auto& child : children)
        child->DrawMarked(boneName);
    PopTransform();
}

// ---- points and the pointer

FPoint Bone::ToParent(const FPoint& point) const
{
    const FPoint turnAbout(rotationPoint);
    // With rotation point (10, 0), position (5, 0), no shift and 180 degrees, the point (20, 0)
    // becomes (0, 0) after the turn and (5, 0) in the parent's frame.
    return (point - turnAbout).Rotated(Radians(TotalAngle())) + turnAbout + FPoint(position) + shift;
}

FPoint Bone::FromParent(const FPoint& point) const
{
    const FPoint turnAbout(rotationPoint);
    // Undoes ToParent in reverse order, offsets first and then the opposite turn: (5, 0) from that
    // example comes back as (20, 0).
    return (point - FPoint(position) - shift - turnAbout).Rotated(-Radians(TotalAngle())) + turnAbout;
}

FPoint Bone::ToSkeleton(const FPoint& point) const
{
    const FPoint inParent = ToParent(point);
    return parent ? parent->ToSkeleton(inParent) : inParent;
}

FPoint Bone::FromSkeleton(const FPoint& point) const
{
    // The recursion reaches the root first, so the outermost frame is undone before this bone's
    // own.
    return FromParent(parent ? parent->FromSkeleton(point) : point);
}

// Adds no hit area: unless a subclass answers true, hitTestTree goes by the picture alone.
bool Bone::HitTest(IPoint) { return false; }

void Bone::MouseMove(IPoint) {}

bool Bone::pictureUnder(const FPoint& point) const
{
    const BoneTexture* picture = textureChanger->GetCurrentPicture();
    if (!picture || !picture->GetTexture())
        return false;
    // Undo the picture's growth about its centre.
    const IRect size = picture->GetTexture()->GetBitmapRect();
    const FPoint centre(static_cast<float>(size.width / 2), static_cast<float>(size.height / 2));
    // For a 100 by 60 picture at scale 2 the centre is (50, 30), and the point (70, 30) falls on
    // pixel (60, 30). Flooring sends -0.5 to -1, outside the picture, where truncation would give
    // pixel 0.
    const FPoint at = (point - centre) / picture->GetScale() + centre;
    return picture->GetTexture()->HitTest(IPoint(math::Floor(at.x), math::Floor(at.y)));
}

bool Bone::HitTestTree(IPoint point)
{
    return hitTestTree(FPoint(point));
}

bool Bone::hitTestTree(const FPoint& point)
{
    // The point goes down the tree as floats, so rounding does not add up from level to level. It
    // is rounded only for this bone's own test.
    const FPoint local = FromParent(point);
    if (HitTest(local.ToIPoint()) || pictureUnder(local))
        return true;
    for (const auto& child : children)
        if (child->hitTestTree(local))
            return true;
    return false;
}

void Bone::MouseMoveTree(IPoint point)
{
    mouseMoveTree(FPoint(point));
}

void Bone::mouseMoveTree(const FPoint& point)
{
    const FPoint local = FromParent(point);
    // Stored before the call, so an override of MouseMove can already read mousePoint.
    mousePoint = local.ToIPoint();
    MouseMove(mousePoint);
    for (const auto& child : children)
        child->mouseMoveTree(local);
}

// ---- queries and picture settings

Bone* Bone::FindBone(const std::string& boneName)
{
    if (name == boneName)
        return this;
    for (const auto& child : children)
        if (Bone* found = child->FindBone(boneName))
            return found;
    return nullptr;
}

// Sums the bare positions and ignores angles and shifts, unlike ToSkeleton. With the root at (100,
// 50), a child at (10, 0) and its child at (5, 5), the last one answers (15, 5).
IPoint Bone::GetGlobalPosition() const
{
    // The root's own position is where the skeleton stands, not part of it.
    return parent ? position + parent->GetGlobalPosition() : IPoint(0, 0);
}

void Bone::SetTextureByName(const std::string& textureId)
{
    if (textureId.empty()) {
        textureChanger->SetVisible(false);
        return;
    }
    // Needed to undo an earlier call with an empty name, which hides the picture.
    textureChanger->SetVisible(true);
    textureChanger->SetTextureNew(textureId);
}

void Bone::ShowFirstTexture()
{
    textureChanger->SetVisible(true);
    textureChanger->ShowFirst();
}

void Bone::SetTextureScale(float scale)
{
    textureChanger->SetScale(scale);
}

int Bone::GetTextureWidth() const
{
    return textureChanger->GetWidth();
}

int Bone::GetTextureHeight() const
{
    return textureChanger->GetHeight();
}
