/*
 * Adds a caption and a picture offset to the plate base, which reads the remaining keys and calls
 * DrawCaption.
 */
#include "Results/STrophy.h"

#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Results/StatElementReader.h"

STrophy::STrophy() : StatPlate("TrophyEff", "Stat_Money") {}

void STrophy::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element);
    ReadPlate(reader);
    const std::string textId = reader.RequiredString("textId");
    // The text is copied now, so a later language change shows only after another Init. Without an
    // id the caption is empty.
    caption = textId.empty() ? std::string() : Core::ResourceManagerImpl::Instance().GetText(textId)->getText();
    posTex = reader.RequiredPoint("PosTex");
    progress = 0.0f;
    state = Idle;
}

void STrophy::DrawCaption(const IPoint& origin) const
{
    Render::SetCurrentFont("Stat_Text");
    Render::PrintString(origin + posText, caption, 1.0f, 0, false, true);
}
