#pragma once
// The extras page of the bonus levels: decorative items, the level icons
// (each asks the layer to start its level), the frame and the player's
// money, into which it banks a finished bonus level's money. Leaving the
// page is the layer's business: it has no back button of its own.
#include <memory>
#include <string>
#include <vector>

#include "Extras/BonusItem.h"
#include "Extras/ExtrasPageFrame.h"
#include "Extras/LevelIcon.h"
#include "GUI/Widget.h"
#include "Shop/MoneyCounter.h"

class BonusLevels : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "Premium\\BonusLevels_Settings.xml";

    BonusLevels(const std::string& name, const Core::XmlNode* element);
    BonusLevels(const std::string& name, const TiXmlElement* element);
    ~BonusLevels() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // A file that cannot be read leaves the page as it was (logged).
    void LoadSettings();
    // "LevelComplete": the level's money into the player's cash.
    void BankLevelMoney();

    bool loaded = false;
    std::vector<std::shared_ptr<BonusItem>> items;
    std::vector<std::shared_ptr<LevelIcon>> icons;
    ExtrasPageFrame frame;
    MoneyCounter money;

private:
    void construct();
};
