/*
 * Sorts the files it finds into whole pictures and side pieces, pairs them by their path, and then
 * walks the resulting list with one index. Update owns the timing: a fade-out, the step to the
 * next index, a fade-in, and a wait on the clock. A click only starts that same fade-out early.
 * Draw shows the picture at the index beneath a black veil whose strength comes from VeilAlpha.
 * Once the index reaches SplashCount or the end of the list, Draw calls clearStarting instead of
 * drawing.
 */
#include "Menus/SplashesWidget.h"

#include <algorithm>
#include <map>

#include "App/SplashCount.h"
#include "Core/Application.h"
#include "Core/FileSearch.h"
#include "Interface/WideScreen.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const char* const kBrandingPattern = "..\\screenbranding\\*.jpg";
const char* const kSplashFiles[] = {"..\\fsdata\\splash1.jpg", "..\\fsdata\\splash2.jpg"};
const std::string kLeftMark = "_left.";
const std::string kRightMark = "_right.";

std::unique_ptr<Render::Texture> loadPicture(const std::string& path)
{
    // A picture that fails to load logs it itself and draws nothing.
    std::unique_ptr<Render::Texture> picture = Render::Texture::TextureFromPath(path);
    picture->Upload(true);
    return picture;
}

// The path without its extension. The search begins at index 3, so the
// dots of a leading "..\" are not taken for one.
std::string baseOf(const std::string& path)
{
    // "..\screenbranding\pic.jpg" gives "..\screenbranding\pic". The first dot after the prefix
    // cuts, so "a.b.jpg" is cut after "a"; a path without one comes back whole.
    const std::size_t dot = path.find('.', 3);
    return path.substr(0, dot);
}

} // namespace

SplashesWidget::SplashesWidget(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    load(true);
}

SplashesWidget::SplashesWidget(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    if (SplashCount > 0)
        load(false);
}

SplashesWidget::~SplashesWidget() { Release(); }

void SplashesWidget::load(bool withSplashFiles)
{
    std::map<std::string, std::string> leftPieces, rightPieces;
    std::vector<std::string> pictures;
    // Pieces are gathered before any picture is loaded, so the order of the found files does not
    // matter. "pic_left.jpg" is stored under the path up to "pic", the same key that baseOf makes
    // from "pic.jpg". A piece whose picture is missing is never loaded.
    for (const std::string& path : Core::FindFiles(kBrandingPattern)) {
        const std::size_t left = path.find(kLeftMark);
        const std::size_t right = path.find(kRightMark);
        if (left != std::string::npos)
            leftPieces[path.substr(0, left)] = path;
        else if (right != std::string::npos)
            rightPieces[path.substr(0, right)] = path;
        else
            pictures.push_back(path);
    }
    if (withSplashFiles) {
        for (const char* file : kSplashFiles) {
            if (Render::FileExists(file)) {
                pictures.push_back(file);
                ++SplashCount;
            }
        }
    }
    for (const std::string& path : pictures) {
        Splash splash;
        splash.picture = loadPicture(path);
        const std::string base = baseOf(path);
        const auto left = leftPieces.find(base);
        if (left != leftPieces.end())
            splash.left = loadPicture(left->second);
        const auto right = rightPieces.find(base);
        if (right != rightPieces.end())
            splash.ownRight = loadPicture(right->second);
        // A bare pointer into one of the two owners. It stays valid when the splash moves into the
        // vector, since moving a unique_ptr does not move the texture. With only a right piece,
        // left stays null and Draw shows neither side.
        splash.right = splash.ownRight ? splash.ownRight.get() : splash.left.get();
        splashes.push_back(std::move(splash));
    }
    current = 0;
}

// Also leaves the list empty, so the next Draw takes its "past the last picture" branch.
void SplashesWidget::Release()
{
    // Each piece is owned once, so a left piece that serves both sides goes once.
    splashes.clear();
}

void SplashesWidget::AcceptMessage(const Message& message)
{
    if (message.is("Release"))
        Release();
}

// Both callers test that no fade is running; otherwise a second start would throw the veil back to
// clear in the middle of a fade.
void SplashesWidget::startFadeOut()
{
    fading = true;
    fadingOut = true;
    fadingIn = false;
    fadeTime = 0.0f;
}

void SplashesWidget::Update(float dt)
{
    if (fading) {
        // At speed 2 the fade time goes from 0 to 1 in half a second.
        fadeTime += kFadeSpeed * dt;
        if (fadeTime >= 1.0f) {
            fadeTime = 0.0f;
            if (fadingOut) {
                fadingOut = false;
                fadingIn = true;
                // The picture changes only here, when the veil has just become fully black, so the
                // swap is not seen.
                ++current;
            } else {
                fading = false;
            }
        }
    }
    // The clock runs through the fades too; a change that falls due during
    // one starts on the first update after it.
    clock += dt;
    // The clock restarts with the fade-out, so the 3.5 s from one change to the next hold 0.5 s
    // out, 0.5 s in and about 2.5 s of clear picture. The first picture has no fade-out before it
    // and stays clear for about 3 s.
    if (clock > kShowTime && !fading) {
        clock = 0.0f;
        startFadeOut();
    }
}

bool SplashesWidget::MouseDown(IPoint)
{
    // A click during a fade is taken but changes nothing, so quick clicks cannot skip a picture
    // unseen.
    if (!fading) {
        startFadeOut();
        clock = 0.0f;
    }
    return true;
}

int SplashesWidget::VeilAlpha() const
{
    if (!fading)
        return 0;
    // A quarter into a fade-out the alpha is about 64; a quarter into a fade-in it is about 191.
    const int shown = LerpInt(0, 255, std::clamp(fadeTime, 0.0f, 1.0f));
    return fadingOut ? shown : 255 - shown;
}

void SplashesWidget::drawVeil(int alpha) const
{
    Render::RenderDeviceInterface* device = Render::device;
    const int width = device->GetWidth();
    const int height = device->GetHeight();
    // Plain colour needs texturing off; it must be on again afterwards for the pictures drawn
    // next.
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, alpha));
    Render::DrawRect(IRect(0, 0, width, height));
    if (IsWideScreen()) {
        Render::DrawRect(IRect(-kWideScreenBarWidth, 0, kWideScreenBarWidth, height));
        Render::DrawRect(IRect(width, 0, kWideScreenBarWidth, height));
    }
    Render::PopColor();
    device->EnableTexturing(true);
}

void SplashesWidget::Draw()
{
    // Tested before the device, so the start can go on even when there is nothing to draw with.
    if (current >= SplashCount || current >= int(splashes.size())) {
        // Past the last picture: the start goes on.
        if (Core::application)
            Core::application->clearStarting();
        return;
    }
    if (!Render::device)
        return;
    const Splash& splash = splashes[std::size_t(current)];
    // The bands beside the 4:3 picture lie outside its coordinates.
    BeginWideScreenDraw();
    splash.picture->Bind(0, 0);
    splash.picture->DrawAt(IPoint(0, 0));
    if (IsWideScreen() && splash.left && splash.right) {
        splash.left->Bind(0, 0);
        splash.left->DrawAt(IPoint(-kWideScreenBarWidth, 0));
        // Lines up the piece's right edge with the outer edge of the band. With a width of 1024, a
        // bar of 170 and a piece 200 wide, x is 1024 - 200 + 170 = 994 and the piece ends at 1194.
        const int rightX = Render::device->GetWidth() - splash.right->GetBitmapRect().width + kWideScreenBarWidth;
        splash.right->Bind(0, 0);
        splash.right->DrawAt(IPoint(rightX, 0));
    }
    if (fading)
        drawVeil(VeilAlpha());
    EndWideScreenDraw();
}
