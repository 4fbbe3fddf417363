#pragma once
// Fixtures for the shop's parts: panel elements written from a few values,
// and pictures filed under ids for them.
#include <string>

#include "WidgetKinds/KindsTestSupport.h"

// A panel element: "time" and "state" as given (an empty text leaves the
// attribute out), a path from in (200, 300) at 0 to out (200, -200) at 1
// unless another is given, and the rest of the children as written.
inline std::string PanelXml(const std::string& time, const std::string& state, const std::string& children = "",
                            const std::string& path = "<path><key time=\"1\" x=\"200\" y=\"-200\"/>"
                                                      "<key time=\"0\" x=\"200\" y=\"300\"/></path>")
{
    std::string attributes;
    if (!time.empty())
        attributes += " time=\"" + time + "\"";
    if (!state.empty())
        attributes += " state=\"" + state + "\"";
    return "<Panel" + attributes + ">" + path + children + "</Panel>";
}

// A button element of the kind with the pictures "<name>.n", ".a", ".p"
// and ".d", its centre at (x, y) in the panel.
inline std::string ButtonXml(const std::string& type, const std::string& name, int x, int y)
{
    return "<button type=\"" + type + "\" name=\"" + name + "\"><texture normal=\"" + name + ".n\" active=\"" +
           name + ".a\" pressed=\"" + name + ".p\" disable=\"" + name + ".d\"/><position x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\"/></button>";
}
