/*
 * Draws and animates the mouse cursor from named pictures. The Set methods record whether the
 * cursor is normal, active, pressed or forbidden and start the matching frames; Update and Draw
 * then each pick the picture for that state, and must pick the same one or the picture shown would
 * stand still. This choice by state holds for type 0 only, while another type has one fixed
 * picture. A single alpha serves both the screen fade and the timed change of type, and the change
 * has the last word while it runs.
 */
#include "Menus/MyCursor.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/Animation.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

MyCursor* myCursor = nullptr;

namespace {

const char* const kSettingsFile = "CursorSettings.xml";

// Every picture the cursor draws; the settings must give each of them.
const char* const kCursorIds[] = {"cursor_click",  "cursor_pointer", "cursor_take",     "cursor_gear",
                                  "cursor_finger", "cursor_hammer",  "cursor_forbidden"};

// The picture of a cursor type other than the default, or null.
const char* typePicture(int type)
{
    // Type 0 is not answered here, because the callers deal with it first and choose its picture
    // by state.
    switch (type) {
    case 1: return "cursor_take";
    case 2: return "cursor_finger";
    case 3: return "cursor_gear";
    case 5: return "cursor_hammer";
    default: return nullptr;
    }
}

bool customCursorFlag() { return Core::application && Core::application->customCursor; }

} // namespace

MyCursor::MyCursor() { myCursor = this; }

MyCursor::~MyCursor()
{
    // The pictures go first, and the global pointer is cleared only if it still names this cursor,
    // so one made later keeps its place.
    cursors.clear();
    if (myCursor == this)
        myCursor = nullptr;
}

void MyCursor::Load()
{
    Core::Cursor::Load();
    readSettings();
}

void MyCursor::Reload()
{
    // Clearing first drops pictures the file no longer gives. Pointers got earlier from
    // GetCursorInfo() are dead after this.
    cursors.clear();
    readSettings();
}

// A missing picture is logged here once; where it is needed later it draws
// nothing, and the default type falls back to the engine's picture.
void MyCursor::readSettings()
{
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(kSettingsFile, size, 1);
    if (!text || size == 0)
        return;
    // The nodes of rapidxml point into the text they were parsed from, so the buffer is declared
    // before the document and outlives it.
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), kSettingsFile, problem)) {
        Core::LogError(problem);
        return;
    }
    const Core::XmlNode* root = document.first_node();
    if (!root) {
        Core::LogError(std::string(kSettingsFile) + " has no root element");
        return;
    }
    for (const Core::XmlNode* node = root->first_node("Cursor"); node; node = node->next_sibling("Cursor")) {
        if (!Core::HasAttr(node, "id")) {
            Core::LogError(std::string(kSettingsFile) + ": a cursor without \"id\" is skipped");
            continue;
        }
        const std::string id = Core::GetStringAttr(node, "id");
        // Both children are checked before the cursor is given up, so a cursor lacking both gets
        // two log lines. A complete one whose id came earlier replaces the earlier one.
        bool complete = true;
        for (const char* child : {"offset", "scale"})
            if (!node->first_node(child)) {
                Core::LogError(std::string(kSettingsFile) + ": the cursor \"" + id + "\" has no \"" + child +
                               "\" and is skipped");
                complete = false;
            }
        if (complete)
            cursors[id] = std::make_unique<CursorInfo>(node);
    }
    for (const char* id : kCursorIds)
        if (!cursors.count(id))
            Core::LogError(std::string(kSettingsFile) + " gives no cursor \"" + id + "\"");
    // Nothing else here starts this picture or sets its mode, so it gets the mode with each
    // reading, when its animation is new.
    if (CursorInfo* take = GetCursorInfo("cursor_take"))
        take->GetAnimation()->SetPlayback(6);
}

CursorInfo* MyCursor::GetCursorInfo(const std::string& id) const
{
    auto it = cursors.find(id);
    return it == cursors.end() ? nullptr : it->second.get();
}

void MyCursor::play(const std::string& id, int first, int last, int mode)
{
    CursorInfo* info = GetCursorInfo(id);
    if (!info)
        return;
    const std::shared_ptr<Render::Animation> animation = info->GetAnimation();
    animation->SetFirstFrame(first);
    animation->SetLastFrame(last);
    animation->SetPlayback(mode);
    animation->Play(true);
}

// From the frame shown now to the last one, once: a last index past the end
// stands for the last frame.
void MyCursor::playRest(const std::string& id)
{
    if (CursorInfo* info = GetCursorInfo(id)) {
        const std::shared_ptr<Render::Animation> animation = info->GetAnimation();
        // The frame shown is read before play() changes the range. With ten frames and index 4
        // showing, the range becomes 4 to 10, and 10 stands for index 9.
        play(id, animation->currentFrame, animation->frameCount, 0);
    }
}

void MyCursor::SetNormal()
{
    // Done before the early return, so the forbidden state ends and the player's option is handed
    // back even when no click picture is showing.
    forbidden = false;
    RestoreCustomCursor();
    if (!showsClick())
        return;
    Core::Cursor::SetNormal();
    if (type == 0)
        play("cursor_click", 0, 0, 0);
}

void MyCursor::SetActive()
{
    // Repeated calls while active must not start the animation over.
    if (active)
        return;
    Core::Cursor::SetActive();
    if (type == 0)
        play("cursor_click", 0, 0, 1);
}

void MyCursor::SetPressed()
{
    if (Core::Cursor::isActiveOrPressed())
        return;
    Core::Cursor::SetPressed();
    if (type == 0)
        playRest("cursor_click");
}

void MyCursor::SetForbidden()
{
    if (forbidden)
        return;
    ForceCustomCursor();
    // Called by its qualified name on purpose: the override would clear the forbidden flag and
    // undo the forced option set just above.
    Core::Cursor::SetNormal();
    forbidden = true;
    playRest("cursor_forbidden");
}

void MyCursor::ChangeCursorType(int type_, float time)
{
    // Only notes the change; Update carries it out. A call during a running change starts the
    // whole time again, with the new target.
    targetType = type_;
    changeTime = time;
    changeTimeLeft = time;
}

bool MyCursor::AddEffect(const std::string& name)
{
    ParticleEffect* effect = effects.AddEffect(name);
    return effects.IsEffectActive(effect);
}

void MyCursor::ForceCustomCursor()
{
    // When the player already has the option on, nothing is noted as owed, so
    // RestoreCustomCursor() will not switch it off. gameInfo must exist by this point.
    if (gameInfo->isCustomCursor())
        return;
    customCursorForced = true;
    gameInfo->setCustomCursor(true);
}

void MyCursor::RestoreCustomCursor()
{
    // Without a debt gameInfo is not touched, so SetNormal() can run before there is one.
    if (!customCursorForced)
        return;
    customCursorForced = false;
    gameInfo->setCustomCursor(false);
}

void MyCursor::Update(float dt)
{
    if (type == 0) {
        // The click runs at double speed. The forbidden picture plays while
        // it is shown, as it was started for.
        CursorInfo* picture = nullptr;
        float step = dt;
        // The order decides who wins: click before forbidden, forbidden before pointer. Draw tests
        // in the same order.
        if (showsClick()) {
            picture = GetCursorInfo("cursor_click");
            step = 2.0f * dt;
        } else if (forbidden) {
            picture = GetCursorInfo("cursor_forbidden");
        } else if (customCursorFlag()) {
            picture = GetCursorInfo("cursor_pointer");
        }
        if (picture)
            picture->Update(step);
    } else if (const char* id = typePicture(type)) {
        if (CursorInfo* picture = GetCursorInfo(id))
            picture->Update(dt);
    }

    // Two units of alpha a second: at dt = 0.05 each frame moves it by 0.1, so a full fade takes
    // ten frames.
    if (fadeMode == 0)
        alpha = std::min(1.0f, alpha + 2.0f * dt);
    else if (fadeMode == 1)
        alpha = std::max(0.0f, alpha - 2.0f * dt);

    // A change time other than 0 marks a change in progress; this also keeps the division below
    // from meeting 0.
    if (changeTime == 0.0f)
        return;
    changeTimeLeft = std::max(0.0f, changeTimeLeft - dt);
    if (type != targetType && changeTimeLeft <= changeTime / 2.0f)
        type = targetType;
    // Over a change of 1 s, with 0.75 s left the sine is about 0.71 and alpha 0.29; with 0.5 s
    // left it is 1 and alpha 0, where the type switches; with 0 left alpha is 1 again. This
    // replaces what the fade set above, and the fade goes on from here afterwards.
    alpha = Lerp(1.0f, 0.0f, std::sin(math::Pi * changeTimeLeft / changeTime));
    if (changeTimeLeft == 0.0f)
        changeTime = 0.0f;
}

void MyCursor::Draw(IPoint mousePos)
{
    Render::PushAlpha(alpha);
    if (type == 0) {
        CursorInfo* picture = nullptr;
        IPoint at = mousePos;
        if (showsClick()) {
            picture = GetCursorInfo("cursor_click");
            // The click picture is drawn 5 to the side of the mouse position in x and y; the
            // others are drawn at the position itself.
            at = IPoint(mousePos.x + 5, mousePos.y - 5);
        } else if (IsForbidden()) {
            picture = GetCursorInfo("cursor_forbidden");
        } else if (customCursorFlag()) {
            picture = GetCursorInfo("cursor_pointer");
        }
        if (picture)
            picture->Draw(at);
        else
            Core::Cursor::Draw(mousePos);
    } else if (const char* id = typePicture(type)) {
        // No fallback here: for these types a missing picture draws nothing, and the engine's
        // cursor stands in for type 0 only.
        if (CursorInfo* picture = GetCursorInfo(id))
            picture->Draw(mousePos);
    }
    Render::PopAlpha();

    // The effects follow the mouse but not the cursor's fade.
    if (Render::RenderDeviceInterface* device = Render::device) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(mousePos.x), float(mousePos.y), 0.0f));
        effects.DrawAll();
        device->PopMatrix();
    }
}
