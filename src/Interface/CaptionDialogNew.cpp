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
    Holes holes;
    holes.leftFront = IPoint(-122, 3);
    holes.leftBack = IPoint(-112, 24);
    holes.rightFront = IPoint(100, 0);
    holes.rightBack = IPoint(100, 22);
    layRopes(holes);
}
