/*
 * Runs an offer of coins for following a link, steered by messages. "Show" loads a banner if none
 * is held and opens the offer; "Reward" closes it, opens the banner's link, passes the message to
 * the shop and raises the saved "Advert" count, while "Cancel" and "Hide" close it unpaid. That
 * count in turn picks the first banner and decides whether a cancel brings up the hall's reward
 * timer. The arrows call Switch, whose cross-fade Update counts down and Draw paints.
 */
#include "Extras/AdvertWidget.h"

#include <cstdio>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

constexpr const char* kLogTitle = "AdvertWidget";
constexpr int kReloadKey = 114; // 'r'
const IPoint kBannerCorner(333, 305);
constexpr int kCoinOverlap = 10;

// False while there is no gameInfo, which leaves the widget inert until one exists.
bool option(const char* name) { return gameInfo && gameInfo->getBool(name); }
bool enabled() { return option("need_free_coin"); }

int advertCount() { return gameInfo ? gameInfo->getLocalInt("Advert", 0) : 0; }

// Straight to the hall's own message handling, not through the queue.
void tellHall(const char* name) { SendToLayerWidget("Hall", "Hall", Message(name)); }

// The message's int "Banner"; -1 (no such entry) when it has none.
int bannerNumber(const Message& message)
{
    const auto& values = message.getVariables().values();
    auto found = values.find("Banner");
    if (found != values.end())
        if (const int* value = boost::get<int>(&found->second))
            return *value;
    return -1;
}

void drawPicture(Render::Texture* picture, IPoint at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(at);
}

} // namespace

AdvertWidget::AdvertWidget(const std::string& name_, const Core::XmlNode* element) : GUI::Panel(name_, element) {}

AdvertWidget::AdvertWidget(const std::string& name_, const TiXmlElement* element) : GUI::Panel(name_, element) {}

AdvertWidget::~AdvertWidget() = default;

// Replaces the lists but leaves index and banner alone. After a reload index may therefore lie
// outside images, which is why Switch and reward test its range again.
void AdvertWidget::LoadSettings()
{
    const DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    images.clear();
    texts.clear();
    for (const Core::XmlNode* img = root->first_node("img"); img; img = img->next_sibling("img")) {
        Banner entry{Core::GetStringAttr(img, "id"), Core::GetStringAttr(img, "link")};
        if (gameInfo && !gameInfo->GetLink(entry.link).empty())
            images.push_back(entry);
    }
    for (const Core::XmlNode* text = root->first_node("text"); text; text = text->next_sibling("text")) {
        TText* words = resources.GetText(Core::GetStringAttr(text, "id"));
        Text entry;
        entry.position = IPoint(Core::GetIntAttr(text, "x"), Core::GetIntAttr(text, "y"));
        // A text the resource manager does not find still gets an entry, with its position but an
        // empty font and text.
        if (words) {
            entry.font = words->getStyle().GetFontName();
            entry.text = words->getText();
        }
        texts.push_back(entry);
    }
    const Core::XmlNode* money = root->first_node("money");
    moneyTexture = resources.GetTexture(Core::GetStringAttr(money, "texId"));
    moneyPosition = FPoint(money);
    const Core::XmlNode* time = root->first_node("posTime");
    timerPosition = time ? FPoint(time) : FPoint(570.0f, 275.0f);
}

// i counts the banners kept by LoadSettings, not the "img" elements: if the second of three has an
// unknown link, 1 picks the third.
void AdvertWidget::ChooseBanner(int i)
{
    if (i < 0 || i >= int(images.size())) {
        Core::LogError(kLogTitle, "there is no banner " + std::to_string(i) + " among the " +
                                      std::to_string(images.size()) + " whose links are known");
        return;
    }
    index = i;
    banner = Core::ResourceManagerImpl::Instance().GetTexture(images[std::size_t(i)].id);
}

void AdvertWidget::Switch(int step)
{
    if (fadeTime > 0.0f || !banner || index < 0 || index >= int(images.size()))
        return;
    previousBanner = banner;
    const int count = int(images.size());
    // Adding count keeps the left operand from going negative at the first banner: with 3 banners,
    // index 0 and step -1 give (0 - 1 + 3) % 3 = 2.
    index = (index + step + count) % count;
    banner = Core::ResourceManagerImpl::Instance().GetTexture(images[std::size_t(index)].id);
    fadeTime = 1.0f;
}

// Fractions are cut off, and minutes run on past the hour: 3700 seconds give "61 : 40".
std::string AdvertWidget::TimerText(float seconds)
{
    const int whole = int(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d : %02d", whole / 60, whole % 60);
    return text;
}

void AdvertWidget::show(const Message& message)
{
    if (!banner) {
        LoadSettings();
        // Entry 0 is used at a count of 2, otherwise entry 1. With a single known banner entry 1
        // does not exist, so banner stays null and no offer is made.
        ChooseBanner(advertCount() == 2 ? 0 : 1);
    }
    if (!banner) {
        // Nothing to offer: the panel is not opened and the hall goes on.
        Core::LogError(kLogTitle, "\"Show\" with no banner to show: no offer is made");
        return;
    }
    offerOpen = true;
    ScriptCall("AdvertFunc", message);
    tellHall("StopAllPers");
    tellHall("HideRewardTimer");
}

void AdvertWidget::reward(const Message& message)
{
    if (!offerOpen || !banner || index < 0 || index >= int(images.size())) {
        Core::LogError(kLogTitle, "\"Reward\" with no offer shown is ignored: nothing is paid");
        return;
    }
    // Cleared before the link is opened and the shop is told, so a further "Reward" is refused
    // until another "Show".
    offerOpen = false;
    if (gameInfo)
        gameInfo->OpenLink(images[std::size_t(index)].link);
    // The shop gets the message unchanged; kReward is not sent along, it is just the figure Draw
    // prints.
    SendToLayerWidget("Shop", "Shop", message);
    if (gameInfo)
        gameInfo->setLocalInt("Advert", advertCount() + 1);
    tellHall("HideRewardTimer");
    tellHall("StartAllPers");
}

void AdvertWidget::AcceptMessage(const Message& message)
{
    if (!enabled())
        return;
    if (message.is("Init")) {
        LoadSettings();
        ChooseBanner(bannerNumber(message));
    } else if (message.is("Show")) {
        show(message);
    } else if (message.is("Reward")) {
        reward(message);
    } else if (message.is("Cancel", "press")) {
        offerOpen = false;
        // The count rises with each accepted reward, so the timer returns on a cancel made after
        // exactly 2 or 5 of them.
        const int count = advertCount();
        if (count == 2 || count == 5)
            tellHall("ShowRewardTimer");
        tellHall("StartAllPers");
    } else if (message.is("KeyPress") && option("DevMode")) {
        if (Core::StringToInt(message.getData()) == kReloadKey)
            LoadSettings();
    } else if (message.is("Hide")) {
        offerOpen = false;
        ScriptCall("AdvertFunc", message);
    } else if (message.is("Left_Arrow", "press")) {
        Switch(-1);
    } else if (message.is("Right_Arrow", "press")) {
        Switch(1);
    }
}

// fadeTime may end slightly below zero, so the other methods test for more than zero rather than
// for equality.
void AdvertWidget::Update(float dt)
{
    if (fadeTime > 0.0f)
        fadeTime -= dt;
}

void AdvertWidget::Draw()
{
    if (!enabled())
        return;
    GUI::Panel::Draw();
    drawPicture(banner, kBannerCorner);
    // The new banner is already drawn at full strength; the old one lies over it with the
    // remaining time as its alpha, so at 0.25 it is a quarter opaque.
    if (fadeTime > 0.0f && previousBanner) {
        Render::PushAlpha(fadeTime);
        drawPicture(previousBanner, kBannerCorner);
        Render::PopAlpha();
    }
    Render::SetCurrentFont("Stat_Text");
    Render::PrintStringF(timerPosition.x, timerPosition.y, TimerText(gameInfo ? gameInfo->GetRewardTimer() : 0.0f),
                         1.0f, 0, false, true);
    for (const Text& text : texts) {
        Render::SetCurrentFont(text.font);
        Render::PrintString(text.position, text.text, 1.0f, 0, false, true);
    }
    // The sum starts kCoinOverlap pixels inside the coin's right edge: with the coin at x 400 and
    // 48 wide, at 438. The coin is drawn afterwards and so lies on top.
    const int coinWidth = moneyTexture ? moneyTexture->GetBitmapRect().width : 0;
    Render::SetCurrentFont("Stat_Money");
    Render::PrintStringF(moneyPosition.x + float(coinWidth - kCoinOverlap), moneyPosition.y,
                         std::to_string(kReward), 1.0f, 0, false, true);
    if (moneyTexture) {
        moneyTexture->Bind(0, 0);
        moneyTexture->DrawAtF(moneyPosition);
    }
}

// Presses are neither taken nor handed to the panel; the widget's buttons act through messages in
// AcceptMessage.
bool AdvertWidget::MouseDown(IPoint /*point*/) { return false; }

void AdvertWidget::MouseUp(IPoint /*point*/) {}

void AdvertWidget::MouseMove(IPoint point)
{
    if (enabled())
        GUI::Panel::MouseMove(point);
}
