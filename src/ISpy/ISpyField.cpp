// The board's construction, its settings and the clearing of a level.
#include "ISpy/ISpyField.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "Render/Texture.h"

ISpyField* theBoard = nullptr;
int englishTexts = 1;
std::string levelTextureFolder;
float fieldOffsetX = 204.0f;

int GetFieldOffsetX() { return int(fieldOffsetX); }

ISpyField::ISpyField()
{
    // The editor's tool list is bound to objects and to the board here once
    // the developer editors exist.
    theBoard = this;
}

ISpyField::~ISpyField()
{
    ClearLevel();
    // Nothing may reach the board through the pointer once it is gone.
    if (theBoard == this)
        theBoard = nullptr;
}

void ISpyField::ClearLevel()
{
    bonusPopups.clear();
    photoFlash = 0.0f;
    // In developer mode the items' property windows are deleted here, once
    // the developer editors exist.
    requests.clear();
    effects.MarkAllFinished();
    objects.clear();
    showHintItems.clear();
    photoHintItems.clear();
    termoHintItems.clear();
    coinItems.clear();
    ReleaseLevelTextures();
}

void ISpyField::LoadSettings(const Core::XmlNode* root)
{
    ClearLevel();
    clickModerator = std::make_unique<ClickModerator>(root);
    desk.Load(root ? root->first_node("Desk") : nullptr, this);
    // From the root, once their classes exist: in developer mode the
    // editor's buttons and property rows (LoadEditorSettings), otherwise the
    // editor's buttons are emptied.
}

void SendToLevelWidget(const Message& message)
{
    if (Layer* layer = Core::guiManager.getLayer("ISpyField"))
        if (GUI::Widget* widget = layer->getWidget("ISpyField"))
            widget->AcceptMessage(message);
}
