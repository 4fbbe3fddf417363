// Tom's settings file: the elements every person shares, his hand objects,
// his gaits' speeds and his animations, the places where he falls, chases
// and talks with a hen, and the tutorial places.
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "People/Tom.h"
#include "People/SettingsNodes.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Tom";

using SettingsNodes::Child;
using SettingsNodes::ForEach;

} // namespace

// Replaces Tom's data with what the settings file holds. The steps run in file-reading order, and
// only the choice of _posedAnim depends on an earlier one.
void Tom::LoadSettings()
{
    const DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    // Without a root element nothing below runs, so the members keep whatever they held before the
    // call.
    if (!root)
        return;
    ReadClickSound(root);
    ReadAnimNameLists(Child(root, "ContinueAnimForText"));
    LoadObjects(Child(root, "PeopleObjects"));
    _walkAnimRates = ReadRates(Child(root, "WalkAnimV"), "WalkAnimVOne");
    _runAnimRates = ReadRates(Child(root, "RunAnimV"), "RunAnimVOne");
    ReadAnimations(root, "WalkAnim", _walkAnims);
    ReadAnimations(root, "FallAnim", _fallAnims);
    ReadAnimations(root, "StayAnim", _animations);
    // Takes the key of the first entry in _animations, so it has to come after "StayAnim" is read.
    // With no such animation the name becomes empty instead of begin() being read on an empty
    // container.
    _posedAnim = _animations.empty() ? std::string() : _animations.begin()->first;
    ReadAnimations(root, "EditorAnim", _editorAnims);
    // "TalkWindowOffset" holds offsets that nothing uses.
    ReadBehaviour(Child(root, "Behaviour"));
    // Emptied first so that a second load does not keep points that are gone from the file.
    _trainPoints.clear();
    ForEach(Child(root, "Train"), "Point", [this](const Core::XmlNode* node) {
        TrainPoint point;
        point.point = ReadPosition(node);
        point.arrow = Core::GetIntAttr(node, "arrow");
        // Filed by name: of two points with the same name, the later one in the file stays.
        _trainPoints[Core::GetStringAttr(node, "name")] = point;
    });
}

void Tom::LoadObjects(const Core::XmlNode* element)
{
    _handObjects = ReadProjectObjects(element, kSettingsFile, kLogTitle);
}

// Each point list here is cleared and then refilled in file order, so calling this again replaces
// the points instead of appending them a second time.
void Tom::ReadBehaviour(const Core::XmlNode* behaviour)
{
    ReadOutPurchasePoints(Child(behaviour, "OutPurchasePoints"));
    _fallPoints.clear();
    ForEach(Child(behaviour, "FallPoints"), "Point", [this](const Core::XmlNode* node) {
        FallPoint point;
        point.name = Core::GetStringAttr(node, "name");
        point.arrow = Core::GetIntAttr(node, "arrow");
        point.pos1 = ReadPosition(Child(node, "Pos1"));
        point.pos2 = ReadPosition(Child(node, "Pos2"));
        // The third position is optional. When "Pos3" is absent, pos3 keeps the value a new
        // FallPoint starts with.
        if (const Core::XmlNode* pos3 = Child(node, "Pos3"))
            point.pos3 = ReadPosition(pos3);
        _fallPoints.push_back(point);
    });
    _catchChickenPoints.clear();
    ForEach(Child(behaviour, "CatchChickenPoints"), "Point", [this](const Core::XmlNode* node) {
        CatchChickenPoint point;
        point.name = Core::GetStringAttr(node, "name");
        // The two fall point names are stored as plain text. They are not looked up in _fallPoints
        // here, so a name that matches no point passes without a log line.
        point.nameFallPoint = Core::GetStringAttr(node, "nameFallPoint");
        point.nameFallPoint2 = Core::GetStringAttr(node, "nameFallPoint2");
        point.state = Core::GetStringAttr(node, "state");
        point.numRound = Core::GetIntAttr(node, "numRound");
        point.arrowFall = Core::GetIntAttr(node, "arrowFall");
        point.arrowFall2 = Core::GetIntAttr(node, "arrowFall2");
        point.posWalk = ReadPosition(Child(node, "PosWalk"));
        point.posSlink = ReadPosition(Child(node, "PosSlink"));
        point.posChicken = ReadPosition(Child(node, "PosChicken"));
        _catchChickenPoints.push_back(point);
    });
    _talkWithChickenPoints.clear();
    ForEach(Child(behaviour, "TalkWithChickenPoints"), "Point", [this](const Core::XmlNode* node) {
        TalkWithChickenPoint point;
        point.name = Core::GetStringAttr(node, "name");
        point.arrowTom = Core::GetIntAttr(node, "arrowTom");
        point.arrowChicken = Core::GetIntAttr(node, "arrowChicken");
        point.posTom = ReadPosition(Child(node, "PosTom"));
        point.posChicken = ReadPosition(Child(node, "PosChicken"));
        _talkWithChickenPoints.push_back(point);
    });
    // The reader returns the names of repeated phrases, and each one returned gets its own log
    // line. Loading then goes on.
    for (const std::string& name : ReadActiveTalking(Child(behaviour, "ActiveTalking")))
        Core::LogError(kLogTitle, std::string(kSettingsFile) + ": the phrase \"" + name +
                                      "\" of \"ActiveTalking\" comes twice, the first is kept");
    ReadPackTalking(Child(behaviour, "PackTalking"));
    ReadTalking(Child(behaviour, "Talking"));
    // Both are emptied up front because the callback below does not run when the file has no
    // "StateProbability". With several such elements, each overwrites _randomActions, so the last
    // one's result remains.
    _stateProbabilities.clear();
    _randomActions.clear();
    ForEach(behaviour, "StateProbability",
            [this](const Core::XmlNode* node) { _randomActions = ReadStateProbability(node); });
}
