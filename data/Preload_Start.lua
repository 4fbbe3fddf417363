-- Runs on a thread of its own while the splashes show: everything the
-- game's screens need is read here, before the logic scripts and the start
-- script run.
LoadResource("Resources.xml")
LoadResource("MenuResources.xml")
LoadResource("ShopResources.xml")
-- The letters and the newspapers that come to the farm screen.
LoadResource("LetterResources.xml")
LoadResource("ISpyInterfaceResources.xml")
-- The board's reward items and its money panel.
LoadResource("ISpyHintResources.xml")
-- The pictures of the level intro.
LoadResource("ISpyLoadScreenResources.xml")
LoadText("text/Menus.xml")
-- The tutorials of the farm screen and the levels: their own pictures,
-- the skip panel and the dialogs' buttons, and their texts.
LoadResource("TutorialResources.xml")
-- The speakers' talking faces, read as the dialog and hint layers load.
LoadResource("PortraitResources.xml")
-- The people's animations and sounds, read before the hall and the garden
-- make their people; and what the people say.
LoadResource("PeopleResources.xml")
LoadResource("LindaResources.xml")
LoadResource("TomResources.xml")
LoadResource("DogResources.xml")
LoadResource("FarmAnimalResources.xml")
LoadText("text/People.xml")
LoadText("text/Tutorial.xml")
LoadText("text/Shop.xml")
-- The vevez game that the shop holds: its panel, the jar's own parts, its
-- samples, effects and texts.
LoadResource("VevezResources.xml")
LoadText("text/Vevez.xml")
LoadEffects("effects/Vevez.xml")
LoadEffects("effects/Demo.xml")
LoadEffects("effects/RoundButton.xml")
LoadEffects("effects/ISpy.xml")
LoadEffects("effects/Fittings.xml")
LoadEffects("effects/People.xml")
-- The pantry level's atlas (uploaded only when a level asks for it).
LoadResource("ISpyResources.xml")
-- The demos page's decorations; their chickens are made with the page.
LoadResource("MenuDecorResources.xml")
GUI:LoadLayers("layers\\MainMenu.xml")
GUI:LoadLayers("layers\\EndMovie.xml")
GUI:LoadLayers("layers\\WidgetKinds.xml")
GUI:LoadLayers("layers\\Video.xml")
GUI:LoadLayers("layers\\Mult.xml")
GUI:LoadLayers("layers\\Kit.xml")
-- The options take the kit's boxes to tick.
GUI:LoadLayers("layers\\Options.xml")
GUI:LoadLayers("layers\\Dialog.xml")
GUI:LoadLayers("Tutorial_GUI.xml")
GUI:LoadLayers("layers\\Screensaver.xml")
GUI:LoadLayers("layers\\Transitions.xml")
GUI:LoadLayers("layers\\PlayerSelect.xml")
GUI:LoadLayers("layers\\Garden.xml")
GUI:LoadLayers("layers\\Shop.xml")
-- The hall makes its people here and tells them its first messages at
-- once, which reach the script handlers named after them: their scripts are
-- read first (the logic scripts read them again after the preload).
Include("Radur.lua")
Include("Tom.lua")
Include("Linda.lua")
GUI:LoadLayers("layers\\Hall.xml")
GUI:LoadLayers("layers\\ISpyStatistic.xml")
GUI:LoadLayers("layers\\Credits.xml")
GUI:LoadLayers("layers\\Extras.xml")
GUI:LoadLayers("layers\\ExtrasPages.xml")
GUI:LoadLayers("MoviePlayer_GUI.xml")
GUI:LoadLayers("layers\\ISpyField.xml")
GUI:LoadLayers("layers\\InGameMenu.xml")
-- The main menu for a shop that cannot open.
GUI:LoadLayers("layers\\PlainMenu.xml")
GUI:LoadLayers("layers\\ISpyLoadScreen.xml")
-- The page of the maker's other games, and the advertising banner the
-- hall shows over the barn.
GUI:LoadLayers("layers\\MoreGames.xml")
GUI:LoadLayers("layers\\Advert.xml")
-- The editors' buttons, for the board editor and the layers over it.
LoadResource("EditorResources.xml")
-- The group editor and the two drop-down lists over the level board.
GUI:LoadLayers("layers\\EditGroup.xml")
-- The localisation editor over a level's board (the board editor's F7).
GUI:LoadLayers("layers\\Localization.xml")
-- The customers' skeletal figures and the level-complete splash, a
-- developer layer (key J).
GUI:LoadLayers("layers\\BoneTestWidget.xml")
-- The developer's test layer (key U).
GUI:LoadLayers("layers\\TestLayer.xml")
-- The layer the load screen puts over every screen in developer mode.
GUI:LoadLayers("layers\\Debug.xml")
