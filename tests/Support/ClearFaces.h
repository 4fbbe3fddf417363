#pragma once
// The text of a faces file ("TrainPeople.xml") in which every named person's
// face, head, phone, eyes and mouth are one picture of the test's own: with a
// clear picture a window keeps its round frame and draws nothing over it.
#include <initializer_list>
#include <string>

inline std::string ClearFacesXml(std::initializer_list<const char*> names, const std::string& picture)
{
    const std::string tex = "'" + picture + "'";
    std::string faces;
    for (const char* name : names)
        faces += std::string("<") + name + " tex=" + tex + " texHead=" + tex + " texPhone=" + tex + ">" +
                 "<Pos x='20' y='20'/><PosEye x='30' y='40'/><PosHead x='20' y='10'/><PosPhone x='5' y='5'/>" +
                 "<Eyes texEye=" + tex + " texLeft=" + tex + " texRight=" + tex + ">" +
                 "<PosLeft x='1' y='1'/><PosRight x='3' y='1'/></Eyes>" + "<Mouths><Map tex=" + tex +
                 "/></Mouths></" + name + ">";
    return "<People>" + faces + "</People>";
}
