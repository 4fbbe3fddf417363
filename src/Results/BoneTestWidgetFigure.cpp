// The bone test screen's edits of the customer's skeleton file: the
// figure made again from the edited text, a new animation, a bone taken in
// or out of the drawing, and a texture timeline written back.
#include "Results/BoneTestWidget.h"

#include <rapidxml.hpp>

#include "Core/Log.h"
#include "Core/XmlParse.h"

namespace {

const char* const kLogTitle = "BoneTestWidget";
const float kNewAnimationTime = 2.0f; // seconds

// The first child element of that name whose attribute has the value.
TiXmlElement* ChildWith(TiXmlElement* parent, const char* name, const char* attribute, const std::string& value)
{
    // A null parent gives no iterations and a null result, so callers can pass a section that may
    // be missing.
    for (TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr; child;
         child = child->NextSiblingElement(name))
        if (const char* text = child->Attribute(attribute))
            if (value == text)
                return child;
    return nullptr;
}

// The "Bone" element of that name anywhere under the element.
const TiXmlElement* FindBoneElement(const TiXmlElement* element, const std::string& boneName)
{
    // The search is depth first and tests a child before its descendants, so of two bones with one
    // name the earlier in the file is found.
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == "Bone" && child->Attribute("name") && boneName == child->Attribute("name"))
            return child;
        if (const TiXmlElement* found = FindBoneElement(child, boneName))
            return found;
    }
    return nullptr;
}

// The text serves both as input for the second parser and as a way to compare two elements by
// content.
std::string Printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.Str();
}

} // namespace

// The edited TinyXML tree is printed and parsed again with rapidxml, whose node is what the
// animator loads from. After a failure an animator object still exists while figureLoaded is
// false, so test the flag and not the pointer before using the figure.
void BoneTestWidget::rebuildFigure()
{
    animator = std::make_unique<SkeletonAnimator>();
    figureLoaded = false;
    std::vector<char> text;
    const std::string printed = Printed(figureFile);
    text.assign(printed.begin(), printed.end());
    // rapidxml works on zero-terminated text in place and its nodes point into that buffer, so
    // `text` has to stay alive and unchanged until Load has returned.
    text.push_back('\0');
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, text.data(), customer, problem)) {
        Core::LogError(kLogTitle, problem);
        return;
    }
    figureLoaded = animator->Load(document.first_node());
    // A name the file lacks is skipped, and the animator stays as Load left it.
    if (figureLoaded && animator->HasAnimation(animation)) {
        animator->SetAnimation(animation);
        animator->SetLoopMode(1);
    }
}

TiXmlElement* BoneTestWidget::animationElement(const std::string& animationName)
{
    TiXmlElement* root = figureFile.RootElement();
    return ChildWith(root ? root->FirstChildElement("SkeletalAnimations") : nullptr, "SkeletalAnimation", "name",
                     animationName);
}

// Null means that the animation is missing, or that the bone has no track in it and `make` is
// false. A track made here starts with empty angle, x and y channels.
TiXmlElement* BoneTestWidget::boneAnimationElement(const std::string& animationName, const std::string& boneName,
                                                   bool make)
{
    TiXmlElement* one = animationElement(animationName);
    if (!one)
        return nullptr;
    if (TiXmlElement* track = ChildWith(one, "OneBoneAnimation", "nameBone", boneName))
        return track;
    if (!make)
        return nullptr;
    TiXmlElement track("OneBoneAnimation");
    track.SetAttribute("nameBone", boneName);
    for (const char* channel : {"angle", "x", "y"})
        track.InsertEndChild(TiXmlElement(channel));
    // InsertEndChild stores a copy, so the result must point at that copy in the tree and not at
    // the local `track`.
    return one->InsertEndChild(track)->ToElement();
}

// Goes from the "Bone" element to its "attributes" child and that child's "textureFirst"; a gap at
// any step gives an empty string.
std::string BoneTestWidget::firstPicture(const std::string& boneName)
{
    const TiXmlElement* root = figureFile.RootElement();
    const TiXmlElement* element = root ? FindBoneElement(root, boneName) : nullptr;
    const TiXmlElement* attributes = element ? element->FirstChildElement("attributes") : nullptr;
    const char* first = attributes ? attributes->Attribute("textureFirst") : nullptr;
    return first ? first : std::string();
}

void BoneTestWidget::addAnimation()
{
    TiXmlElement* root = figureFile.RootElement();
    if (!root || !figureLoaded)
        return;
    TiXmlElement* list = root->FirstChildElement("SkeletalAnimations");
    if (!list)
        list = root->InsertEndChild(TiXmlElement("SkeletalAnimations"))->ToElement();
    std::string animationName;
    // Counts up to a free name: with "New1" and "New2" in the file the result is "New3". The test
    // for an empty name lets the first pass run.
    for (int n = 1; animationName.empty() || animationElement(animationName); ++n)
        animationName = "New" + std::to_string(n);
    // Every bone of the drawing order stands still in its first picture.
    TiXmlElement one("SkeletalAnimation");
    one.SetAttribute("name", animationName);
    one.SetDoubleAttribute("time", kNewAnimationTime);
    for (const DrawOrderEntry& entry : animator->GetDrawOrder()) {
        TiXmlElement track("OneBoneAnimation");
        track.SetAttribute("nameBone", entry.boneName);
        for (const char* channel : {"angle", "x", "y"})
            track.InsertEndChild(TiXmlElement(channel));
        TiXmlElement texture("texture");
        TiXmlElement step("step");
        step.SetAttribute("name", firstPicture(entry.boneName));
        step.SetAttribute("time", "0");
        texture.InsertEndChild(step);
        track.InsertEndChild(texture);
        one.InsertEndChild(track);
    }
    list->InsertEndChild(one);
    // Set before the two rebuilds because both read it: the new animator starts this animation and
    // the timeline shows its steps.
    animation = animationName;
    rebuildFigure();
    rebuildTimeline();
    // Only marked here, since the request can come from a click that the animation list is still
    // handling.
    listsStale = true;
}

void BoneTestWidget::setDrawn(const std::string& boneName, bool draw)
{
    if (!figureLoaded || !DrawnEntry(boneName))
        return;
    // The running animator is switched directly, so the figure plays on without being rebuilt.
    animator->SetBoneDrawn(boneName, draw);
    // The file keeps it, so the figure made again after an edit keeps it too.
    TiXmlElement* root = figureFile.RootElement();
    TiXmlElement* order = root ? root->FirstChildElement("DrawOrder") : nullptr;
    // There is no early exit, so a bone entered more than once in the drawing order is changed in
    // every entry.
    for (TiXmlElement* entry = order ? order->FirstChildElement("Bone") : nullptr; entry;
         entry = entry->NextSiblingElement("Bone"))
        if (const char* name = entry->Attribute("nameBone"))
            if (boneName == name)
                entry->SetAttribute("draw", draw ? "true" : "false");
}

void BoneTestWidget::rebuildTimeline()
{
    // The old timeline goes first, so none is left when the figure, animation or bone is missing;
    // drawing and pointer handling test for that.
    timeline.reset();
    const TiXmlElement* one = animationElement(animation);
    if (!figureLoaded || !one || bone.empty() || !animator->GetBone(bone))
        return;
    const float duration = Core::ElemFloatAttr(one, "time");
    const std::vector<std::string> pictures = animator->GetBone(bone)->GetTextureChanger()->GetTextureNames(false);
    // The track may be null here. Passing false for `make` keeps the mere choice of a bone from
    // adding an empty track to the file.
    timeline = std::make_unique<TextureStepTimeline>(boneAnimationElement(animation, bone, false), pictures,
                                                     timelinePosition, firstPicture(bone), duration);
}

void BoneTestWidget::storeTimeline()
{
    if (!timeline)
        return;
    const std::unique_ptr<TiXmlElement> steps = timeline->Save();
    TiXmlElement* track = boneAnimationElement(animation, bone, false);
    // Nothing to write when the file would give the timeline these steps.
    const TextureStepTimeline asStored(track, {}, timelinePosition, firstPicture(bone), timeline->duration);
    // Both sides have gone through Save, so a mere difference in how the file spells the steps
    // does not count as an edit.
    if (Printed(*asStored.Save()) == Printed(*steps))
        return;
    // Only now is a missing track created, because there are steps to put into it.
    track = boneAnimationElement(animation, bone, true);
    if (!track)
        return;
    if (TiXmlElement* old = track->FirstChildElement("texture"))
        track->RemoveChild(old);
    // The tree receives a copy, and `steps` stays owned by its unique_ptr; RemoveChild has already
    // deleted the old element.
    track->InsertEndChild(*steps);
    // The timeline already holds these steps, so only the figure is made again.
    rebuildFigure();
}
