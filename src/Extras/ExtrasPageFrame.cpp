/*
 * Holds the scenery and buttons around an extras page and passes drawing, time and mouse on to
 * them. Textures are fetched by the Fetch methods, leaves by LoadLeaves and buttons by
 * MakeButtons; until then the draw and mouse methods skip whatever is null or empty. The frame
 * acts on no press itself: it only tells the page whether a button took it.
 */
#include "Extras/ExtrasPageFrame.h"

#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"

namespace {

const IPoint kBackCentre(93, 38);
const IPoint kFolderCentre(924, 42);

std::unique_ptr<HandButtonWithBlick> makeButton(const std::string& name, const std::string& prefix, IPoint centre)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // The prefix "Back" asks for "Back_Normal", "Back_Active" and "Back_Pressed".
    return std::make_unique<HandButtonWithBlick>(name, nullptr, centre, resources.GetTexture(prefix + "_Normal"),
                                                 resources.GetTexture(prefix + "_Active"),
                                                 resources.GetTexture(prefix + "_Pressed"));
}

} // namespace

void DrawPageTexture(Render::Texture* texture, IPoint at)
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(at);
}

void LoadWoodPanel(const Core::XmlNode* root, const char* logTitle, Render::Texture*& texture, FPoint& position)
{
    // root is used unchecked here, unlike in LoadLeaves, so the caller must have a loaded
    // document.
    RequiredAttributes wood(root->first_node("WoodPanel"), logTitle, "\"WoodPanel\"");
    texture = Core::ResourceManagerImpl::Instance().GetTexture(wood.String("texId"));
    position = FPoint(wood.Float("x"), wood.Float("y"));
}

ExtrasPageFrame::ExtrasPageFrame(std::string overlayId_) : overlayId(std::move(overlayId_)) {}

void ExtrasPageFrame::MakeButtons(bool withFolder)
{
    backButton = makeButton("BonusBack", "Back", kBackCentre);
    // Without a folder the pointer stays null, which is why each loop over the two buttons tests
    // it.
    if (withFolder)
        folderButton = makeButton("OpenFolder", "OpenF", kFolderCentre);
}

void ExtrasPageFrame::FetchPanels()
{
    panels.Load();
    overlay = Core::ResourceManagerImpl::Instance().GetTexture(overlayId);
}

void ExtrasPageFrame::FetchWithBackground()
{
    background = Core::ResourceManagerImpl::Instance().GetTexture("#CreditsBackground");
    FetchPanels();
}

void ExtrasPageFrame::LoadLeaves(const Core::XmlNode* root)
{
    // Cleared before the checks, so a null root or settings without "Fon" leave no old foliage
    // behind.
    leaves.clear();
    const Core::XmlNode* fon = root ? root->first_node("Fon") : nullptr;
    if (!fon)
        return;
    for (const Core::XmlNode* e = fon->first_node("Leave"); e; e = e->next_sibling("Leave"))
        leaves.emplace_back(e);
}

void ExtrasPageFrame::DrawBackground() const { DrawPageTexture(background, IPoint(0, 0)); }

void ExtrasPageFrame::DrawLeaves()
{
    // Two passes over one list put the upper leaves on top wherever they stand in it; within a
    // pass the settings' order holds.
    for (bool up : {false, true})
        for (LeafLayer& leaf : leaves)
            if (leaf.up == up)
                leaf.Draw();
}

void ExtrasPageFrame::DrawPanels() const
{
    panels.Draw();
    DrawPageTexture(overlay, IPoint(0, 0));
}

void ExtrasPageFrame::DrawButtons()
{
    for (HandButtonWithBlick* button : {backButton.get(), folderButton.get()})
        if (button)
            button->Layout(IPoint(0, 0), 1.0f);
}

void ExtrasPageFrame::DrawOverPage()
{
    DrawLeaves();
    DrawPanels();
    // The bars come after the foliage and panels to cover what reaches into them, and before the
    // buttons so that these stay visible.
    DrawWideScreenBars();
    DrawButtons();
}

void ExtrasPageFrame::UpdateButtons(float dt)
{
    for (HandButtonWithBlick* button : {backButton.get(), folderButton.get()})
        if (button)
            button->Update(dt);
}

void ExtrasPageFrame::UpdateLeaves(float dt)
{
    for (LeafLayer& leaf : leaves)
        leaf.Update(dt);
}

void ExtrasPageFrame::MouseMoveButtons(IPoint mouse)
{
    bool over = false;
    for (HandButtonWithBlick* button : {backButton.get(), folderButton.get()}) {
        if (!button)
            continue;
        // Both buttons get the move even when the first is already under the mouse, so the other
        // can drop its hover.
        button->MouseMove(mouse, nullptr);
        over = over || button->IsMouseOver();
    }
    if (over)
        GUI::SetCursorActive();
}

bool ExtrasPageFrame::MouseDownButtons(IPoint mouse)
{
    // The first button to take the press ends the loop, so one press never goes to both.
    for (HandButtonWithBlick* button : {backButton.get(), folderButton.get()})
        if (button && button->MouseDown(mouse))
            return true;
    return false;
}

void ExtrasPageFrame::MouseUpButtons(IPoint mouse)
{
    // The release goes to both buttons, whichever took the press.
    for (HandButtonWithBlick* button : {backButton.get(), folderButton.get()})
        if (button)
            button->MouseUp(mouse);
}
