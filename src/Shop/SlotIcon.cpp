/*
 * Reads one catalogue purchase and its designs from XML, logging bad rows instead of rejecting
 * them.
 */
#include "Shop/SlotIcon.h"

#include <cstdio>

#include "Core/Log.h"
#include "Shop/CatalogueXml.h"

SlotIcon::SlotIcon(const Core::XmlNode* element, int priceMultiplier, int index)
{
    const std::string owner = "purchase " + std::to_string(index);
    const CatalogueXml xml(element, owner);
    name = xml.Text("Name");
    tailSide = xml.Text("StateToolTip");
    numObjects = xml.Int("numObjects");
    // The width is optional: it stays 0 when the attribute is missing or does not start with a
    // number.
    textWidth = 0;
    if (const auto* width = element->first_attribute("widthText"))
        std::sscanf(width->value(), "%d", &textWidth);
    iconsPos = xml.Point("PosIcons");
    tooltipPos = xml.Point("PosToolTip");
    // The size is read before the new design is added, so the log names count from "design 0".
    for (const Core::XmlNode* icon = element->first_node("Icon"); icon; icon = icon->next_sibling("Icon"))
        icons.emplace_back(icon, priceMultiplier, owner + " design " + std::to_string(icons.size()));

    if (numObjects < 1)
        Core::LogError("SlotIcons", owner + " (" + name + "): \"numObjects\" must be at least 1");
    if (icons.empty())
        Core::LogError("SlotIcons", owner + " (" + name + "): no \"Icon\"; it has nothing to sell");
}
