/*
 * Fills the tutorials' shared settings from an XML file: curves, default phase durations and the
 * dialog's pictures. Load first puts the whole object back to its defaults and then reads part by
 * part, so a part the file leaves out ends at its default and not at an earlier file's value. The
 * fallbacks sit in the parts themselves: a curve without keys evaluates to 1, and a duration keeps
 * the default handed in.
 */
#include "Tasks/TutorialSettings.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Tutorial";

} // namespace

void TutorialCurve::Read(const Core::XmlNode* root, const char* element, const std::string& file)
{
    path.Clear();
    const Core::XmlNode* curve = root ? root->first_node(element) : nullptr;
    if (curve)
        for (const Core::XmlNode* key = curve->first_node("key"); key; key = key->next_sibling("key"))
            path.addKey(Core::GetFloatAttr(key, "value"));
    // A null root, a missing element and an element without keys all arrive here with the path
    // cleared.
    if (IsEmpty()) {
        Core::LogError(kLogTitle, file + " gives no keys for \"" + element + "\": it stays at 1");
        return;
    }
    // Has to follow the last addKey, since the gradients are worked out from the keys.
    path.CalculateGradient(false);
}

float TutorialCurve::operator()(float t) const { return IsEmpty() ? 1.0f : path.getGlobalFrame(t); }

TutorialDurations TutorialDurations::Read(const Core::XmlNode* timers, const TutorialDurations& defaults)
{
    // Each attribute falls back on its own: an element with only show="6" gives show 6 and keeps
    // the others from `defaults`.
    TutorialDurations read = defaults;
    if (!timers)
        return read;
    read.wait = Core::GetFloatAttrOr(timers, "wait", defaults.wait);
    read.appearAvatar = Core::GetFloatAttrOr(timers, "appear_avatar", defaults.appearAvatar);
    read.appearText = Core::GetFloatAttrOr(timers, "appear_text", defaults.appearText);
    read.show = Core::GetFloatAttrOr(timers, "show", defaults.show);
    read.hideText = Core::GetFloatAttrOr(timers, "hide_text", defaults.hideText);
    read.hideAll = Core::GetFloatAttrOr(timers, "hide_all", defaults.hideAll);
    return read;
}

TutorialSettings& TutorialSettings::Shared()
{
    // Built on the first call. Load assigns into this same object, so a reference to it stays good
    // across reloads.
    static TutorialSettings settings;
    return settings;
}

bool TutorialSettings::Load(const std::string& fileName)
{
    *this = TutorialSettings();
    const DescriptionFile file(fileName, kLogTitle, "the tutorials have no skip button and their curves stay at 1");
    const Core::XmlNode* root = file.root();
    if (!root)
        return false;
    dialogAppear.Read(root, "spline_dialog_appear", fileName);
    dialogHide.Read(root, "spline_dialog_hide", fileName);
    avatarAppear.Read(root, "spline_avatar_appear", fileName);
    avatarHide.Read(root, "spline_avatar_hide", fileName);
    durations = TutorialDurations::Read(root->first_node("timers"), TutorialDurations());

    auto& resources = Core::ResourceManagerImpl::Instance();
    hintWindow = resources.GetTexture("#HintWindow");
    hintWindowShade = resources.GetTexture("#HintWindowShade");
    circleFrame = resources.GetTexture("#circle_frame");
    nextClick = resources.GetTexture("#NextClick");
    nextClickButton = resources.GetTexture("#NextClickButton");
    arrow = resources.GetTexture("#ARROW");
    cancelPanel = resources.GetTexture("#CancelPanel");
    // The panel slides in from below the screen's edge: no wrapped pixels
    // may show along its border.
    cancelPanel->SetAddressMode(1);
    // Set last, so IsLoaded turns true only after the pictures have been fetched.
    loaded = true;
    return true;
}
