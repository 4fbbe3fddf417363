/*
 * Repeats the rope setup after the base constructor, whose virtual call cannot reach this
 * override; the back holes get y values larger by 8 and 9.
 */
#include "Interface/CaptionDialogNew.h"

CaptionDialogNew::CaptionDialogNew(const std::string& name_, const Core::XmlNode* element)
    : CaptionDialog(name_, element)
{
    // The base's construction laid the ropes its own way.
    CaptionDialogNew::SetupRopes();
}

CaptionDialogNew::CaptionDialogNew(const std::string& name_, const TiXmlElement* element)
    : CaptionDialog(name_, element)
{
    CaptionDialogNew::SetupRopes();
}

void CaptionDialogNew::SetupRopes() { setupRopes(IPoint(-112, 24), IPoint(100, 22)); }
