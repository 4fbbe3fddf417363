#pragma once
// The board of one hidden-object level: the level's items and hint items,
// the requests its customers will ask for, the level's textures, the timers
// of the photo hint, the tutorial hints and the quick-find streak, and the
// state of the developer editor. The level widget holds the one board, and
// the customers, the desk and the editors reach it through `theBoard`.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Editors/EditorButton.h"
#include "Editors/EditorDropDown.h"
#include "Editors/EditorObjectList.h"
#include "Editors/EditorQuestionBox.h"
#include "Editors/ItemEditorBoard.h"
#include "Editors/PropertyRow.h"
#include "GUI/KeySpline.h"
#include "ISpy/ClickModerator.h"
#include "ISpy/ComplexityEntry.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyBonusText.h"
#include "ISpy/ISpyItem.h"
#include "ISpy/ItemPair.h"
#include "ISpy/ItemRequest.h"
#include "ISpy/LevelInfo.h"
#include "ISpy/RequestPools.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Core {
class Timer;
}
namespace Render {
class Texture;
}
class DescriptionFile;
class ItemPropertyEditor;

class ISpyField : public ItemEditorBoard
{
public:
    // Builds one item class from its level element, for the board.
    using ItemMaker = std::function<ISpyItemPtr(const Core::XmlNode* element, ISpyField* board)>;

    // Empty, no level loaded; becomes `theBoard`.
    ISpyField();
    // Clears the level first.
    virtual ~ISpyField();
    ISpyField(const ISpyField&) = delete;
    ISpyField& operator=(const ISpyField&) = delete;

    // Empties the board of its level: items, hint lists, requests, effects.
    // The pairs, groups and complexities of the last level stay until the
    // next load refills them.
    void ClearLevel();

    // ---- level loading
    // The game's load of a level: its textures, its level and complexity
    // files, every item, the trimmed hint items and coins, then the choice of
    // requests, the player's history of the level and the customer count.
    // An unreadable level or complexity file is logged and leaves the board
    // empty. The record is kept as currentLevel; its count is rewritten.
    void Init(LevelInfo* level);
    // The file that keeps the level from being built (its level file or
    // its complexity file, unreadable or damaged), logged with the reason;
    // empty when both can be read.
    static std::string UnreadableLevelFile(const LevelInfo& level);
    // The whole level file for the level test mode: every findable item is
    // asked for, nothing is chosen at random or taken off, no history is
    // used; no complexity file is needed.
    void InitForEditor(LevelInfo* level);
    // The choice that ends Init: quotas by game mode, the reserve nearest the
    // complexity window, the groups asked for last time left out, the final
    // order in requests, the history written and the widget told the count.
    void ChooseRequests(RequestPools& pools);
    // The complexity of a request's first item; 0 without an entry.
    float ComplexityOf(const ItemRequest& request) const;

    // ---- level textures
    // The level atlas back to the resource manager, every loose and file
    // picture released; looseTextures emptied.
    void ReleaseLevelTextures();
    // "LoadLevelTextures": the "texture2D" children of the level file's
    // "Resources" into looseTextures (reloaded in place when already there),
    // and levelTextureFolder from the last one's path. During a load the
    // file the load has read serves; otherwise currentLevel's file is read.
    void LoadLevelTextures();
    // The same from the root of a level file already read; none changes
    // nothing.
    void LoadLevelTextures(const Core::XmlNode* levelRoot);

    // The board's part of "ISpySettings.xml" (the document's first element):
    // the click limiter, the desk and, in developer mode, the editor's.
    void LoadSettings(const Core::XmlNode* root);

    // ---- the board editor (developer mode; ISpyFieldEditor*.cpp)
    // The editor's tool buttons and the property rows of each item type from
    // "ISpySettings.xml"; the defaults join every type but "General".
    void LoadEditorSettings();
    // The level selector offers every level id of the list's "LevelMap".
    void FillLevelSelector(const Core::XmlNode* levelListRoot);
    // A double click goes to the selected item's property window.
    void MouseDoubleClick(const IPoint& point);
    // What the items' property windows ask of the board: the property rows
    // of each type (the editor settings read first when they were not), the
    // "move_object" switch, and the message entry.
    const PropertySections& EditorPropertySections() override;
    bool IsMovingObject() const override;
    void AcceptEditorMessage(const Message& message) override;
    // The level's items, groups ([0] "value", [1] "value2") and pairs for the
    // group and localisation editors; FindObject gives an empty pointer for
    // an id no item has.
    std::vector<ISpyItemPtr>& GetObjects() { return objects; }
    std::map<std::string, std::vector<std::string>>& GetGroup(int index) { return itemGroups[index == 0 ? 0 : 1]; }
    std::vector<ItemPair>& GetPairs() { return pairs; }
    ISpyItemPtr FindObject(const std::string& objectId) const;

    // ---- the frame: drawing, update and mouse, called by the level widget
    // The items' steps draw in the board's frame, the screen moved right by
    // fieldOffsetX; the desk's steps (desk, coins, faded places, magnet)
    // set up their own. From back to front: the items in place, the shadows
    // of flying items with the photo flash, the desk, the coins, the flying
    // items with the board's effects and the light.
    void DrawItems();
    void DrawShadowsAndFlash();
    void DrawDesk();
    void DrawCoins();
    void DrawTop();
    void DrawFaded(float alpha);
    void DrawMagnet();
    void DrawEditor();
    void Update(float dt);
    // Points are screen points; the board works with them less fieldOffsetX.
    void MouseMove(const IPoint& point);
    // The click road: the desk first, then the items that take clicks, and
    // a click nobody took counts towards the click limiter. Whether the
    // click was taken.
    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    void MouseWheel(int delta);
    // False without a limiter: a board without one never blocks.
    bool IsMouseBlocked() const;
    void ResetClickLimiter();

    // ---- queries
    // "GetHintPosition" ("NotEmpty" with the screen point "point", or
    // "Empty") and "Is Need" with an objectId ("ItemFound" or
    // "ItemNotFound"); any other query gets an empty answer.
    Message QueryState(const Message& query);
    // The first item of the type still in its place becomes tutorialItem
    // and pointedItem: its position with its picture's size; (-1000, -1000,
    // -1, -1) when there is none.
    IRect FindItemRectByType(const std::string& type);
    float GetDeskProgress() const;
    bool IsMagnetActive() const;
    bool HasRequests() const { return !requests.empty(); }
    // The last request, taken off the list; nothing when none is left.
    std::optional<ItemRequest> TakeRequest();
    void SetRelaxedCustomers(bool relaxed);

    // The board's message entry: the customers', the desk's, the items' and
    // the click limiter's messages, by name; a name it does not know is
    // ignored.
    virtual void AcceptMessage(const Message& message);
    // The level has ended.
    void OnLevelEnd();

    // The picture of a level texture id: the level atlas's or a loose one,
    // else a fresh one from "Textures\ISpy\" or the level's picture folder;
    // an id found nowhere is reported and gets the first loose picture (none
    // when there is none).
    ItemTexturePtr GetItemTexture(const std::string& id);

    // An item of the class its type word (the "type" of the element's
    // "attributes") names; findable tells whether a customer may ask for it.
    // Hint items and coins are filed in their lists and never findable. An
    // empty pointer when the class has no maker.
    ISpyItemPtr CreateItem(const Core::XmlNode* element, bool& findable);

    // The level's money panel, which the customers' desk holds.
    ISpyMoneyCounter& GetMoneyCounter() { return desk.money; }

    // Files the maker of an item class by the class's name ("ISpyShade",
    // "ISpyPurchase", ...); an empty maker removes it. Gives the maker it
    // replaces.
    static ItemMaker SetItemMaker(const std::string& className, ItemMaker maker);

    // ---- state, in declaration order
    // Owned: level textures loaded one by one when the atlas is off.
    std::map<std::string, std::unique_ptr<Render::Texture>> looseTextures;
    std::string atlasGroup;
    // Pictures read from their files for the items of this level; the items
    // share them, and they are released with the level's other textures.
    std::vector<ItemTexturePtr> fileTextures;
    // The board's running time; 0 while no level runs.
    float boardClock = 0.0f;
    float timeSinceFind = 100.0f; // grows only while no photo hint runs
    float photoTimeLeft = -7.0f;
    int findStreak = 0;
    bool highlightSelected = false;
    EditorDropDown levelSelector;
    // Asks before the editor deletes or copies an item.
    EditorQuestionBox editorPanel;
    std::map<std::string, ComplexityEntry> complexityByName;
    bool drawAboveSelected = true;
    bool drawBelowSelected = true;
    int selectedIndex = -1; // editor: index into objects
    // The editor's property windows, one per item in the order of objects
    // once the level load makes them; kept parallel to objects while they are.
    std::vector<std::shared_ptr<ItemPropertyEditor>> itemEditors;
    // Made from the settings; none before they are read.
    std::unique_ptr<ClickModerator> clickModerator;
    bool rectSelecting = false;
    IPoint rectStart;
    // The editor's list of the level's items, bound to objects and the board.
    EditorObjectList editorTools;
    float complexMin = 0.0f;
    float complexMax = 0.0f;
    float photoFlash = 0.0f;
    GUI::KeySpline flashCurve;
    LevelInfo* currentLevel = nullptr; // not owned
    float deskNudgeTimer = 0.0f;
    float tutorialHintTimer = 0.0f;
    ISpyItemPtr pointedItem;
    // [0] the "value" texts, [1] the "value2" texts of each group.
    std::array<std::map<std::string, std::vector<std::string>>, 2> itemGroups;
    std::vector<ItemPair> pairs;
    // The level file's further names by objectId, as read: the items show
    // them, and the editor's save writes them back where they came from.
    std::map<std::string, std::vector<std::string>> multinames;
    int relaxedCustomers = 0;
    float photoDuration = 7.0f;
    // The bonus texts rising over the board; they live until the level is
    // cleared.
    std::vector<std::unique_ptr<ISpyBonusText>> bonusPopups;
    float streakWindow = 1.5f;
    CustomerDesk desk;
    // Every item of the level in level-file order; index 0 is drawn on top.
    std::vector<ISpyItemPtr> objects;
    // Hint items and coins still on the board; each is in objects too.
    std::vector<ISpyItemPtr> showHintItems;
    std::vector<ISpyItemPtr> termoHintItems;
    std::vector<ISpyItemPtr> photoHintItems;
    std::vector<ISpyItemPtr> coinItems;
    ISpyItemPtr lightItem; // not in objects
    ISpyItemPtr tutorialItem;
    // A customer always takes the last one.
    std::vector<ItemRequest> requests;
    int requestsIssued = 0;
    EffectsContainer effects;

private:
    // The level file a load has read, while it asks for "LoadLevelTextures".
    const DescriptionFile* fileBeingLoaded = nullptr;
    // What both loads do first: the click limiter reset, the texts'
    // language chosen, the timer started, the flash curve set, the last
    // level cleared and the record taken, the desk reset; then the level
    // file read, the one time a load reads it, and the level's textures
    // made available. None without a level; the file has no root when it
    // cannot be read (not logged here).
    std::unique_ptr<DescriptionFile> beginLoad(LevelInfo* level, Core::Timer& timer);
    // What both loads do last, on the level file's root: the further names
    // of "multinames" added to the items, the "light", the parents bound.
    void endLoad(const Core::XmlNode* root);
    // The items of the level file's "objects" and what Init gathers for the
    // choice on the way.
    void makeItems(const Core::XmlNode* objects, const std::map<std::string, const Core::XmlNode*>& hitPoints,
                   std::vector<ItemPair>& workingPairs, const std::vector<std::string>& rememberedSingles,
                   const std::map<std::string, std::vector<std::string>>& groupTexts,
                   std::vector<ISpyItemPtr>& setAside, RequestPools& pools);
    // Hint items and coins beyond what the tuning allows leave the board.
    void trimHintItems(int tutorialStep);
    // Each item whose parent id names an item of the level is bound to it.
    void bindParents();
    // The message to every item of objects, in their order.
    void toEveryItem(const Message& message);
    // The named effect of the board's, started at the message's "effPos".
    void playEffect(const Message& message, const std::string& name);

    // ---- the board editor
    // The editor's part of the handler, run first while the editor is on.
    void acceptEditorMessage(const Message& message);
    // F2 and the keys that move the selection.
    void acceptEditorKey(int key);
    void runEditorCommand(const Message& message);
    // The group names offered in the pick list "Combobox1" (data "group"),
    // and every group's texts handed to the group editor "EditGroup".
    void offerGroupList(const std::string& listName);
    void fillGroupEditor();
    // The selected item built again from its element ("ApplyChange"), or a
    // copy of it put in front of it ("InsertObject").
    void rebuildSelected();
    void copySelected();
    void deleteSelected();
    // An item from the element the item holds now; none when the copy of the
    // element cannot be read or its class has no maker.
    ISpyItemPtr remake(ISpyItem& item);
    // The item leaves the hint and coin lists it is filed in.
    void unfileHintItem(const ISpyItemPtr& item);
    // The item pointed at by selectedIndex; none outside the list.
    ISpyItemPtr selectedItem() const;
    // A property window of this board showing the item.
    std::shared_ptr<ItemPropertyEditor> makeItemEditor(const ISpyItemPtr& item);
    // The selected item's property window; none outside the list or while
    // the windows are not kept beside the items.
    std::shared_ptr<ItemPropertyEditor> selectedEditor() const;
    // The selected item's property window shows its item afresh.
    void reloadSelectedEditor();
    // The level file rewritten with the items as they are now, then the
    // groups and pairs; both into the level file (its copy in the user folder
    // when the data folder cannot be written). False when nothing is saved.
    bool saveLevel();
    bool saveGroups();
    // The editor's side of the frame while it is on.
    void drawEditedItems();
    bool editorMouseDown(const IPoint& point);
    void editorMouseUp(const IPoint& point);
    void editorMouseMove(const IPoint& point);
    void updateEditor(float dt);
};

// Sends a message to the level widget ("ISpyField" of the layer "ISpyField"),
// when there is one.
void SendToLevelWidget(const Message& message);

// The maker of an item class whose constructor takes the level element and
// the board, as every item class of the factory's does.
template <class T>
ISpyItemPtr MakeItem(const Core::XmlNode* element, ISpyField* board)
{
    return ISpyItemPtr(new T(element, board));
}

// The live board; null before the first and after the last.
extern ISpyField* theBoard;
// 1 when the texts are English (the language name "English" or empty):
// which text list of the items and which entry of itemGroups count.
extern int englishTexts;
// The folder of the last loose level texture, up to its last backslash.
extern std::string levelTextureFolder;
// The screen x of the board's origin: the board draws inside a translation
// by it, and a screen point less (fieldOffsetX, 0) is a board point.
extern float fieldOffsetX;
int GetFieldOffsetX();

// ---- the board editor's program-wide switches and settings
// The selected item's property window is shown and takes the input.
extern bool showGeneralWindow;
// The selected item's property window moves the item with mouse and keys.
extern bool moveObjectMode;
// The overlay marks the selected item's position.
extern bool effectCenterMode;
// From the "Editor" section of "ISpySettings.xml", in file order.
extern std::vector<EditorButton> editorButtons;
// The property rows a property window shows for each item type.
extern std::map<std::string, std::vector<PropertyRow>> propertyTypes;
