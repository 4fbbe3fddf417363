#include "Interface/MoneyText.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"

std::string MoneyText(int amount)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    return resources.GetText("MoneyPrefix")->getText() + Core::IntToString(amount) +
           resources.GetText("MoneySuffix")->getText();
}
