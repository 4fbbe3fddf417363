#pragma once
// What the extras pages share around their own content: the background,
// the four border panels with the page's overlay, the swaying foliage of
// the settings' "Fon", and the back and folder buttons, which only report
// their presses to the layer's script. Each page owns one and calls it
// where its drawing, update and mouse handling place the frame.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ScreenFrame.h"
#include "Screens/LeafLayer.h"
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
