#pragma once
// The tips box of the results screen. Every showing picks the player's next
// game tip ("Tip1", "Tip2", ... of the text tables, as far as "NumOfTips"),
// writes it letter by letter and line after line with a sparkle along each
// line and a click per line, and then lets the player page back through the
// tips already seen with the results layer's two arrow buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "Results/StatAddress.h"
#include "Results/StatEffect.h"
#include "Results/TextAppear.h"
#include "Results/TipLineSweep.h"

class TText;

class Tips : public StatEffect
{
public:
    // Takes the number of tips from the global "NumOfTips" (1 without it).
    Tips();

    // Sounds, "pause", "timeScale" (kept; the box runs in real time) and
    // "Pos", the anchor the lines are centred on.
    void Init(const Core::XmlNode* element) override;
    void Draw() override;
    void Update(float dt) override;
    // The whole tip at once, without the sweeps and line sounds still due.
    void Skip() override;
    // Picks the tip, advances the player's "CurrentTips" and lays it out.
    void Start() override;
    // "Left_Arrow_Press" and "Right_Arrow_Press" page when they may.
    void AcceptMessage(const Message& message) override;

    bool CanPrev() const;
    bool CanNext() const;
    // Page with a cross-fade; past the ends they report a failed check and page anyway.
    void PrevTip();
    void NextTip();

    // The tips' texts as the text tables hold them now, or null when they
    // hold no such tip (no log line: the showing logged it). Looked up on
    // every use, so a table read again while the box shows is never read
    // through a text it has let go.
    TText* CurrentTipText() const;
    TText* NextTipText() const;

    std::vector<TextAppear> letters; // of the tip being written
    int32_t currentTip = 0;          // the number of the tip shown, 0 for none
    int32_t nextTip = 0;             // the tip a page cross-fades to
    float fadeT = 0.0f;
    int32_t tipNumber = 1; // of the tip shown, from 1
    int32_t tipCount = 1;
    bool fading = false;
    std::vector<TipLineSweep> sweeps; // one per line

private:
    // The highest tip the player may page to: the tips reached, but never
    // past the last tip there is.
    int32_t ReachedTip() const;
    void LayOut();
    void UpdateArrows();
    static std::string TipId(int32_t number);
    // Null for a number the tables hold no tip of.
    static TText* HeldTipText(int32_t number);

    StatAddress leftArrow;
    StatAddress rightArrow;
};
