#include "Results/Total.h"

#include "Core/StringUtils.h"
#include "Results/StatElementReader.h"

Total::Total() : StatPlate("TotalEff", "Stat_Total_Money") {}

void Total::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element);
    ReadPlate(reader);
    drawBacks = reader.BoolOr("drawBacks", true);
    progress = 0.0f;
    state = Idle;
}

std::string Total::ShownMoneyText() const { return drawBacks ? MoneyText(money) : Core::IntToString(money); }

void Total::Landed()
{
    // The caption widget decides what "Rand" does: a new picture or a swing.
    statistic.Send(Message("Rand"));
}
