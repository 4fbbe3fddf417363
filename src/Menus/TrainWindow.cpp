/*
 * Builds a tutorial hint from its XML description, works out its size and draws it. Construction
 * reads the flags, fills the animation curves, fetches the pictures and only then reads the
 * settings, because setting the text already runs Layout, which depends on the flags, the margins
 * and the check box. Layout turns the text's size into the window's size and goes back to the
 * configured position. Draw paints the round frame, portrait, bubble, arrows and skip panel from
 * scales and alphas that Update moves along the clock. While drawing the bubble it also records
 * buttonOffset, which the mouse handlers need to find the check box.
 */
#include "Menus/TrainWindow.h"

#include <algorithm>
#include <cstring>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "Interface/CheckBox.h"
#include "Interface/DescribedButtons.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/SkipPanel.h"
#include "Interface/SpeechBubble.h"
#include "People/TextShowTime.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Tasks/TutorialArrow.h"
#include "math/Vector3.h"

const char* const TrainWindow::kOkName = "Train-OK";
const char* const TrainWindow::kSkipName = "Train-Skip";

namespace {

// Room around the text.
constexpr int kMarginLeft = 80;
constexpr int kMarginRight = 30;
constexpr int kMarginTop = 25;
constexpr int kMarginBottom = 25;
constexpr int kButtonRow = 38;
constexpr int kCheckBoxRow = 20;
constexpr int kTextAboveButtons = 25;
// The portrait stands this far beside the window's position, and above it.
constexpr int kPortraitShift = 144;
constexpr int kPortraitDrop = 33;
constexpr float kPortraitCentre = 88.0f;
// The point of the bubble that stays put while it pops, and its shade.
constexpr float kPivotX = 11.0f;
constexpr float kPivotY = 47.0f;
constexpr float kShadeOffset = -16.0f;
// The skip panel hangs from the screen's top edge.
constexpr int kSkipX = 512;
constexpr int kSkipY = 743;
constexpr float kPanelSlide = 60.0f;

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }

} // namespace

// The two constructors differ only in the kind of XML node; construct is a template, so both
// follow the same steps.
TrainWindow::TrainWindow(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    construct(element);
}

TrainWindow::TrainWindow(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    construct(element);
}

// The buttons of the list go with the list.
TrainWindow::~TrainWindow() = default;

template <class Node>
void TrainWindow::construct(const Node* element)
{
    namespace xml = GUI::xml;
    // The check box and the continue flag must be known before readSettings, since both add to the
    // height there. Without an element the defaults stay, but curves and pictures are still set
    // up.
    if (element) {
        if (const Node* box = xml::child(element, "CheckBoxTarvesh"))
            checkBox = std::make_unique<CheckBox>("TrainCheckBox", box);
        continueFlag = xml::truth(xml::str(element, "continue"));
        continueWithoutButton = xml::truth(xml::str(element, "continueWithoutButton"));
        mouseBlock = xml::str(element, "mouse_block") == "true";
    }
    // Both curves climb past 1 and settle at exactly 1, the value Update holds once the pop is
    // over, so the picture does not jump at the end.
    Interface::FillCurve(popCurve, {0.0f, 0.5f, 0.9f, 1.1f, 1.2f, 1.0f});
    Interface::FillCurve(bodyCurve, {0.0f, 0.5f, 1.1f, 1.0f});
    frameScale = bodyScale = portraitScale = popCurve.getGlobalFrame(0.0f);
    setupPictures();
    if (element)
        readSettings(element);
}

void TrainWindow::setupPictures()
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    frameTexture = resources.GetTexture("#HintWindow", true);
    shadeTexture = resources.GetTexture("#HintWindowShade", true);
    arrowTexture = resources.GetTexture("#ARROW", true);
    arrowTexture->SetAddressMode(1);
    // The panel slides in from above the screen's edge: no wrapped pixels
    // may show along its border.
    cancelPanel = resources.GetTexture("#CancelPanel");
    cancelPanel->SetAddressMode(1);
    circleFrame = resources.GetTexture("#circle_frame");
}

void TrainWindow::ReadSettings(const TiXmlElement* element) { readSettings(element); }

void TrainWindow::ReadSettings(const Core::XmlNode* element) { readSettings(element); }

template <class Node>
void TrainWindow::readSettings(const Node* element)
{
    namespace xml = GUI::xml;
    if (!element)
        return;
    auto& resources = Core::ResourceManagerImpl::Instance();
    auto makeButton = [&](const std::string& buttonName, IPoint centre, const std::string& normal,
                          const std::string& active, const std::string& pressed) {
        return std::make_unique<HandButtonSimple>(buttonName, this, centre, resources.GetTexture(normal),
                                                  resources.GetTexture(active), resources.GetTexture(pressed));
    };
    // A missing node yields the point (0, 0), so optional children need no check by the caller.
    auto pointOf = [](const Node* node) {
        return node ? IPoint(xml::integer(node, "x"), xml::integer(node, "y")) : IPoint(0, 0);
    };

    int buttonCount = 0;
    // Each arrow adds one entry to all three lists, which keeps their indices matched. Buttons are
    // only counted here, because the row height must be known before the text is laid out;
    // AddDescribedButtons reads them further down.
    for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        if (std::strcmp(xml::name(child), "arrow") == 0) {
            arrowDirections.push_back(xml::has(child, "direction") ? xml::str(child, "direction") : "down");
            arrowSizes.push_back(xml::has(child, "size") ? xml::number(child, "size") : 1.0f);
            arrowPositions.push_back(pointOf(child));
        } else if (std::strcmp(xml::name(child), "Button") == 0) {
            ++buttonCount;
        }
    }
    // One row is reserved however many buttons there are, and the OK button shares it.
    buttonRowHeight = continueFlag || buttonCount > 0 ? kButtonRow : 0;

    // The avatar comes before the position because its side decides which way the window is
    // shifted.
    const Node* avatar = xml::child(element, "Avatar");
    if (avatar) {
        portraitLeft = xml::str(avatar, "Left") != "false";
        hasPortrait = true;
        portraitName = xml::str(avatar, "name");
        portrait = std::make_unique<Portrait>();
        // Without its face the window keeps no empty round frame either.
        if (!portrait->Load(portraitName, portraitLeft, false)) {
            portrait.reset();
            hasPortrait = false;
        }
    }

    const Node* pos = xml::child(element, "pos");
    if (pos && xml::has(pos, "x") && xml::has(pos, "y")) {
        const IPoint p = pointOf(pos);
        // A "pos" of (400, 300) becomes (544, 267) with the portrait on the left and (256, 267)
        // with it on the right. Without an avatar portraitLeft keeps its default, so the left-hand
        // shift applies.
        configuredPosition = IPoint(portraitLeft ? p.x + kPortraitShift : p.x - kPortraitShift, p.y - kPortraitDrop);
    }

    // The minimum width has to be set before SetTextId, whose Layout applies it.
    minWidth = xml::integer(element, "minWidth");
    const std::string textId = xml::str(element, "textId");
    if (!textId.empty())
        SetTextId(textId);

    // Speech settings count only when the face was loaded; Start hands them to the portrait.
    if (avatar && hasPortrait) {
        talk = xml::str(avatar, "use_speak") == "true";
        speechPause = xml::number(avatar, "speechPause");
    }

    skip = xml::str(element, "skip") == "true";
    if (skip) {
        const Node* place = xml::child(element, "posSkip");
        skipButton = makeButton(kSkipName, place ? pointOf(place) : IPoint(kSkipX, kSkipY), "#SkipTutorialNormal",
                                "#SkipTutorialActive", "#SkipTutorialPressed");
    }
    if (continueFlag) {
        okPosition = pointOf(xml::child(element, "posOk"));
        // The button is created at okPosition, and each later Layout puts it back there.
        buttons.Add(makeButton(kOkName, okPosition, "#Ok_Normal", "#Ok_Active", "#Ok_Pressed"));
    }
    Interface::AddDescribedButtons(element, this, buttons);

    appearDelay = xml::number(element, "delay_appear");

    if (const Node* auraNode = xml::child(element, "Aura")) {
        aura = resources.GetTexture(xml::str(auraNode, "texture"));
        auraPosition = pointOf(auraNode);
        scriptName = xml::str(auraNode, "script");
        auraName = xml::str(auraNode, "name");
    }
    if (const Node* field = xml::child(element, "Field"))
        fieldRect = IRect(xml::integer(field, "x"), xml::integer(field, "y"), xml::integer(field, "width"),
                          xml::integer(field, "height"));

    arrowAlpha = 1.0f;
    mouseInField = false;
    buildArrows();
}

// ---- layout

void TrainWindow::Layout()
{
    if (!shownText)
        return;
    // A text of 300 by 60 with a button row gives a width of 300 + 80 + 30 = 410 and a height of
    // 25 + 25 + 60 + 38 = 148; a check box raises that to 168. The lower limits are applied after
    // the sums, so a short text still fills a whole bubble.
    const IPoint size = shownText->getSize();
    windowWidth = size.x + kMarginLeft + kMarginRight;
    windowHeight = kMarginTop + kMarginBottom + size.y + buttonRowHeight;
    textHeight = float(size.y);
    if (checkBox)
        windowHeight += kCheckBoxRow;
    windowHeight = std::max(windowHeight, kSpeechBubbleFixedHeight);
    // This drops a place given by SetPosition. Start also lays out a window that has a text, so a
    // move has to come after "Init" to last.
    windowPosition = configuredPosition;
    if (continueFlag)
        buttons.SetPosition(kOkName, okPosition);
    windowWidth = std::max(windowWidth, minWidth);
    buildArrows();
}

// The speech time is measured now but reaches the portrait only at the next Start. Clearing
// soundPlayed lets Update play the appearance sound again for the new text.
void TrainWindow::SetTextId(const std::string& id)
{
    shownText = Core::ResourceManagerImpl::Instance().GetText(id);
    speechTime = TextShowTime(shownText);
    Layout();
    soundPlayed = false;
}

void TrainWindow::SetArrow(IPoint point, const std::string& direction)
{
    // The first arrow's size survives the replacement, or 1 if there was none. All three lists are
    // then cut to one entry together, as buildArrows reads them by a common index.
    const float size = arrowSizes.empty() ? 1.0f : arrowSizes.front();
    arrowPositions.assign(1, point);
    arrowDirections.assign(1, direction);
    arrowSizes.assign(1, size);
    buildArrows();
}

void TrainWindow::SetPosition(IPoint point) { windowPosition = point; }

bool TrainWindow::IsInsideWindow(IPoint point) const
{
    // With the portrait on the right the bubble is drawn mirrored.
    return SpeechBubbleWindow(windowPosition, windowWidth, windowHeight, !portraitLeft).Contains(point);
}

// ---- drawing

void TrainWindow::mirror() { Render::device->Scale(-1.0f, 1.0f, 1.0f); }

float TrainWindow::ArrowAngle(const std::string& direction)
{
    // Angles count from "down" at 0, with the left side negative and the right side positive.
    // "up-left" is written as 225, the same direction as -135.
    static const struct
    {
        const char* word;
        float angle;
    } kAngles[] = {{"left", -90.0f},     {"up-right", 135.0f},  {"up-left", 225.0f}, {"up", 180.0f},
                   {"down-right", 45.0f}, {"down-left", -45.0f}, {"right", 90.0f}};
    for (const auto& entry : kAngles)
        if (direction == entry.word)
            return entry.angle;
    return 0.0f;
}

void TrainWindow::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // Developers see where the aura lies, even while the window is away.
    if (aura && gameInfo && gameInfo->getBool("DevMode") && Core::IsKeyDown(16)) {
        // Drawn before the window's alpha is pushed, so the aura shows at full strength even when
        // windowAlpha is 0.
        aura->Bind(0, 0);
        aura->DrawAt(auraPosition);
    }
    // The rectangle starts at 0 because the matrix does the placing. It is fixed for this frame:
    // if drawBody runs Layout again, the bubble takes the new size at the next Draw.
    frameRect = IRect(0, 0, windowWidth, windowHeight);
    Render::PushAlpha(windowAlpha);

    device->PushMatrix();
    translate(float(windowPosition.x), float(windowPosition.y));
    // The frame is mirrored for a left portrait, while the portrait and body are mirrored for a
    // right one. The signs of the 88 shifts make up for it: with the window at x 544 and the
    // portrait on the left, both centres land at 544 - 88 = 456.
    if (portraitLeft)
        mirror();
    if (hasPortrait && circleFrame) {
        const IRect size = circleFrame->GetTextureRect();
        translate(kPortraitCentre, kPortraitCentre);
        device->ScaleUniform(frameScale);
        // Moving back by half the picture after scaling makes the frame grow from its middle
        // rather than from a corner.
        translate(float(-size.width / 2), float(-size.height / 2));
        circleFrame->Bind(0, 0);
        circleFrame->DrawAt(IPoint(0, 0));
    }
    device->PopMatrix();

    device->PushMatrix();
    translate(float(windowPosition.x), float(windowPosition.y));
    if (!portraitLeft)
        mirror();
    if (hasPortrait) {
        translate(-kPortraitCentre, kPortraitCentre);
        device->ScaleUniform(portraitScale);
        if (portrait)
            portrait->Draw();
    }
    device->PopMatrix();

    drawBody();
    DrawArrows();
    if (skipButton)
        drawSkipPanel();
    Render::PopAlpha();
}

void TrainWindow::drawBody()
{
    Render::RenderDeviceInterface* device = Render::device;
    // The body curve overshoots 1, so the alpha is capped while the scale is not.
    Render::PushAlpha(std::min(bodyScale, 1.0f));
    device->PushMatrix();
    translate(float(windowPosition.x), float(windowPosition.y));
    if (!portraitLeft)
        mirror();
    const int bodyX = int(bodyOffset.x);
    const int bodyY = int(bodyOffset.y);
    translate(float(bodyX), float(bodyY));
    // Shifting to the pivot, scaling and shifting back keeps the point (11, 47) fixed. At scale
    // 0.5 the point (111, 147) is drawn at (61, 97).
    translate(kPivotX, kPivotY);
    device->ScaleUniform(bodyScale);
    translate(-kPivotX, -kPivotY);

    // The shade goes first so that the frame covers it, and has its own matrix so that its shift
    // does not move the frame.
    device->PushMatrix();
    translate(kShadeOffset, kShadeOffset);
    shadeTexture->Bind(0, 0);
    DrawFrame(*shadeTexture);
    device->PopMatrix();
    device->PushMatrix();
    frameTexture->Bind(0, 0);
    DrawFrame(*frameTexture);
    device->PopMatrix();

    // The middle of the space between the side margins: a width of 410 gives (410 + 80 - 30) / 2 =
    // 230, halfway from 80 to 380.
    const int x = (frameRect.width + kMarginLeft - kMarginRight) / 2;
    const float y = (float(frameRect.height) + textHeight + (checkBox ? float(kCheckBoxRow) : 0.0f) +
                     (buttons.Size() > 0 ? float(kTextAboveButtons) : 0.0f)) /
                    2.0f;
    device->PushMatrix();
    Render::PushAlpha(textAlpha);
    translate(float(x), float(int(y)));
    // A second mirroring cancels the first, so the text reads the right way round but stays at its
    // mirrored place.
    if (!portraitLeft)
        mirror();
    if (shownText) {
        shownText->Draw(0.0f, 0.0f);
        // A parameter may have changed the text's size.
        if (shownText->hasParameters())
            Layout();
    }
    Render::PopAlpha();
    device->PopMatrix();

    device->PushMatrix();
    translate(float(x), 0.0f);
    // The place is worked out again in plain window coordinates for the buttons and the mouse.
    // With x 230 and an offset of -46, bx is 184, or -184 when mirrored; a window at (544, 267)
    // then gives a buttonOffset of (728, 301).
    int bx = x + bodyX;
    const int by = bodyY;
    if (!portraitLeft) {
        mirror();
        bx = -bx;
    }
    if (checkBox)
        checkBox->Draw();
    buttonOffset = windowPosition + IPoint(bx, by);
    buttons.Layout(buttonOffset, 1.0f);
    device->PopMatrix();

    Render::PopAlpha();
    device->PopMatrix();
}

void TrainWindow::drawSkipPanel()
{
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    // The shift runs from 60 at alpha 0 through 30 at 0.5 to 0 at 1, so the panel comes and goes
    // with the window's fade.
    translate(0.0f, kPanelSlide - kPanelSlide * windowAlpha);
    DrawSkipPanel(*cancelPanel);
    skipButton->Layout(IPoint(0, 0), 1.0f);
    device->PopMatrix();
}

void TrainWindow::DrawFrame(Render::Texture& picture) { DrawSpeechBubble(*frameTexture, picture, frameRect); }

void TrainWindow::buildArrows()
{
    arrows.clear();
    // The same index reads all three lists, so whoever changes one must keep their lengths equal.
    for (std::size_t i = 0; i < arrowPositions.size(); ++i) {
        TutorialArrow arrow;
        arrow.delay = arrowStartTime;
        arrow.angle = ArrowAngle(arrowDirections[i]);
        arrow.size = arrowSizes[i];
        arrow.position = arrowPositions[i];
        arrows.push_back(arrow);
    }
}

void TrainWindow::DrawArrows()
{
    // arrowAlpha is separate from the window's fade: Update lowers it while the mouse is inside
    // the field, so the arrows do not cover what they point at.
    Render::PushAlpha(arrowAlpha);
    for (const TutorialArrow& arrow : arrows)
        arrow.Draw(clock, *arrowTexture);
    Render::PopAlpha();
}
