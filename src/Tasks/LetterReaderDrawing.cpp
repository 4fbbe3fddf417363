// The letter reader's drawing: the icon in the post, the animation through
// its camera, the open letter's live buttons, and the page drawn into the
// canvas that rides on the animation.
#include "Tasks/LetterReader.h"

#include <sstream>

#include "App/GameInfo.h"
#include "App/RenderCanvas.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

// BeginDraw gets this colour in redrawPage, so the parts of the canvas that the page leaves
// undrawn stay see-through.
const char* const kTransparent = "#00000000";
constexpr int kLeftAligned = 0;

// Joins a label and a value of any type that can be streamed: Line("stopframe = ", 31) gives
// "stopframe = 31".
template <class Value>
std::string Line(const char* label, const Value& value)
{
    std::ostringstream out;
    out << label << value;
    return out.str();
}

} // namespace

// Idle and WaitingToArrive fall to the default and draw nothing. While Open, the live buttons are
// laid out over the mesh at the mouse offset; RefreshPage leaves them off the canvas in that
// state, otherwise they would show twice.
void LetterReader::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    switch (state) {
    case Arriving:
    case WaitingForClick:
        icon.Draw();
        break;
    case Opening:
    case Closing:
        DrawMesh();
        break;
    case Open:
        DrawMesh();
        device->PushMatrix();
        device->Translate(math::Vector3(float(content.mouseOffset.x), float(content.mouseOffset.y), 0.0f));
        buttons.Layout(content.mouseOffset, 1.0f);
        device->PopMatrix();
        break;
    default:
        break;
    }
}

// Depth testing is on for the shapes alone and goes off again before the camera is restored, so
// the flat drawing that follows is not tested against them. With culling off, faces turned away
// from the camera are drawn too. The developer lines come after Restore, so the letter's camera
// does not move them.
void LetterReader::DrawMesh()
{
    Render::RenderDeviceInterface* device = Render::device;
    camera.Apply();
    device->EnableTexturing(true);
    device->EnableDepth(true);
    device->EnableLighting(false);
    device->SetCulling(false);
    shapes.Draw();
    device->EnableDepth(false);
    device->EnableTexturing(false);
    camera.Restore();
    drawDeveloperLines();
}

void LetterReader::drawDeveloperLines()
{
    // gameInfo may be null here, which counts as developer mode being off.
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return;
    Render::SetCurrentFont("arial");
    Render::PrintString(IPoint(100, 700), Line("stopframe = ", stopFrame), 1.0f, kLeftAligned, false, false);
    Render::PrintString(IPoint(100, 720), Line("frame = ", shapes.CurrentFrame()), 1.0f, kLeftAligned, false, false);
    Render::PrintString(IPoint(100, 740), Line("timer = ", timer), 1.0f, kLeftAligned, false, false);
    Render::PrintString(IPoint(100, 680), Line("name = ", content.name), 1.0f, kLeftAligned, false, false);
}

// Draws back to front: the paper, the texts over it, then the coins. Missing paper is skipped, so
// RefreshPage fills in the fallback before it redraws.
void LetterReader::DrawPage()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->EnableAlphaBlend(true);
    device->SetBlendMode(0);
    if (content.paper) {
        content.paper->Bind(0, 0);
        content.paper->DrawAt(IPoint(0, 0));
    }
    // Each text gets its own matrix, pushed and popped, so its place and scale do not carry over
    // to the next one.
    for (LetterPageText& entry : content.texts) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(entry.position.x), float(entry.position.y), 0.0f));
        device->Scale(entry.scaleX, entry.scaleY, 1.0f);
        entry.text.Draw(0.0f, 0.0f);
        device->PopMatrix();
    }
    // A letter without money shows no coins, even when its content names a picture for them.
    if (money != 0 && content.coins) {
        device->PushMatrix();
        device->Translate(math::Vector3(content.coinsPosition.x, content.coinsPosition.y, 0.0f));
        device->ScaleUniform(content.coinsScale);
        content.coins->Bind(0, 0);
        content.coins->DrawAt(IPoint(0, 0));
        device->PopMatrix();
    }
}

// Works on the same button list that the open letter uses, so it moves the close button and clears
// the hover as a side effect. RefreshPage therefore does not come this way while the letter is
// Open.
void LetterReader::DrawPageWithButtons()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    DrawPage();
    buttons.SetPosition("LetterClose", content.closeButtonPosition);
    // Far from every button, and their looks settled: the page shows them
    // at rest.
    buttons.MouseMove(IPoint(-1, -1), nullptr);
    buttons.Update(1.0f);
    device->PushMatrix();
    device->Translate(math::Vector3(11.0f, 2.0f, 0.0f));
    device->Scale(0.98f, 0.98f, 1.0f);
    buttons.Layout(IPoint(0, 0), 1.0f);
    device->PopMatrix();
}

// The canvas stays the drawing target between BeginDraw and EndDraw, so nothing may return early
// between the two.
void LetterReader::redrawPage(bool withButtons)
{
    if (!canvas || !Render::device)
        return;
    canvas->BeginDraw(Color(kTransparent));
    if (withButtons)
        DrawPageWithButtons();
    else
        DrawPage();
    canvas->EndDraw();
}

// The animation's own pictures fill only the gaps the letter left. The page is redrawn just when
// the canvas lost its picture or asks for it, not on every call.
void LetterReader::RefreshPage()
{
    if (!content.photo)
        content.photo = ownPhoto;
    if (!content.paper)
        content.paper = ownPaper;
    // A lost device takes the page's picture with it.
    if (canvas && (!canvas->IsValid() || canvas->NeedsRedraw()))
        redrawPage(state != Open);
}
