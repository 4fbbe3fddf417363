/*
 * Turns one step element of a tutorial file into the data the tutorial shows: text, portrait,
 * arrows, buttons, target and timing. Load starts from a newly made step, whose durations are
 * copied from the shared settings, and lets the element override them one by one. The order of
 * reading matters, because the facing side and the text are used by the parts read after them. The
 * drawing methods only pass the finished buttons and arrows their offset, clock and picture.
 */
#include "Tasks/TutorialStep.h"

#include <memory>

#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "People/TextShowTime.h"
#include "Render/Texture.h"

namespace {

// The dialog's anchor from the step's "pos", by the side the avatar faces.
const IPoint kAnchorRight(144, -33);
// A "pos" of (400, 300) puts the anchor at (544, 267) for a step facing right and at (256, 267)
// for one facing left.
const IPoint kAnchorLeft(-144, -33);

const char* const kOkName = "Train-OK";

IPoint PointOf(const Core::XmlNode* element)
{
    // A missing element gives the origin, so callers may pass the result of first_node unchecked.
    return element ? IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y")) : IPoint(0, 0);
}

} // namespace

// Copies the shared durations as they are at this moment; settings loaded later do not reach a
// step already made.
TutorialStep::TutorialStep() : timers(TutorialSettings::Shared().durations) {}

void TutorialStep::Load(const Core::XmlNode* element, GUI::Widget* owner)
{
    *this = TutorialStep();
    if (!element)
        return;
    auto& resources = Core::ResourceManagerImpl::Instance();
    name = Core::GetStringAttr(element, "name");
    // `timers` already holds the shared defaults here, so the element needs to give only what
    // differs for this step.
    timers = TutorialDurations::Read(element->first_node("timers"), timers);
    // A missing "orient" means right, while a value other than exactly "right" means left. The
    // portrait and the dialog's anchor below depend on it.
    orientation = Core::GetStringAttrOr(element, "orient", "right") == "right" ? 1 : 0;

    const std::string textId = Core::GetStringAttr(element, "textId");
    if (!textId.empty())
        text = std::make_unique<TText>(*resources.GetText(textId));

    if (const Core::XmlNode* avatar = element->first_node("Avatar")) {
        hasAvatar = true;
        avatarName = Core::GetStringAttr(avatar, "name");
        // Tutorial faces never hold a telephone; one that cannot be read
        // leaves the step without it and without its empty round frame.
        portrait = std::make_unique<Portrait>();
        if (!portrait->Load(avatarName, orientation == 1, false)) {
            portrait.reset();
            hasAvatar = false;
        }
        useSpeak = Core::GetStringAttr(avatar, "use_speak") == "true";
        speechPause = Core::GetFloatAttr(avatar, "speechPause");
        // Needs the text read above; a step without a textId passes null. The speech values are
        // read even when the portrait could not be loaded.
        textShowTime = TextShowTime(text.get());
    }

    continueWithoutButton = Core::GetBoolAttr(element, "continueWithoutButton");
    withOk = Core::GetBoolAttr(element, "continue");
    mouseDownBlock = Core::GetBoolAttr(element, "mouse_down_block");
    mouseMoveBlock = Core::GetBoolAttr(element, "mouse_move_block");

    for (const Core::XmlNode* a = element->first_node("arrow"); a; a = a->next_sibling("arrow")) {
        TutorialArrow arrow;
        arrow.angle = Core::GetFloatAttrOr(a, "angle", 0.0f);
        arrow.size = Core::GetFloatAttrOr(a, "size", 0.85f);
        arrow.delay = Core::GetFloatAttrOr(a, "delay", 0.0f);
        arrow.position = PointOf(a);
        arrows.push_back(arrow);
    }

    const Core::XmlNode* pos = element->first_node("pos");
    // Both coordinates are required. With one missing, the dialog position keeps its default and
    // the side's anchor is not added.
    if (pos && Core::HasAttr(pos, "x") && Core::HasAttr(pos, "y"))
        dialogPosition = PointOf(pos) + (orientation == 1 ? kAnchorRight : kAnchorLeft);

    if (Core::HasAttr(element, "minWidth"))
        minWidth = Core::GetIntAttr(element, "minWidth");
    skip = Core::GetBoolAttr(element, "skip");

    // The OK button goes in before the file's own buttons, and it must be in the list before
    // SetPosition can find it by name.
    if (withOk) {
        const IPoint at = PointOf(element->first_node("posOk"));
        buttons.Add(std::make_shared<HandButtonSimple>(kOkName, owner, at, resources.GetTexture("#Ok_Normal"),
                                                       resources.GetTexture("#Ok_Active"),
                                                       resources.GetTexture("#Ok_Pressed")));
        buttons.SetPosition(kOkName, at);
    }
    for (const Core::XmlNode* b = element->first_node("Button"); b; b = b->next_sibling("Button")) {
        const Core::XmlNode* state = b->first_node("state");
        buttons.Add(std::make_shared<HandButtonSimple>(
            Core::GetStringAttr(b, "name"), owner, PointOf(b->first_node("position")),
            resources.GetTexture(Core::GetStringAttr(state, "normal")),
            resources.GetTexture(Core::GetStringAttr(state, "active")),
            resources.GetTexture(Core::GetStringAttr(state, "pressed"))));
    }

    // An aura takes precedence: a "Field" beside it is ignored and the field becomes an empty
    // rectangle. With neither element the field keeps its default, a 10 by 10 rectangle at (-100,
    // -100).
    if (const Core::XmlNode* aura = element->first_node("Aura")) {
        const std::string picture = Core::GetStringAttr(aura, "texture");
        if (!picture.empty())
            auraPicture = resources.GetTexture(picture);
        auraPosition = PointOf(aura);
        auraScript = Core::GetStringAttr(aura, "script");
        // Only an aura with a name of its own replaces the name read from the step.
        if (Core::HasAttr(aura, "name"))
            name = Core::GetStringAttr(aura, "name");
        field = IRect(0, 0, 0, 0);
    } else if (const Core::XmlNode* f = element->first_node("Field")) {
        field = IRect(Core::GetIntAttr(f, "x"), Core::GetIntAttr(f, "y"), Core::GetIntAttr(f, "width"),
                      Core::GetIntAttr(f, "height"));
    }

    if (const Core::XmlNode* control = element->first_node("control_buttons"))
        if (const Core::XmlNode* button = control->first_node("button"))
            controlButtonName = Core::GetStringAttr(button, "name");

    paused = Core::GetBoolAttr(element, "paused");
    skipWait = Core::GetBoolAttr(element, "skip_wait");
}

void TutorialStep::LayoutButtons(const IPoint& offset) { buttons.Layout(offset, 1.0f); }

void TutorialStep::DrawArrows(float clock, Render::Texture& picture) const
{
    for (const TutorialArrow& arrow : arrows)
        arrow.Draw(clock, picture);
}
