// The person's talk window and dream cloud: their states and timings, where
// they open beside the person on the 1024 x 768 screen, and how they are
// drawn (a stretched box with a turning tail, and three growing bubbles).
#include <algorithm>
#include <cmath>

#include "Core/ScreenImpl.h"
#include "GUI/TText.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "Interface/NineCellFrame.h"
#include "MM/Manager.h"
#include "People/PeopleParent.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

// The box pictures are drawn as 180 x 54 pictures with a 15-pixel border.
constexpr int kBoxPictureWidth = 180;
constexpr int kBoxPictureHeight = 54;
constexpr int kBoxBorder = 15;

constexpr float kPi = 3.14159265358979f;

// The screens frame the picture with a border about 28 pixels wide at the
// sides (the menu's and the shop's frames are drawn over the scene), so a
// window pushed back from a side edge stops this far inside it, where its
// first and last letters stay in view.
constexpr float kSideMargin = 30.0f;

float Clamp01(float v)
{
    return std::max(0.0f, std::min(1.0f, v));
}

// Cuts toward zero, so 3.7 becomes 3 and -3.7 becomes -3.
float Whole(float v)
{
    return static_cast<float>(static_cast<int>(v));
}

void PlayTalkSound(float x)
{
    const int voice = MM::Manager::Instance().PlaySample("TalkPeople", false);
    // The pan follows the person: x of 0 gives -0.7, 400 gives 0 and 800 gives 0.7.
    MM::Manager::Instance().SetSamplePan(voice, (x - 400.0f) / 400.0f * 0.7f);
}

} // namespace

bool PeopleParent::IsTalkWindowClosed() const
{
    return _talkState == kClosed || _talkState == kClosing;
}

// Neither opens while talk is held, nor in the corner of the hall where a
// window would cover the hall's panel.
bool PeopleParent::TalkRefused() const
{
    if (_noTalkTime > 0.0f)
        return true;
    return !_inGarden && x >= 290.0f && x <= 460.0f && y >= 510.0f && y <= 600.0f;
}

const GardenObject* PeopleParent::DialogPartner() const
{
    // The two places of a dialog are 1 and 2, so 3 minus one gives the other. Place 0 would ask
    // for 3, so the caller checks the place first. The result may be null.
    const int other = 3 - _dialogPlace;
    if (_inGarden)
        return gardenInstance ? gardenInstance->FindDialogPerson(other) : nullptr;
    return hallInstance ? hallInstance->FindDialogPerson(other) : nullptr;
}

void PeopleParent::OpenTalkWindow(TText* text, float showTime)
{
    if (TalkRefused())
        return;
    // Outside a dialog the garden's main person has the word: his window
    // makes the others stop talking, and theirs wait while he talks.
    if (_dialogPlace == 0 && Core::screen.isLayerOnScreen("Garden") && gardenInstance) {
        if (name == "LittlePeople")
            gardenInstance->AcceptMessage(Message("RadurShowTalkWindow"));
        else if (gardenInstance->IsMainPersonTalking())
            return;
    }
    // The checks below run in order and a later one overrides an earlier one. With _talkAbove
    // false, GetTalkLayout raises the box by its text height plus 63; y grows downward on the
    // screen.
    _talkState = kOpening;
    _talkTimer = 0.0f;
    _talkText = text;
    _talkShowTime = showTime;
    _talkRight = true;
    _talkAbove = true;

    // In a dialog the window keeps off a partner standing close on the
    // right; a place that holds nobody leaves the window where it is.
    if (_dialogPlace == 1 || _dialogPlace == 2) {
        if (const GardenObject* partner = DialogPartner()) {
            const float dx = partner->x - x;
            if (dx > 0.0f && dx < 150.0f)
                _talkRight = false;
        }
    }

    const IPoint anchor = GetTalkAnchorOffset();
    const IPoint size = text ? text->getSize() : IPoint();
    // The extra 64 leaves room around the text for the frame. With x 700, an anchor of 30 and a
    // text 200 wide, the right side would reach 994, past 790, so the window goes left, where it
    // ends at 406 and fits.
    const float W = float(size.x + 64);
    const float H = float(size.y + 64);
    if (x + float(anchor.x) + W >= 790.0f)
        _talkRight = false;
    // Tested after the right edge, so when neither side has room the window opens to the right and
    // GetTalkLayout pulls it back.
    if (x - float(anchor.x) - W < 0.0f)
        _talkRight = true;
    if (y + float(anchor.y) + H >= 560.0f)
        _talkAbove = false;
    if (y + float(anchor.y) < 85.0f)
        _talkAbove = true;
    // For a walking person the side is chosen by where the walk ends, since later only the shifts
    // are worked out anew. The tests on x and y skip this while the person is still near the left
    // or upper edge.
    if (IsWalking()) {
        if (_walkTarget.x > 700 && x > 250.0f)
            _talkRight = false;
        if (_walkTarget.y > 550 && y > 70.0f)
            _talkAbove = false;
    }
    // A person who is fully transparent opens the window without a sound.
    if (appearAlpha > 0.0f)
        PlayTalkSound(x);
}

void PeopleParent::OpenDreamCloud(Render::Texture* picture, float showTime)
{
    if (TalkRefused())
        return;
    _dreamState = kOpening;
    _dreamTimer = 0.0f;
    _dreamPicture = picture;
    _dreamShowTime = showTime;
    // These two flags are shared with the talk window, so opening a cloud also sets the side used
    // by GetTalkLayout.
    _talkRight = true;
    _talkAbove = true;
    if (x >= 700.0f)
        _talkRight = false;
    else if (x < 100.0f)
        _talkRight = true;
    if (y >= 450.0f)
        _talkAbove = false;
    else if (y < 150.0f)
        _talkAbove = true;
    if (appearAlpha > 0.0f)
        PlayTalkSound(x);
}

void PeopleParent::UpdateTalk(float dt)
{
    if (_clickSoundTimer >= 0.0f)
        _clickSoundTimer -= dt;
    // While the window is shown the timer counts seconds. While it opens or closes the timer runs
    // from 0 to 1 at four per second, so each takes a quarter of a second.
    if (_talkState == kShown) {
        _talkTimer += dt;
        if (_talkTimer >= _talkShowTime)
            FinishTalk();
    } else if (_talkState == kOpening || _talkState == kClosing) {
        _talkTimer += 4.0f * dt;
        if (_talkTimer >= 1.0f) {
            // The timer is reset at each change of state because its unit changes as well.
            _talkTimer = 0.0f;
            _talkState = _talkState == kOpening ? kShown : kClosed;
        }
    }
}

void PeopleParent::UpdateDreamCloud(float dt)
{
    if (_dreamState == kShown) {
        _dreamTimer += dt;
        if (_dreamTimer >= _dreamShowTime)
            CloseDreamCloud();
    } else if (_dreamState == kOpening || _dreamState == kClosing) {
        // Three per second, so the cloud opens or closes in a third of a second.
        _dreamTimer += 3.0f * dt;
        if (_dreamTimer >= 1.0f) {
            _dreamTimer = 0.0f;
            _dreamState = _dreamState == kOpening ? kShown : kClosed;
        }
    }
}

namespace {

bool HasNamed(const std::vector<TimedMessage>& messages, const char* name)
{
    return std::any_of(messages.begin(), messages.end(),
                       [name](const TimedMessage& m) { return m.message.is(name); });
}

} // namespace

void PeopleParent::FinishTalk()
{
    // A window already closing is left alone, so a second call does not restart its timer.
    if (_talkState != kShown && _talkState != kOpening)
        return;
    _talkState = kClosing;
    _talkTimer = 0.0f;
    // Cleared on each close, so it stays set only if this close finds the dialog's end below.
    _advanceDialogNow = false;
    // In a dialog, a text that closes with nothing more to say moves the
    // dialog on at once when the current action (or the next one) ends it.
    if (_dialogPlace == 0 || _actions.empty() || _talkQueue.size() >= 2)
        return;
    // A text being closed may still stand at the front of the talk queue, which is why one entry
    // is allowed and two mean that another waits.
    PersonAction& current = _actions.front();
    if (HasNamed(current.timedMessages, "TalkText") || HasNamed(current.endMessages, "TalkText"))
        return;
    if (HasNamed(current.endMessages, "GoToNextDialogScene"))
        _advanceDialogNow = true;
    if (_advanceDialogNow || _actions.size() < 2)
        return;
    // The second action has not had its turn, so its start messages are searched for texts too,
    // unlike those of the current one.
    PersonAction& second = _actions[1];
    if (HasNamed(second.startMessages, "TalkText") || HasNamed(second.timedMessages, "TalkText") ||
        HasNamed(second.endMessages, "TalkText"))
        return;
    if (HasNamed(second.endMessages, "GoToNextDialogScene")) {
        _advanceDialogNow = true;
        std::vector<TimedMessage> moved;
        // The swap empties the second action's list, so its end messages are not delivered twice.
        // All of them move, not only the dialog one, and they follow the current action's own.
        moved.swap(second.endMessages);
        PersonAction& front = _actions.front();
        front.endMessages.insert(front.endMessages.end(), moved.begin(), moved.end());
    }
}

void PeopleParent::CloseDreamCloud()
{
    if (_dreamState != kShown && _dreamState != kOpening)
        return;
    _dreamState = kClosing;
    _dreamTimer = 0.0f;
    // The picture's entry is cut to about the time the cloud needs to close, so the next entry
    // does not wait out the rest.
    if (!_talkQueue.empty() && _talkQueue.front().kind == TalkEntry::kPicture)
        _talkQueue.front().time = 0.3f;
}

// ---- drawing

void PeopleParent::BindTalkBox(Render::Texture* texture)
{
    // DrawTalkBox takes its picture from here, so each box must be bound just before it is drawn.
    // After a null texture it draws nothing.
    _boundTalkBox = texture;
    if (texture)
        texture->Bind(0, 0);
}

void PeopleParent::DrawTalkBox(int width, int height)
{
    if (!_boundTalkBox)
        return;
    const BoxMargins border{kBoxBorder, kBoxBorder, kBoxBorder, kBoxBorder};
    // The given size is the inside of the box, and the border is added around it: 90 x 33 inside
    // gives 120 x 63 outside.
    NineCellFrame(*_boundTalkBox, kBoxPictureWidth, kBoxPictureHeight, border, width + 2 * kBoxBorder,
                  height + 2 * kBoxBorder)
        .DrawPlain(IPoint(0, 0));
}

// Works out everything anew for the current position, so the window follows a moving person, and
// changes no state. Offsets are relative to the person, and x offsets are for a window on the
// right; DrawTalkWindow mirrors them for the left.
PeopleParent::TalkLayout PeopleParent::GetTalkLayout()
{
    TalkLayout l;
    if (_talkState == kOpening)
        l.scale = _talkScaleSpline.getGlobalFrame(_talkTimer);
    else if (_talkState == kClosing)
        l.scale = _talkScaleSpline.getGlobalFrame(1.0f - _talkTimer);
    l.scale = Clamp01(l.scale);

    const IPoint size = _talkText ? _talkText->getSize() : IPoint();
    const float w = float(size.x);
    const float h = float(size.y);
    const IPoint anchor = GetTalkAnchorOffset();
    const float ax = float(anchor.x);
    float ay = float(anchor.y);
    float tb = 0.0f;
    // With a text 40 high the box is raised by 103 and the tail starts at 65, under the text
    // instead of at its top.
    if (!_talkAbove) {
        ay -= h + 63.0f;
        tb = h + 25.0f;
    }

    // Shifts that keep the window on the screen.
    float dx = 0.0f;
    // A negative dx moves the box toward the person on both sides, since the left one is mirrored.
    // On the right, x 900, anchor 30 and width 100 reach 1050, past 994, so dx is -56. On the
    // left, x 100 with the same sizes gives -80, and the box ends at 30.
    float dy = 0.0f;
    const float rightEdge = 1024.0f - kSideMargin;
    if (_talkRight && x + ax + w + 20.0f >= rightEdge)
        dx = rightEdge - x - (w + 20.0f) - ax;
    else if (!_talkRight && x - ax - (w + 20.0f) < kSideMargin)
        dx = x - (w + 20.0f) - ax - kSideMargin;
    if (y + ay + h + 20.0f >= 768.0f) {
        // With y 700, anchor 20 and height 40 the box would end at 780, so dy is -12. The tail
        // base becomes 12, which makes up for the lift.
        dy = 768.0f - (h + 20.0f) - ay - y;
        if (_talkAbove)
            tb = y + ay + h + 20.0f - 768.0f;
    } else if (y + ay < 85.0f) {
        dy = 85.0f - y - ay;
    }
    // Near the lower screen corners the box keeps clear of the panels.
    if (y + ay + h + 20.0f > 550.0f) {
        // The edge away from the person decides. Past 750 or before 210 the box is moved at least
        // 15 toward the person; a larger shift found above is kept.
        const float farEdge = _talkRight ? x + w + 20.0f + ax : x - w - 20.0f - ax;
        if (farEdge > 750.0f || farEdge < 210.0f)
            dx = std::min(dx, -15.0f);
    }

    // The tail points back at the person: upright unless the box moved up
    // or down, then turned by at most 45 degrees.
    float a = 0.0f;
    float tailX = 0.0f;
    if (dy == 0.0f) {
        // The tail moves against the box's shift, so it stays at the person: a dx of -56 gives 56.
        // The limit keeps it from leaving the box at the far end.
        tailX = std::min(-dx, w - 10.0f);
    } else {
        // dy is not zero here, so a dx of exactly 19 either way gives a quarter turn, which is
        // limited below, and not an undefined value. With dy -12 and dx 0 the angle is about -32
        // degrees.
        a = std::atan(dy / (19.0f - std::fabs(dx)));
        // From here dx is replaced: the shift found above only served to find the angle. At -32
        // degrees the new dx is about 17 and the tail base rises by about 10.
        dx = -19.0f * std::sin(2.0f * a);
        tb += 19.0f * std::sin(a);
        if (!_talkAbove)
            tb = std::max(tb - dy, 20.0f);
        // The direction of a limited turn depends on where the box lies, not on the sign of the
        // angle, and dx takes its largest value, 19, to match.
        if (std::fabs(a) > kPi / 4.0f) {
            if (!_talkAbove) {
                a = kPi / 4.0f;
                dx = -19.0f;
            } else {
                a = -kPi / 4.0f;
                dx = 19.0f;
                tb = std::min(tb, h + 10.0f);
            }
        }
        if (!_talkAbove)
            dx = -dx;
        // Undoes the box's sideways move for the tail, so the tail turns in place.
        tailX = -dx;
    }
    l.ay = ay;
    l.dx = dx;
    l.dy = dy;
    l.tailBase = tb;
    l.tailX = tailX;
    l.tailDegrees = a * 180.0f / kPi;
    return l;
}

void PeopleParent::DrawTalkWindow()
{
    // An empty text shows no box, though the window's states and times still run.
    if (!_talkText || _talkState == kClosed || _talkText->getText().empty())
        return;
    const TalkLayout l = GetTalkLayout();
    const IPoint size = _talkText->getSize();
    const float w = float(size.x);
    const float h = float(size.y);
    const float ax = float(GetTalkAnchorOffset().x);
    const float s = l.scale;
    const float dx = l.dx;

    Render::RenderDeviceInterface* device = Render::device;
    // The caller's matrix mode is put back at the end, and every push below has its pop, so later
    // drawing is not disturbed.
    const int savedMode = device->GetMatrixMode();
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    device->PushMatrix();
    // A standing person's window sits on whole pixels; a walking one's
    // follows it smoothly.
    const bool standing = !IsWalking();
    float tx = x;
    float ty = y + l.ay + l.dy;
    if (standing) {
        tx = Whole(tx);
        ty = Whole(ty);
    }
    device->Translate(math::Vector3(tx, ty, 0.0f));
    if (_talkState == kOpening || _talkState == kClosing) {
        // The box grows out of its tail's corner.
        math::Vector3 pivot(24.0f, _talkAbove ? 28.0f : h + 39.0f, 0.0f);
        if (!_talkRight)
            pivot.x = -pivot.x;
        device->Translate(pivot);
        device->Scale(s, s, 1.0f);
        device->Translate(math::Vector3(-pivot.x, -pivot.y, 0.0f));
    }

    device->PushMatrix();
    // The left window is the right one mirrored. This push covers only the box and its tail; the
    // text is drawn after the pop, or its letters would be mirrored too.
    if (!_talkRight)
        device->Scale(-1.0f, 1.0f, 1.0f);
    float bx = ax + dx;
    if (standing)
        bx = Whole(bx);
    device->Translate(math::Vector3(bx, 0.0f, 0.0f));
    // With the border of 15 on both sides the whole box is 20 wider than the text, the same width
    // GetTalkLayout reckons with.
    const int boxW = size.x - 10;
    const int boxH = size.y - 7;
    BindTalkBox(_talkFrameTexture);
    DrawTalkBox(boxW, boxH);
    if (_talkTailTexture) {
        device->PushMatrix();
        // The tail is drawn 19 back from this point, so it turns around a spot inside its picture
        // and not around its corner.
        device->Translate(math::Vector3(l.tailX + 23.0f, l.tailBase, 0.0f));
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), l.tailDegrees);
        // When the box is raised the tail is flipped upside down to point down at the person.
        if (!_talkAbove)
            device->Scale(1.0f, -1.0f, 1.0f);
        _talkTailTexture->Draw(-19, -19);
        device->PopMatrix();
    }
    // The inner box comes last, so it covers the part of the tail that reaches into the frame.
    BindTalkBox(_talkInnerTexture);
    DrawTalkBox(boxW, boxH);
    device->PopMatrix();

    // The middle of the text, mirrored by hand: with width 100, anchor 30 and no shift it is 90 on
    // the right and -90 on the left.
    const float textX = _talkRight ? w / 2.0f + ax + dx + 10.0f : -ax - dx - w / 2.0f - 10.0f;
    _talkText->Draw(Whole(textX), h + 10.0f);
    device->PopMatrix();
    device->SetMatrixMode(savedMode);
}

void PeopleParent::DrawDreamCloud()
{
    if (_dreamState == kClosed)
        return;
    float appear[3];
    // When opening, the bubbles start at timer 0, 0.25 and 0.5, and each takes half of the time.
    // When closing they go one by one in the reverse order, the one with the picture first.
    for (int i = 0; i < 3; ++i) {
        if (_dreamState == kOpening)
            appear[i] = Clamp01(2.0f * _dreamTimer - 0.5f * float(i));
        else if (_dreamState == kClosing)
            appear[i] = Clamp01(3.0f * (1.0f - _dreamTimer) - float(i));
        else
            appear[i] = 1.0f;
    }
    const float sx = _talkRight ? 1.0f : -1.0f;
    // Only the bubbles' offsets turn with this sign: the chain runs down the screen for 1 and up
    // for -1, from the same base height.
    const float sy = _talkAbove ? 1.0f : -1.0f;
    const float baseX = x + 20.0f * sx;
    const float baseY = y + 70.0f;

    // Pulled back onto the screen along the bubbles' line.
    float fx = 0.0f;
    float fy = 0.0f;
    if (_talkRight && x + 20.0f > 930.0f)
        fx = 930.0f - x - 20.0f;
    else if (!_talkRight && x - 20.0f < 90.0f)
        fx = 90.0f - x + 20.0f;
    if (_talkAbove && y + 70.0f >= 680.0f)
        fy = 610.0f - y;
    else if (!_talkAbove && y + 70.0f < 100.0f)
        fy = 100.0f - y - 70.0f;
    // Near the lower corners the limit is stricter and replaces the shift found above: y 600 puts
    // the base at 670, so fy is -30.
    if (_talkAbove && y + 70.0f > 640.0f &&
        ((_talkRight && x + 20.0f > 780.0f) || (!_talkRight && x - 20.0f > 780.0f) ||
         (!_talkRight && x - 20.0f < 240.0f) || (_talkRight && x + 20.0f < 240.0f)))
        fy = 640.0f - y - 70.0f;
    // The shift is shared out along the chain: with fx -60 the bubbles move by -20, -40 and -60,
    // so the first stays nearest the person.
    const float stepX = fx / 3.0f;
    const float c = stepX * 30.0f * fx / 100.0f;
    if (std::fabs(fy) < std::fabs(c) && ((_talkAbove && c < 0.0f) || (!_talkAbove && c > 0.0f)))
        fy = c;
    const float stepY = fy / 3.0f;

    static const float kOffsetX[3] = {4.0f, 21.0f, 43.0f};
    static const float kOffsetY[3] = {0.0f, 6.0f, 47.0f};
    const float t = _lifeTime;
    Render::RenderDeviceInterface* device = Render::device;
    for (int i = 0; i < 3; ++i) {
        Render::Texture* bubble = _cloudBubbles[i];
        // Without its third bubble the cloud shows no picture either, since the picture is drawn
        // in that bubble's turn.
        if (!bubble)
            continue;
        float bx = baseX + sx * kOffsetX[i] + float(i + 1) * stepX;
        float by = baseY + sy * kOffsetY[i] + float(i + 1) * stepY;
        float turn = 0.0f;
        // The two small bubbles drift by up to 0.5 and 1.5 pixels, with different speeds for x and
        // y. The large one stays in place and rocks by up to 6 degrees.
        if (i < 2) {
            bx += std::sin(2.2f * t + 1.1f) * (float(i) + 0.5f);
            by += std::sin(2.5f * t + 1.9f) * (float(i) + 0.5f);
        } else {
            turn = 6.0f * std::sin(2.0f * t);
        }
        const float scale = _cloudScaleSpline.getGlobalFrame(appear[i]);
        device->PushMatrix();
        device->Translate(math::Vector3(bx, by, 0.0f));
        if (turn != 0.0f)
            device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), turn);
        device->Scale(scale, scale, 1.0f);
        // Pushed before both draws, so the picture fades together with its bubble.
        Render::PushAlpha(appear[i]);
        const IRect r = bubble->GetBitmapRect();
        bubble->Draw(-r.width / 2, -r.height / 2);
        // Drawn under the same matrix as the third bubble, so the picture grows and rocks with it
        // and stays centred.
        if (i == 2 && _dreamPicture) {
            const IRect p = _dreamPicture->GetBitmapRect();
            _dreamPicture->Draw(-p.width / 2, -p.height / 2);
        }
        Render::PopAlpha();
        device->PopMatrix();
    }
}
