// The garden's purchases: reading them, the small queries the scene asks of
// them, and the developer save of the premium edition's garden file.
#include "Garden/Garden.h"

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

namespace {

const char* const kLogTitle = "Garden";
const char* const kSource = ".\\src\\Garden";
const char* const kPremiumPurchasesFile = "Premium\\Purchases.xml";
// Only the first 20 purchases have designs named by an ending.
const int kDesignedPurchases = 20;

// The endings that name a design, after the last three letters of a name
// are widened ("mer", "ew1", "ew2").
std::string DesignEnding(const std::string& objectName)
{
    std::string ending = objectName.substr(objectName.size() - 3);
    if (ending == "mer")
        ending = "Amer";
    else if (ending == "ew1")
        ending = "New1";
    else if (ending == "ew2")
        ending = "New2";
    for (const char* known : {"Mex", "Eur", "Amer", "New", "New1", "New2"})
        if (ending == known)
            return ending;
    return std::string();
}

} // namespace

void Garden::LoadPurchases(const Core::XmlNode* section)
{
    purchases = ReadPurchaseSection(section);
}

int Garden::GetPurchaseVariant(int index) const
{
    // Callers use fixed indices; a scene file with fewer purchases must not
    // send them past the end.
    if (index < 0 || index >= static_cast<int>(purchases.size()))
        return 0;
    return purchases[static_cast<std::size_t>(index)].chosenVariant;
}

bool Garden::HasPurchase(const std::string& name) const
{
    for (const Purchase& purchase : purchases)
        if (purchase.name == name)
            return true;
    return false;
}

bool Garden::IsPurchaseBought(const std::string& name) const
{
    if (name.empty())
        return true;
    if (name == "trade_house")
        return false;
    for (const Purchase& purchase : purchases)
        if (purchase.name == name)
            return purchase.chosenVariant > 0;
    return true;
}

std::string Garden::PurchaseSuffix(int index) const
{
    if (index >= kDesignedPurchases || index < 0 || index >= static_cast<int>(purchases.size()))
        return std::string();
    const Purchase& purchase = purchases[static_cast<std::size_t>(index)];
    const int variant = purchase.chosenVariant;
    if (variant <= 0 || variant >= static_cast<int>(purchase.variants.size()))
        return std::string();
    const std::vector<std::string>& shown = purchase.variants[static_cast<std::size_t>(variant)];
    if (shown.empty() || shown.front().size() < 3)
        return std::string();
    const std::string ending = DesignEnding(shown.front());
    if (ending.empty())
        ReportAssertion("Ne standartnoe okonchanie y pokypki " + Core::IntToString(index), kAssertionFailed, kSource,
                        __LINE__);
    return ending;
}

void Garden::SavePremiumPurchases()
{
    // A developer's edit; a game that is played never rewrites its data.
    if (!gameInfo || !gameInfo->getBool("DevMode")) {
        Core::LogError(kLogTitle, std::string("the scene is saved only in developer mode; ") + kPremiumPurchasesFile +
                                      " is not written");
        return;
    }
    if (!gameInfo->PremiumMode()) {
        ReportAssertion("Данные не сохранятся. Включите режим ПРЕМИУМ!", kAssertionFailed, kSource, __LINE__);
        return;
    }
    SavePurchaseFile(
        kPremiumPurchasesFile, [this](const std::string& name) { return Find(name); }, purchases, kLogTitle, kSource);
}
