/*
 * Shows an album page while the game loads: a background, a framed photo with a caption, and the
 * loading text with running dots. The constructors read the pictures and the list of photos; after
 * that messages drive the page. Pushing the layer chooses a photo, the upload messages switch the
 * phase, and popping the layer hides the page. Photos are known by their index in the list, which
 * the current choice and the history of shown photos both use, so the list must keep its order
 * once loaded.
 */
#include "Screens/LoadScreenAlbumWidget.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Interface/WideScreen.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// Developer keys; virtual keys arrive negated.
constexpr int kPageUp = -33, kPageDown = -34;
constexpr int kNewPhoto = 110, kNewPhotoShifted = 78; // n, N
constexpr int kCaptionForward = 43, kCaptionBack = 45; // +, -

const IPoint kPhotoAt(237, 277);
const IPoint kFrameAt(200, 190);
// "loading" ends here, its dots follow it a few pixels apart.
constexpr int kLoadingRight = 950, kLoadingY = 30, kDotStep = 7;
constexpr int kMaxDots = 3;
// Each caption line is squeezed, never stretched, to fit its place on the
// frame: the first line is the shortest.
constexpr float kLineWidths[3] = {143.0f, 265.0f, 289.0f};
constexpr float kLineHeights[3] = {74.0f, 37.0f, 0.0f};

// Where the choice is reported when no photo at all may be shown.
constexpr const char* kChoiceSource = ".\\src\\LoadScreenAlbumWidget";
constexpr int kChoiceLine = 610;

// A picture that could not be had is skipped, so the rest of the page is still drawn.
void drawAt(Render::Texture* picture, IPoint at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(at);
}

} // namespace

LoadScreenAlbumWidget::LoadScreenAlbumWidget(const std::string& name_) : GUI::Widget(name_) { loadSettings(); }

LoadScreenAlbumWidget::LoadScreenAlbumWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    loadSettings();
}

LoadScreenAlbumWidget::LoadScreenAlbumWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    loadSettings();
}

void LoadScreenAlbumWidget::loadSettings()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // Fetched before the settings are read, so that the early returns below still leave the page
    // its background and loading text.
    background = resources.GetTexture("LSA_Fon");
    loadingText = resources.GetTexture("#LoadingText");
    loadingPoint = resources.GetTexture("#LoadingPoint");

    const DescriptionFile document(kSettingsFile, "LoadScreenAlbum", "the album shows no photo");
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    const Core::XmlNode* album = root->first_node("Fotos");
    if (!album) {
        Core::LogError(kSettingsFile, "has no \"Fotos\": the album shows no photo");
        return;
    }
    for (const Core::XmlNode* foto = album->first_node("Foto"); foto; foto = foto->next_sibling("Foto"))
        photos.emplace_back(foto);
    if (photos.empty())
        Core::LogError(kSettingsFile, "has no \"Foto\" in \"Fotos\": the album shows no photo");
    else
        photoTexture = photos.front().texture;
    const Core::XmlNode* frame = album->first_node("Border");
    const std::string frameId = Core::GetStringAttr(frame, "texID");
    if (frameId.empty())
        Core::LogError(kSettingsFile, "has no \"Border\" with a \"texID\" in \"Fotos\": the photo has no frame");
    else
        borderTexture = resources.GetTexture(frameId);
}

// Moves the stored photo numbers up by one place, where -1 stands for none. With 3 as current and
// 5 as next, the first call leaves 5 and -1, the second -1 and -1; both clear the history, and a
// third leaves it alone.
void LoadScreenAlbumWidget::consumeStoredChoice()
{
    if (!gameInfo)
        return;
    // A photo named for the page (and the next one after it) starts the
    // history afresh; which photo is then drawn is left to the choice.
    if (gameInfo->getLocalInt("CurrentAlbumPhoto", -1) != -1) {
        shown.clear();
        gameInfo->setLocalInt("CurrentAlbumPhoto", gameInfo->getLocalInt("NextAlbumPhoto", -1));
        gameInfo->setLocalInt("NextAlbumPhoto", -1);
    }
    // The last purchase has had its chance to be pictured.
    gameInfo->setLocalString("LastBuying", "");
}

// Draws at random among the photos that qualify and are not in the history. If there are none, it
// shortens the history and tries again. Each such round removes at least one entry (5 shown: 5 / 2
// + 1 = 3 go, 2 stay; then both go), so the loop ends either with a photo or with an empty
// history.
void LoadScreenAlbumWidget::ChoosePhoto()
{
    for (;;) {
        consumeStoredChoice();
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(photos.size()); ++i)
            if (photos[std::size_t(i)].Qualifies() && std::find(shown.begin(), shown.end(), i) == shown.end())
                candidates.push_back(i);
        if (!candidates.empty()) {
            const int chosen = candidates[std::size_t(RandomBelow(static_cast<int>(candidates.size())))];
            // The caption is picked together with the photo and kept in it, so it stays the same
            // from one draw to the next.
            photos[std::size_t(chosen)].ChooseCaption();
            showPhoto(chosen);
            shown.push_back(chosen);
            return;
        }
        // With an empty history nothing was held back, so no photo qualifies at all and another
        // round would not help. The photo shown before stays.
        if (shown.empty()) {
            ReportAssertion("NextFoto error!", kAssertionFailed, kChoiceSource, kChoiceLine);
            return;
        }
        // Every photo allowed was shown lately: the older half (and one
        // more) may come again.
        shown.erase(shown.begin(), shown.begin() + std::ptrdiff_t(shown.size() / 2 + 1));
    }
}

// Sets the index and the picture together, because the caption is looked up by the index while
// Draw uses the picture; the index must lie within the list. The history is left alone, so paging
// with the developer keys does not count as showing a photo.
void LoadScreenAlbumWidget::showPhoto(int index)
{
    current = index;
    photoTexture = photos[std::size_t(index)].texture;
}

void LoadScreenAlbumWidget::AcceptMessage(const Message& message)
{
    if (message.is("OnPushLayer")) {
        dots = 0;
        phase = Pushed;
        ChoosePhoto();
    } else if (message.is("OnBeginUpload")) {
        phase = Uploading;
    } else if (message.is("OnEndUpload")) {
        phase = Uploaded;
    } else if (message.is("OnPopLayer")) {
        // Draw does nothing in this phase, so the page disappears while its photo and history are
        // kept for the next push.
        phase = None;
    } else if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode") && !photos.empty()) {
        const int count = static_cast<int>(photos.size());
        AlbumPhoto& photo = photos[std::size_t(current)];
        const int captions = static_cast<int>(photo.captions.size());
        switch (Core::StringToInt(message.getData())) {
        case kPageUp:
            showPhoto((current + 1) % count);
            break;
        case kPageDown:
            // Adding count first keeps the sum from going below 0, where % would give a negative
            // index: of 4 photos, 0 goes to (0 + 4 - 1) % 4 = 3.
            showPhoto((current + count - 1) % count);
            break;
        case kNewPhoto:
        case kNewPhotoShifted:
            ChoosePhoto();
            break;
        case kCaptionForward:
            // A photo may have no captions, and % by 0 must not happen.
            if (captions > 0)
                photo.caption = (photo.caption + 1) % captions;
            break;
        case kCaptionBack:
            if (captions > 0)
                photo.caption = (photo.caption + captions - 1) % captions;
            break;
        default:
            break;
        }
    }
}

// Answers "true" only between the messages that begin and end the upload; a question other than
// "IsLoading" gets an empty message.
Message LoadScreenAlbumWidget::QueryState(const Message& message)
{
    if (message.is("IsLoading"))
        return Message(name, phase == Uploading ? "true" : "false");
    return Message();
}

void LoadScreenAlbumWidget::drawCaption()
{
    if (current < 0 || current >= static_cast<int>(photos.size()))
        return;
    AlbumPhoto& photo = photos[std::size_t(current)];
    if (photo.caption < 0 || photo.caption >= static_cast<int>(photo.captions.size()))
        return;
    AlbumPhoto::Caption& set = photo.captions[std::size_t(photo.caption)];
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    // Written across the frame's lower strip, which lies turned on the page.
    device->Translate(math::Vector3(262.0f, 232.0f, 0.0f));
    device->Rotate(math::Vector3(0.0f, 1.0f, 0.0f), -21.0f);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), 5.5f);
    device->Rotate(math::Vector3(1.0f, 0.0f, 0.0f), 25.0f);
    // One factor serves all lines, taken from the line that overshoots its place the most. Widths
    // of 200, 265 and 100 give 143 / 200 = 0.715, 1 and 2.89, so all three are drawn at 0.715.
    // Starting at 1 keeps short captions from being stretched.
    float squeeze = 1.0f;
    // The line number also indexes the tables of widths and heights, so a caption may not have
    // more than three lines.
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        // An absent or empty line counts as 0 wide and is passed over, which also avoids dividing
        // by 0.
        const int width = set.present[i] ? set.lines[i].getSize().x : 0;
        if (width > 0)
            squeeze = std::min(squeeze, kLineWidths[i] / float(width));
    }
    device->PushMatrix();
    // Only the width shrinks; the lines keep their height and their distance from each other.
    device->Scale(squeeze, 1.0f, 1.0f);
    for (std::size_t i = 0; i < set.lines.size(); ++i)
        if (set.present[i])
            set.lines[i].Draw(0.0f, kLineHeights[i]);
    device->PopMatrix();
    device->PopMatrix();
}

// The pointer's position is printed even when there is no current photo; the photo's index,
// caption number and condition need one.
void LoadScreenAlbumWidget::drawDeveloperLines() const
{
    Render::SetCurrentFont("arial");
    const IPoint mouse = Core::inputState.GetMousePos();
    Render::PrintStringAt(1010, 720, std::to_string(mouse.x), 1.0f, 1, false, false);
    Render::PrintStringAt(1010, 700, std::to_string(mouse.y), 1.0f, 1, false, false);
    if (current < 0 || current >= static_cast<int>(photos.size()))
        return;
    const AlbumPhoto& photo = photos[std::size_t(current)];
    Render::PrintStringAt(113, 565,
                          "Number photo: " + std::to_string(current) + "(" + std::to_string(photo.caption) + ")", 1.0f,
                          0, false, false);
    Render::PrintStringAt(113, 555, photo.method + "(" + photo.value + ")", 1.0f, 0, false, false);
}

// Paints from back to front, so the frame covers the photo's edges and the caption lies over the
// frame.
void LoadScreenAlbumWidget::Draw()
{
    if (phase == None || !Render::device)
        return;
    drawAt(background, IPoint(0, 0));
    drawAt(photoTexture, kPhotoAt);
    drawAt(borderTexture, kFrameAt);
    // Placed by the stored texture's width, which is the power-of-two size
    // where the device needs one.
    if (loadingText)
        drawAt(loadingText, IPoint(kLoadingRight - loadingText->textureWidth(), kLoadingY));
    // The count moves one step with each draw, not with time: 0, 1, 2, 3 and 0 again, so the dots
    // run faster at a higher frame rate. Outside the upload all three stand still.
    if (phase == Uploading)
        dots = dots >= kMaxDots ? 0 : dots + 1;
    else
        dots = kMaxDots;
    // The dots stand at x = 950, 957 and 964.
    for (int i = 0; i < dots; ++i)
        drawAt(loadingPoint, IPoint(kLoadingRight + kDotStep * i, kLoadingY));
    drawCaption();
    if (gameInfo && gameInfo->getBool("DevMode"))
        drawDeveloperLines();
    DrawWideScreenBars();
}
