// The board's construction, its settings and the clearing of a level.
#include "ISpy/ISpyField.h"

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "Render/Texture.h"

ISpyField* theBoard = nullptr;
int englishTexts = 1;
std::string levelTextureFolder;
float fieldOffsetX = 204.0f;

// The fraction is dropped, so callers get whole pixels.
int GetFieldOffsetX() { return int(fieldOffsetX); }

bool showGeneralWindow = true;
bool moveObjectMode = false;
bool effectCenterMode = false;
std::vector<EditorButton> editorButtons;
std::map<std::string, std::vector<PropertyRow>> propertyTypes;

ISpyField::ISpyField() : levelSelector("Select level", IRect(130, 570, 60, 30), 150)
{
    editorTools.Init(&objects, this);
    // The board built last is the one others reach.
    theBoard = this;
}

ISpyField::~ISpyField()
{
    // The level is cleared while theBoard still points here, so code run by the clearing can still
    // find the board.
    ClearLevel();
    // Nothing may reach the board through the pointer once it is gone.
    if (theBoard == this)
        theBoard = nullptr;
}

void ISpyField::ClearLevel()
{
    bonusPopups.clear();
    photoFlash = 0.0f;
    // The property windows run parallel to objects, so both lists are emptied together.
    itemEditors.clear();
    requests.clear();
    effects.MarkAllFinished();
    objects.clear();
    showHintItems.clear();
    photoHintItems.clear();
    termoHintItems.clear();
    coinItems.clear();
    // Comes last, after the board's lists have let go of the items that share these pictures.
    ReleaseLevelTextures();
}

void ISpyField::LoadSettings(const Core::XmlNode* root)
{
    // Reading the settings drops a loaded level, so they belong before a level load.
    ClearLevel();
    clickModerator = std::make_unique<ClickModerator>(root);
    desk.Load(root ? root->first_node("Desk") : nullptr, this);
    if (gameInfo && gameInfo->getBool("DevMode"))
        LoadEditorSettings();
    else
        editorButtons.clear();
}

// Without the layer or the widget the message is silently dropped.
void SendToLevelWidget(const Message& message)
{
    if (Layer* layer = Core::guiManager.getLayer("ISpyField"))
        if (GUI::Widget* widget = layer->getWidget("ISpyField"))
            widget->AcceptMessage(message);
}
