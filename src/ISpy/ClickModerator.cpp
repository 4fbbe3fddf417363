#include "ISpy/ClickModerator.h"

#include <limits>
#include <string>

#include "App/LayerWidgets.h"
#include "Core/Log.h"
#include "Core/Message.h"
#include "MM/Manager.h"

namespace {

const int kPenaltyMoney = -5;
// The penalty shows a little above the click.
const int kPenaltyRise = 50;

// The number in "value" of the child; false (logged) when the child is missing.
template <class T>
bool ReadSetting(const Core::XmlNode* element, const char* child, T& value)
{
    const Core::XmlNode* node = element ? element->first_node(child) : nullptr;
    if (!node) {
        Core::LogError("ISpyField", std::string("\"ClickModerator\" of the settings has no \"") + child + "\"");
        return false;
    }
    value = T();
    Core::ReadXmlAttribute(node, "value", value);
    return true;
}

} // namespace

ClickModerator::ClickModerator(const Core::XmlNode* settings)
{
    const Core::XmlNode* element = settings ? settings->first_node("ClickModerator") : nullptr;
    // A limit of 0 would block the first click of every level: a settings
    // file without the limit leaves the player's clicks alone instead.
    maxClicks = std::numeric_limits<int>::max();
    if (!element) {
        Core::LogError("ISpyField", "the settings have no \"ClickModerator\": quick clicks are never blocked");
        return;
    }
    ReadSetting(element, "ControlPeriod", controlPeriod);
    if (!ReadSetting(element, "MaxClicks", maxClicks))
        maxClicks = std::numeric_limits<int>::max();
    ReadSetting(element, "Penalty", penaltyTime);
}

bool ClickModerator::OnClick(const IPoint& point)
{
    if (int(clickTimes.size()) < maxClicks) {
        clickTimes.push_back(clock);
        return false;
    }
    MM::Manager::Instance().PlaySample("BlockMouse", false);
    blocked = true;
    clock = 0.0f;
    clickTimes.clear();

    Message penalty("Penalty");
    penalty.getVariables().setInt("penalty", kPenaltyMoney);
    penalty.getVariables().setPoint("pos", IPoint(point.x, point.y + kPenaltyRise));
    SendToLayerWidget("ISpyField", "ISpyField", penalty);
    return true;
}

void ClickModerator::Update(float dt)
{
    clock += dt;
    if (blocked) {
        if (penaltyTime < clock) {
            MM::Manager::Instance().PlaySample("UnBlockMouse", false);
            blocked = false;
        }
    } else if (!clickTimes.empty() && clock > clickTimes.front() + controlPeriod) {
        clickTimes.pop_front();
    }
}

void ClickModerator::Reset()
{
    blocked = false;
    clickTimes.clear();
    clock = 0.0f;
}
