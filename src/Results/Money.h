#pragma once
// One amount of the results screen as a counting number. While it waits the
// amount leaves the hidden-object board's money panel; after its flight the
// number lands and counts up from 0, and "AddMoney" makes it count on. The
// effect named "hint", the reward for unused hints, never touches the board.
#include <cstdint>
#include <string>

#include "Results/StatAddress.h"
#include "Results/StatEffect.h"

// Raised by the coin fly-ins when the player skips the results: the next
// started money effect shows its full value at once and, unless it is the
// "hint" one, empties the board's money panel and lowers the flag.
extern bool StatMoneySkipFlag;

class Money : public StatEffect
{
public:
    Money();

    // "name", sounds, "drawBacks", "pause", "timeScale", "font", "Pos" (the
    // number's right end); "needStartEff" is accepted and changes nothing.
    void Init(const Core::XmlNode* element) override;
    void Draw() override;
    void Update(float dt) override;
    // Ends a running count at its target and shows the number standing.
    void Skip() override;
    // "SetMoney" and "AddMoney", each with the amount as decimal data.
    void AcceptMessage(const Message& message) override;

    // The number as drawn now; empty while nothing is visible.
    std::string DisplayText() const;

    int32_t target = 0;    // the value to count on to; 0 while no count runs
    float current = 0.0f;  // the amount shown
    float speed = 100.0f;  // units per second of a running count
    std::string font;
    std::string name;
    bool drawBacks = true; // prefix and suffix, and the count-up from 0
    bool addSent = false;  // the amount left the board's money panel

private:
    bool TouchesBoard() const { return name != "hint"; }

    // The board's widget, which keeps the level's money panel.
    StatAddress field;
};
