#pragma once
// The results screen of a hidden-object level ("ISpyStatistic", the widget
// "Statistic" of the layer "ISpyStatistic"): over the chicken panel it counts
// the level's money up with the effects of "Statistics.xml", flies money and
// time figures in, shades the screen around its plates, and shows its
// buttons once a delay has run out or the player skips. On "show" the
// level's total goes to the player's "MoneyInLevel" for the farm screen.
#include <map>
#include <memory>
#include <string>

#include "Interface/FadeRectSet.h"
#include "Interface/HandButtonList.h"
#include "Results/StatAddress.h"
#include "Results/StatChickenPanel.h"
#include "Results/StatCoinFly.h"
#include "Results/StatEffect.h"
#include "Results/StatTimeFly.h"

class ISpyStatistic : public StatChickenPanel
{
public:
    // The chicken panel from the element; the description file is read on
    // "FirstStartLayer" and on every "show".
    ISpyStatistic(const std::string& name, const Core::XmlNode* element);
    ISpyStatistic(const std::string& name, const TiXmlElement* element);
    ~ISpyStatistic() override;

    // Always taken: a click in the board's strip also reaches the board, and
    // a click while the counting runs skips it.
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    // "Get Money": "Money" with the money as "%e".
    Message QueryState(const Message& message) override;

    // Reads "Statistics.xml" and builds the shading, effects, fly-ins and
    // buttons afresh; an unreadable or broken file leaves them as they were.
    void LoadDescription();
    // The element and every following sibling of its name, as buttons of
    // this screen added to the list.
    void ReadButtons(HandButtonList& list, const Core::XmlNode* element);
    void ReadButtons(HandButtonList& list, const TiXmlElement* element);
    // The level's figures back to a level's start.
    void ResetLevel();
    // The counting skipped: every effect and fly-in at its end.
    void FinishStatistic();
    // The layout section for the level kind: "collector_timed" for a timed
    // collector or bonus level, else "normal_relaxed".
    std::string SectionName() const;

    // Null when the description did not make it.
    StatEffect* Effect(const std::string& key) const;

    enum State : int
    {
        Hidden = 0,
        Appearing = 1,
        Shown = 2,
        Closed = 4,
    };

    FadeRectSet rects;
    HandButtonList buttons;
    // By key in byte order: the order they start, update, skip and draw in.
    std::map<std::string, std::unique_ptr<StatEffect>> effects;
    StatCoinFly moneyFly;
    StatCoinFly coinFly;
    StatTimeFly timeFly;
    int state = Hidden;
    float appearTime = 0.0f;
    int money = 0;      // earned by serving customers
    int coinMoney = 0;  // from coins found
    int hintMoney = 0;  // for the hints not used
    float buttonDelay = 0.0f;
    std::string levelKind;
    int vegetableCount = -1; // of a bonus level; -1 until the script sets it

private:
    void Show();
    void Hide();
    void StartLevel();
    void BonusEvent(const std::string& event);
    // The effect's message; a missing effect is logged and skipped.
    void SendToEffect(const std::string& key, const Message& message);
    // The board's answer to "IsBonusLevel"; empty without a board.
    std::string AskBonusLevel();
    // Keeps the effect under the key unless the key is taken (the later one
    // is then freed).
    void StoreEffect(const std::string& key, std::unique_ptr<StatEffect> effect);
    void ReadSection(const Core::XmlNode* section);
    void ReadCaption(const Core::XmlNode* text);
    template <class Node>
    void ReadButtonsOf(HandButtonList& list, const Node* element);

    StatAddress board;
    StatAddress match3;
};
