/*
 * Picks a numbered tip, writes it letter by letter and then pages between tips with a cross-fade.
 * Start chooses the tip, and LayOut turns it into one TextAppear per character and one sweep per
 * line. While Playing, Update runs the letters until all are shown; from Shown on, Draw prints the
 * whole text from the tables instead. tipNumber changes as soon as a page is asked for, but
 * currentTip stays on the old tip until the fade is over. In Idle neither Update nor Draw does
 * anything.
 */
#include "Results/Tips.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/Utf8.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Results/StatElementReader.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const float kLineDelay = 0.4f;     // seconds between the starts of two lines
const float kLetterDelay = 0.025f; // seconds between two letters of a line
const float kLetterSpeed = 4.0f;   // a letter fades in over a quarter second
const char* const kLetterFont = "TextInPanel";
const int kLineOffset = 9;         // pixels per line the written tip stands higher
const float kLineSoundGap = 0.4f;  // seconds
const float kFadeSpeed = 4.0f;     // of the page cross-fade, per second
const float kVoiceFadeTime = 0.5f; // seconds
const char* const kSourceFile = "Results/Tips.cpp";

int LocalInt(const char* name, int def) { return gameInfo ? gameInfo->getLocalInt(name, def) : def; }

} // namespace

Tips::Tips()
    : tipCount(gameInfo ? gameInfo->getGlobalInt("NumOfTips", 1) : 1), leftArrow("ISpyStatistic", "Stat_Left_Arrow"),
      rightArrow("ISpyStatistic", "Stat_Right_Arrow")
{
}

void Tips::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element, "Tips");
    ReadTiming(reader);
    currentTip = 0;
    nextTip = 0;
    progress = 0.0f;
    state = Idle;
    tipNumber = 1;
    fadeT = 0.0f;
    fading = false;
}

std::string Tips::TipId(int32_t number) { return "Tip" + Core::IntToString(number); }

TText* Tips::HeldTipText(int32_t number)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    const std::string id = TipId(number);
    // HasText comes first so that a missing tip gives null, not the empty text that GetText hands
    // to LayOut.
    return number > 0 && resources.HasText(id) ? resources.GetText(id) : nullptr;
}

TText* Tips::CurrentTipText() const { return HeldTipText(currentTip); }

TText* Tips::NextTipText() const { return HeldTipText(nextTip); }

int32_t Tips::ReachedTip() const { return std::min(LocalInt("CurrentTips", 1), tipCount); }

// No paging while the tip is being written or a fade runs, so a fade has one old and one new tip
// to deal with.
bool Tips::CanPrev() const { return state == Shown && !fading && tipNumber > 1; }

bool Tips::CanNext() const { return state == Shown && !fading && tipNumber < ReachedTip(); }

void Tips::UpdateArrows()
{
    leftArrow.Send(Message(CanPrev() ? "Enable" : "Disable"));
    rightArrow.Send(Message(CanNext() ? "Enable" : "Disable"));
}

void Tips::Start()
{
    StartFlyLoop();
    state = Playing;
    progress = -pause;
    fading = false;
    fadeT = 0.0f;

    // With 20 tips and a stored 4, this showing takes tip 5 and stores 5; with a stored 20 it
    // draws a tip at random and leaves the count alone.
    tipNumber = LocalInt("CurrentTips", 0);
    // A count past the last tip (fewer tips in newer data) counts as all
    // seen too, so the box never asks for a tip that is not there.
    if (tipNumber >= tipCount) {
        // Any tip but the last one, which the player saw when reaching it.
        tipNumber = RandomBetween(1, tipCount);
    } else {
        ++tipNumber;
        if (gameInfo)
            gameInfo->setLocalInt("CurrentTips", tipNumber);
    }
    currentTip = tipNumber;
    // The state is already Playing, so this disables both arrows until the tip is written.
    UpdateArrows();
    auxTimer = -pause;
    // Needs currentTip and makes new letters, which is why they are started after it.
    LayOut();
    for (TextAppear& letter : letters)
        letter.Start();
}

void Tips::LayOut()
{
    letters.clear();
    sweeps.clear();
    // A missing tip is an empty text (logged here, once per showing): no
    // lines at all, so nothing sounds or sparkles.
    TText* tip = Core::ResourceManagerImpl::Instance().GetText(TipId(currentTip));
    const bool empty = tip->getText().empty();
    const std::vector<TLine> noLines;
    const std::vector<TLine>& lines = empty ? noLines : tip->getLines();
    const int n = int(lines.size());
    auxCounter = n;
    sweeps.reserve(lines.size());
    for (int m = 0; m < n; ++m) {
        const IPoint size = lines[std::size_t(m)].getSize();
        const int w = size.x, h = size.y;
        const float lineStart = float(m) * kLineDelay + pause;
        // Each line is centred on pos.x by its own width, and y falls from line to line. Three
        // lines of height 20 get offsets of +7, -13 and -33 from pos.y, the 27 pixels of 3 x 9
        // being added to each.
        const IPoint origin = pos - IPoint(w / 2, (m + 1) * h - kLineOffset * n);

        TipLineSweep sweep;
        sweep.start = origin + IPoint(0, h / 2);
        sweep.end = origin + IPoint(w, h / 2);
        sweep.delay = lineStart;
        sweeps.push_back(sweep);

        const std::string text = lines[std::size_t(m)].getText();
        // Counted in characters, not bytes, so a letter of several bytes stays whole.
        const int count = Core::Utf8Length(text);
        for (int i = 0; i < count; ++i) {
            TextAppearParams params;
            params.text = Core::Utf8Substr(text, i, 1);
            params.font = kLetterFont;
            // The fifth letter of the third line gets a pause of 0.8 + 0.1 = 0.9 seconds on top of
            // the box's own. The next line's first letter has the same pause as this line's
            // seventeenth, so long lines overlap in time.
            params.pause = lineStart + float(i) * kLetterDelay;
            // The place comes from the width of all the text before the letter, measured in the
            // same font that TextAppear prints with.
            params.x = origin.x + Render::GetStringWidthInFont(Core::Utf8Substr(text, 0, i), kLetterFont);
            params.y = origin.y;
            params.timeScale = kLetterSpeed;
            letters.emplace_back(params);
        }
    }
}

void Tips::Update(float dt)
{
    if (state == Idle)
        return;
    if (state == Playing) {
        progress += dt;
        // With no letters this stays true, so an empty tip is Shown at the first update.
        bool allShown = true;
        for (TextAppear& letter : letters) {
            letter.Update(dt);
            allShown = allShown && letter.IsShown();
        }
        // Silent through the wait, full from half a second on.
        if (progress < 0.5f)
            SwellFlyVoice();
        if (allShown) {
            FadeFlyVoice(kVoiceFadeTime);
            state = Shown;
            UpdateArrows();
        }
        auxTimer += dt;
        // One sound per line: the timer starts at -pause and falls back to -0.4, the same distance
        // as between line starts, until the counter is used up.
        if (auxTimer > 0.0f && auxCounter > 0) {
            auxTimer = -kLineSoundGap;
            PlayOnce("StatisticLineTips");
            --auxCounter;
        }
    } else if (fading) {
        // At 4 per second a page takes a quarter of a second.
        fadeT += kFadeSpeed * dt;
        // The draw runs the old tip out by 0.5 and the new one in by 1.
        if (fadeT >= 1.0f) {
            fading = false;
            // The new tip becomes the current one only here, as Draw needs the old one for the
            // first half of the fade.
            currentTip = nextTip;
            fadeT = 0.0f;
        }
    }
    for (TipLineSweep& sweep : sweeps)
        sweep.Update(dt);
}

void Tips::Draw()
{
    if (state == Idle)
        return;
    if (state == Playing) {
        for (TextAppear& letter : letters)
            letter.Draw();
    } else if (state == Shown) {
        const float x = float(pos.x), y = float(pos.y);
        TText* shown = CurrentTipText();
        if (!fading) {
            if (shown)
                shown->Draw(x, y);
        } else {
            // It runs from 1 to -1: at a fadeT of 0.25 the old tip has alpha 0.5, at 0.5 neither
            // shows, and at 0.75 the new one has 0.5.
            const float out = 1.0f - 2.0f * fadeT;
            if (shown) {
                Render::PushAlpha(math::clamp(0.0f, 1.0f, out));
                shown->Draw(x, y);
                Render::PopAlpha();
            }
            if (TText* next = NextTipText()) {
                Render::PushAlpha(math::clamp(0.0f, 1.0f, -out));
                next->Draw(x, y);
                Render::PopAlpha();
            }
        }
    }
    for (TipLineSweep& sweep : sweeps)
        sweep.Draw();
}

void Tips::Skip()
{
    // Draw stops using the letters in this state, so they need not be finished, and the line
    // sounds end because they are tied to Playing. The state has to be set before UpdateArrows,
    // which disables both arrows in any other.
    state = Shown;
    for (TipLineSweep& sweep : sweeps)
        sweep.Stop();
    FadeFlyVoice(kVoiceFadeTime);
    UpdateArrows();
}

void Tips::AcceptMessage(const Message& message)
{
    if (message.is("Left_Arrow_Press")) {
        // The arrow buttons are not disabled during a fade, so a press in that time is dropped
        // here.
        if (CanPrev())
            PrevTip();
    } else if (message.is("Right_Arrow_Press")) {
        if (CanNext())
            NextTip();
    }
}

void Tips::PrevTip()
{
    if (!CanPrev())
        ReportAssertion("Try to set prev Tip, but can't", kAssertionFailed, kSourceFile, __LINE__);
    fadeT = 0.0f;
    --tipNumber;
    nextTip = tipNumber;
    // Asked after tipNumber has moved: going from 2 to 1 disables the left arrow, and the right
    // one is enabled if a later tip has been reached.
    if (!CanPrev())
        leftArrow.Send(Message("Disable"));
    if (CanNext())
        rightArrow.Send(Message("Enable"));
    // Set last, because CanPrev and CanNext answer false during a fade and would give the arrows
    // the wrong message.
    fading = true;
}

void Tips::NextTip()
{
    if (!CanNext())
        ReportAssertion("Try to set next Tip, but can't", kAssertionFailed, kSourceFile, __LINE__);
    fadeT = 0.0f;
    ++tipNumber;
    nextTip = tipNumber;
    // The mirror of PrevTip: with 5 tips reached, going from 4 to 5 disables the right arrow and
    // enables the left. Here too fading is set after the arrows.
    if (!CanNext())
        rightArrow.Send(Message("Disable"));
    if (CanPrev())
        leftArrow.Send(Message("Enable"));
    fading = true;
}
