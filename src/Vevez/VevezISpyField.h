#pragma once
// The items of a vevez level inside a scene: the garden and the hall each
// own one and hand it their drawing, update, mouse and messages while the
// vevez game runs in them. It loads a level of "VevezISpy_Settings.xml",
// tells the controller the level's texts and count, watches the level's
// goal, answers the hint query and, in developer mode, edits the level and
// saves it back into the level file.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Vevez/VevezMoleSettings.h"
#include "Vevez/VevezNameText.h"

class GardenObject;
class TiXmlElement;
class TText;
class VevezISpyItem;
class VevezISpyMagazine;
class VevezISpyTin;
class VevezISpyNail;
class VevezISpySpot;
class VevezISpyHole;
class VevezISpyLeafs;
class VevezISpyTex;
class VevezISpyBox;

class VevezISpyField
{
public:
    // The size curve of the items' flight is read here.
    VevezISpyField();
    ~VevezISpyField();
    VevezISpyField(const VevezISpyField&) = delete;
    VevezISpyField& operator=(const VevezISpyField&) = delete;

    // An empty name takes the level after the one loaded last (the first
    // after the last level, or after a name the file does not hold).
    void LoadLevel(const std::string& name);

    void Update(float dt);
    // Every item, then every texture item.
    void CollectDrawItems(std::vector<GardenObject*>& list) const;
    void DrawEditedItem();
    bool MouseDown(const IPoint& point);
    void MouseMove(const IPoint& point);
    void MouseUp(const IPoint& point);
    void MouseWheel(int steps);
    void AcceptMessage(const Message& message);
    Message Query(const Message& query);
    void SaveProgress() {}
    // F9: the level as edited, into the level file (its copy in the user
    // folder when the data folder cannot be written); false when nothing
    // was saved (logged).
    bool SaveLevel();

    // The level file, read and written back by the editor.
    std::string settingsFile = "VevezISpy_Settings.xml";

    int editIndex = -1;
    std::string levelName;
    std::vector<std::shared_ptr<VevezISpyItem>> items;
    std::vector<std::shared_ptr<VevezISpyMagazine>> magazines;
    std::vector<std::shared_ptr<VevezISpyTin>> tins;
    std::vector<std::shared_ptr<VevezISpyNail>> nails;
    std::vector<std::shared_ptr<VevezISpySpot>> spots;
    std::vector<std::shared_ptr<VevezISpyHole>> holes;
    std::vector<std::shared_ptr<VevezISpyLeafs>> leafs;
    std::vector<std::shared_ptr<VevezISpyTex>> textures;
    std::shared_ptr<VevezISpyBox> box;
    // Every item in load order, the editor's new ones at the end: what the
    // save writes back, found or not.
    std::vector<std::shared_ptr<VevezISpyItem>> loaded;
    std::vector<VevezNameText> names;
    std::vector<VevezNameText> names2;
    VevezMoleSettings moleSettings;
    bool finished = false;

private:
    void clear();
    void readSizeCurve();
    const Core::XmlNode* chooseLevel(const Core::XmlNode* root, const std::string& name);
    void readItem(const Core::XmlNode* element);
    void readMoles(const Core::XmlNode* level);
    int countItems() const;
    void tellController(const Core::XmlNode* level, int count);
    // The text of a list's entry, or the controller's end text (logged once
    // per level) when the data gave too few.
    TText* nameAt(const std::vector<VevezNameText>& list, int position);
    void ruleOfLevel(bool& textPending);
    void reportEmpty(bool& textPending);
    void developerKey(int key, bool& passOn);
    void findRandomItem(bool& passOn);
    // The level's children as the editor has them; each item written with
    // its place among the level's items.
    std::vector<std::pair<VevezISpyItem*, int>> writeLevel(TiXmlElement* level) const;

    bool badTextLogged = false;
};
