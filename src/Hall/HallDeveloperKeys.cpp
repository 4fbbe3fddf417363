// The hall's developer keys ("KeyPress" in developer mode): reloading its
// sounds, effects, objects, purchases and tutorial layers, switching the
// object editor, and the scripts' shortcuts through the game.
#include "Hall/Hall.h"

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Scene/DescriptionFile.h"
#include "SceneGraph/EffectLibrary.h"

namespace {

const char* const kLogTitle = "Hall";
const char* const kSoundsFile = "HallSounds.txt";
const char* const kEffectGroup = "Common";

constexpr int kKeyReloadSounds = 'g';
constexpr int kKeyEditor = 'e';
constexpr int kKeyReloadAll = 'u';
constexpr int kKeyReloadHallEffects = 'y';
constexpr int kKeyFinishLevel = 'n';
constexpr int kKeyNextTrack = 'm';
constexpr int kKeyToGarden = 'x';
constexpr int kKeyReloadTutorial = 'i';

void ReloadEffects()
{
    EffectLibrary& library = EffectLibrary::Instance();
    library.reloadBinary("effects\\VevezEffects.pbi", kEffectGroup);
    library.reloadBinary("effects\\LP_Effects.pbi", kEffectGroup);
    for (int n = 1; n <= 5; ++n)
        library.LoadEffects("effects\\Build" + Core::IntToString(n) + "Effects.pbi", kEffectGroup);
    library.reloadBinary("effects\\HallEffects.pbi", kEffectGroup);
}

} // namespace

void Hall::AcceptDeveloperKey(const Message& message)
{
    if (_mode == kVevezMode) {
        _vevezField.AcceptMessage(message);
        return;
    }
    if (gameInfo && gameInfo->IsScreenSaver())
        EndScreenSaver();
    ScriptCall("PlayGardenTrackOnKey", message.getData());

    const int key = Core::StrToInt(message.getData());
    switch (key) {
    case kKeyReloadSounds:
        _sounds.StopAll();
        _sounds.Load(kSoundsFile);
        ApplyProgress();
        break;
    case kKeyEditor:
        if (_editorMode != 0) {
            _editorMode = 0;
            _editorSelection.clear();
        } else {
            _editorMode = Core::IsShiftDown() ? 1 : 2;
        }
        break;
    case kKeyReloadAll:
        ReloadEffects();
        SaveProgress();
        ReloadPurchaseFile();
        break;
    case kKeyReloadHallEffects:
        EffectLibrary::Instance().LoadEffects("effects\\HallEffects.xml", kEffectGroup);
        break;
    case kKeyFinishLevel:
        ScriptCall("HotFinishLevel");
        break;
    case kKeyNextTrack:
        ScriptCall("StartNextGardenTrack");
        break;
    case kKeyToGarden:
        ScriptCall("GoToGardenRightNow");
        break;
    case kKeyReloadTutorial:
        Core::guiManager.reloadLayers("Tutorial_GUI.xml");
        break;
    default:
        // 'k' and every other key: nothing of the hall's own.
        break;
    }
    if (_editorMode != 0)
        DeveloperKey(key);
}

void Hall::ReloadPurchaseFile()
{
    const DescriptionFile document(_purchaseFile, kLogTitle);
    if (!document.root())
        return;
    ReloadObjects(document.section("Objects"));
    LoadPurchases(document.section("Purchases"));
    // The positions' point sets would be emptied here; the hall keeps none
    // of its own (its positions are read again below).
    LinkPeople();
    ApplyProgress();
    LoadPositions();
    RefreshEnabledObjects();
}
