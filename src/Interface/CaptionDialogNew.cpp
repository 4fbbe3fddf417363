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

void CaptionDialogNew::SetupRopes()
{
    Holes at;
    at.leftFront = IPoint(-122, 3);
    at.leftBack = IPoint(-112, 24);
    at.rightFront = IPoint(100, 0);
    at.rightBack = IPoint(100, 22);
    setupRopes(at);
}
