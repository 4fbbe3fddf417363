#pragma once
// The advertising banner: an in-game panel offering the player 1000 coins
// for following an advertising link. It shows one of its banner pictures
// (two arrows leaf through them, cross-fading over a second), the reward
// beside a coin, the reward timer and a few texts; while it is open the
// hall's characters stand still and the hall's reward timer is hidden.
// Messages steer it; the script function "AdvertFunc" opens and closes
// its layer. With the game option "need_free_coin" off it is inert.
#include <string>
#include <vector>

#include "GUI/Panel.h"
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class AdvertWidget : public GUI::Panel
{
public:
    static constexpr const char* kSettingsFile = "Advert_Settings.xml";
    static constexpr int kReward = 1000;

    struct Banner
    {
        std::string id;   // the picture
        std::string link; // the name of an advertising link
    };
    struct Text
    {
        IPoint position;
        std::string font;
        std::string text;
    };

    AdvertWidget(const std::string& name, const Core::XmlNode* element);
    AdvertWidget(const std::string& name, const TiXmlElement* element);
    ~AdvertWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // Reads the settings again; a file that cannot be read changes nothing.
    // Only banners whose link the game knows are kept.
    void LoadSettings();
    // Shows entry i at once; an entry there is not is logged and changes
    // nothing.
    void ChooseBanner(int i);
    // One step back (-1) or forward (+1), wrapping, with the cross-fade;
    // nothing while a cross-fade runs or with no banner shown.
    void Switch(int step);
    // "2 : 05" for 125.7 seconds.
    static std::string TimerText(float seconds);

    std::vector<Banner> images;
    int index = -1;
    Render::Texture* banner = nullptr;         // the resource manager's, as the others
    Render::Texture* previousBanner = nullptr;
    float fadeTime = 0.0f;
    std::vector<Text> texts;
    Render::Texture* moneyTexture = nullptr;
    FPoint moneyPosition;
    FPoint timerPosition{570.0f, 275.0f};
    // A "Show" opened the offer now shown and no "Reward", "Cancel" or
    // "Hide" has ended it: a reward is paid once per offer.
    bool offerOpen = false;

private:
    void show(const Message& message);
    void reward(const Message& message);
};
