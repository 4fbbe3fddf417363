#pragma once
// The caption sign with its back ropes lower on the board
// ("CaptionDialogNew"); it swings as the plain sign does.
#include "Interface/CaptionDialog.h"

class CaptionDialogNew : public CaptionDialog
{
public:
    CaptionDialogNew(const std::string& name, const Core::XmlNode* element);
    CaptionDialogNew(const std::string& name, const TiXmlElement* element);

    void SetupRopes() override;
};
