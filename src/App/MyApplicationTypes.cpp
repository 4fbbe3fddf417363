// The game's one table of widget and controller kinds: every type word a
// layer file or a script may name, in the order of registration. The game
// registers before the engine, and a word keeps its first creator, so
// where both know a word ("Slider", "SolidRect", "MoviePlayerWidget") the
// game's class is the one made.
#include "App/MyApplication.h"

#include "App/GameTypeCreators.h"
#include "Core/ControllerFactory.h"
#include "Core/WidgetFactory.h"
#include "Extras/AdvertWidget.h"
#include "Extras/BonusLevels.h"
#include "Extras/ConceptArt.h"
#include "Extras/ExtrasSound.h"
#include "Extras/ExtrasWidget.h"
#include "Extras/MoreVelmoraGamesWidget.h"
#include "Extras/Wallpapers.h"
#include "Garden/Garden.h"
#include "Garden/GardenFade.h"
#include "Hall/Hall.h"
#include "Interface/CaptionDialog.h"
#include "Interface/CaptionDialogNew.h"
#include "Interface/CheckBox.h"
#include "Interface/CheckList.h"
#include "Interface/ChickenPanel.h"
#include "Interface/CrossFade.h"
#include "Interface/DialogWindow.h"
#include "Interface/EggButton.h"
#include "Interface/EndMoviePlayerWidget.h"
#include "Interface/FadeBlock.h"
#include "Interface/Fader.h"
#include "Interface/Flyer.h"
#include "Interface/HelpWindow.h"
#include "Interface/ListBox.h"
#include "Interface/ISpyCrossFade.h"
#include "Interface/MultCrossFade.h"
#include "Interface/MyGuiButton.h"
#include "Interface/RandomTexture.h"
#include "Interface/SolidRect.h"
#include "Interface/VevezCrossFade.h"
#include "ISpy/ISpyLoadScreen.h"
#include "Editors/Combobox.h"
#include "Editors/ComboboxEditable.h"
#include "Editors/GroupEditorWidget.h"
#include "Editors/LocalEditorWidget.h"
#include "ISpy/ISpyWidget.h"
#include "Screens/Credits.h"
#include "Screens/LoadScreenWidget.h"
#include "Screens/LoadScreenAlbumWidget.h"
#include "Screens/MyFader.h"
#include "Screens/SmoothTextureIconWidget.h"
#include "Shop/Shop.h"
#include "Menus/LogoPanelWidget.h"
#include "Menus/MenuInGamePanel.h"
#include "Menus/MoviePlayerWidget.h"
#include "Menus/OldButton.h"
#include "Menus/PlayersButtons.h"
#include "Menus/Slider.h"
#include "Menus/SplashesWidget.h"
#include "Menus/TestLayer.h"
#include "Results/BoneTestWidget.h"
#include "Results/ISpyStatistic.h"
#include "Results/StatChickenPanel.h"
#include "Menus/TrainWindow.h"

namespace {

template <class T>
void registerController(const char* word)
{
    Core::controllerFactory.Register(word, &CreateGameController<T>);
}

template <class T>
void registerWidget(const char* word)
{
    WidgetFactory::Register(word, &CreateGameWidget<T>);
}

} // namespace

void MyApplication::RegisterTypes()
{
    // ---- controllers
    registerController<Fader>("Fader");
    registerController<Flyer>("Flyer");
    registerController<CrossFade>("CrossFade");
    registerController<MultCrossFade>("MultCrossFade");
    registerController<FadeBlock>("FadeBlock");
    registerController<ISpyCrossFade>("ISpyCrossFade");
    registerController<VevezCrossFade>("VevezCrossFade");

    // ---- widgets
    registerWidget<SolidRect>("SolidRect");
    registerWidget<CheckBox>("CheckBoxTarvesh");
    registerWidget<ListBox>("ListBoxTarvesh");
    registerWidget<Slider>("Slider");
    registerWidget<SplashesWidget>("SplashesWidget");
    registerWidget<LoadScreenWidget>("LoadScreenWidget");
    registerWidget<LoadScreenAlbumWidget>("LoadScreenAlbumWidget");
    registerWidget<Garden>("Garden");
    registerWidget<Hall>("Hall");
    registerWidget<Shop>("Shop");
    registerWidget<TrainWindow>("TrainWindow");
    registerWidget<DialogWindow>("DialogWindow");
    registerWidget<Credits>("Credits");
    registerWidget<GardenFade>("GardenFade");
    registerWidget<HelpWindow>("HelpWindow");
    registerWidget<ISpyWidget>("ISpyWidget");
    registerWidget<ISpyStatistic>("ISpyStatistic");
    // The developer screen of the customers' figures and the level-complete
    // splash, which no screen of the game shows.
    registerWidget<BoneTestWidget>("BoneTestWidget");
    // The pick list, the list editor and the group editor, each on a layer
    // of its own over the level board.
    registerWidget<GroupEditorWidget>("GroupEditorWidget");
    registerWidget<Combobox>("Combobox");
    registerWidget<ComboboxEditable>("ComboboxEditable");
    // The localisation editor of the board's level (the layer "Localization").
    registerWidget<LocalEditorWidget>("LocalEditorWidget");
    registerWidget<CaptionDialog>("CaptionDialog");
    registerWidget<ChickenPanel>("ChickenPanel");
    registerWidget<StatChickenPanel>("StatChickenPanel");
    registerWidget<MenuInGamePanel>("MenuInGamePanel");
    registerWidget<PlayersButtons>("PlayersButtons");
    registerWidget<RandomTexture>("RandomTexture");
    registerWidget<EggButton>("EggButton");
    registerWidget<TestLayer>("TestLayer");
    registerWidget<OldButton>("OldOldButton");
    // The holder of the logo panel, for a screen that shows one.
    registerWidget<LogoPanelWidget>("LogoPanelWidget");
    // The load screen's second word, with the creator of "LoadScreenWidget":
    registerWidget<LoadScreenWidget>("LoadScreen");
    registerWidget<MoviePlayerWidget>("MoviePlayerWidget");
    registerWidget<EndMoviePlayerWidget>("EndMoviePlayerWidget");
    registerWidget<MyFader>("MyFader");
    registerWidget<MoreVelmoraGamesWidget>("MoreVelmoraGamesWidget");
    registerWidget<ExtrasWidget>("ExtrasWidget");
    registerWidget<ExtrasSound>("ExtrasSound");
    registerWidget<Wallpapers>("Wallpapers");
    registerWidget<ConceptArt>("ConceptArt");
    registerWidget<BonusLevels>("BonusLevels");
    registerWidget<ISpyLoadScreen>("ISpyLoadScreen");
    registerWidget<AdvertWidget>("AdvertWidget");
    registerWidget<CaptionDialogNew>("CaptionDialogNew");
    registerWidget<SmoothTextureIconWidget>("SmoothTextureIconWidget");
    registerWidget<MyGuiButton>("MyButton");
    registerWidget<CheckList>("CheckList");

    // The engine's words come last, so the game's above stand.
    Core::Application::RegisterWidgetCreators();
}
