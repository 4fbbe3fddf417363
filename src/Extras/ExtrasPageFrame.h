#pragma once
// What the extras pages share around their own content: the background,
// the four border panels with the page's overlay, the swaying foliage of
// the settings' "Fon", and the back and folder buttons, which only report
// their presses to the layer's script. Each page owns one and calls it
// where its drawing, update and mouse handling place the frame.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ScreenFrame.h"
#include "Screens/LeafLayer.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class ExtrasPageFrame
{
public:
    // The overlay's texture id ("#BonusLevelPanel", "#BackConceptPanel",
    // "#BottomIntPanel").
    explicit ExtrasPageFrame(std::string overlayId);

    // The buttons the page has: "BonusBack" at (93, 38), and with
    // withFolder also "OpenFolder" at (924, 42).
    void MakeButtons(bool withFolder);
    // The panels, then the overlay.
    void FetchPanels();
    // "#CreditsBackground", then the panels and the overlay.
    void FetchWithBackground();

    // The settings root's "Fon" > "Leave" elements, in place of those held.
    void LoadLeaves(const Core::XmlNode* root);

    void DrawBackground() const;
    // Those that lie under the others, then those over them.
    void DrawLeaves();
    // The panels, then the overlay; the page draws the wide-screen bars
    // after them.
    void DrawPanels() const;
    // Back button first.
    void DrawButtons();
    // All a page draws over its own content, in this order: the foliage,
    // the panels, the wide-screen bars, the buttons.
    void DrawOverPage();

    void UpdateButtons(float dt);
    void UpdateLeaves(float dt);
    // The cursor takes its active look over either button.
    void MouseMoveButtons(IPoint mouse);
    // Whether a button took the press.
    bool MouseDownButtons(IPoint mouse);
    void MouseUpButtons(IPoint mouse);

    std::string overlayId;
    Render::Texture* background = nullptr; // the resource manager's, as the others
    ScreenFrame panels;
    Render::Texture* overlay = nullptr;
    std::vector<LeafLayer> leaves;
    std::unique_ptr<HandButtonWithBlick> backButton;
    std::unique_ptr<HandButtonWithBlick> folderButton;
};

// The picture at that point at image size; nothing without one.
void DrawPageTexture(Render::Texture* texture, IPoint at);

// The settings root's required "WoodPanel": the texture of its "texId" and
// its "x", "y" (a missing element or attribute is logged under logTitle).
void LoadWoodPanel(const Core::XmlNode* root, const char* logTitle, Render::Texture*& texture, FPoint& position);

// The layer's messages that the paged extras pages take alike:
// "FirstStartLayer" fetches the frame and loads the settings, the arrow
// presses step back and on. True when the message was one of them.
template <class Page>
bool AcceptPagingMessage(Page& page, const Message& message)
{
    if (message.is("FirstStartLayer")) {
        page.frame.FetchWithBackground();
        page.LoadSettings();
    } else if (message.is("Left_Arrow_Press")) {
        page.ShowPrevious();
    } else if (message.is("Right_Arrow_Press")) {
        page.ShowNext();
    } else {
        return false;
    }
    return true;
}
