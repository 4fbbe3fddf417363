// The hall's purchases: reading them and "NewPurchases.xml", the developer
// save, the queries the shop, the people and the scripts ask, the purchases
// designed object by object, and the random choices among purchases.
#include "Hall/Hall.h"

#include <algorithm>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "People/HallPurchaseIndex.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

namespace {

const char* const kLogTitle = "Hall";
const char* const kSource = ".\\src\\Hall";
const char* const kNewPurchasesFile = "NewPurchases.xml";

// Roof, Ground, Coop, Wall and Tree: never the answer of the good choice
// that leaves out the big parts of the barn.
bool IsExcepted(int index)
{
    // These are positions in the purchase list, so they name the right purchases only while the
    // list follows the index table that LoadPurchases compares it with.
    return index == 0 || index == 5 || index == 7 || index == 8 || index == 18;
}

} // namespace

void Hall::LoadPurchases(const Core::XmlNode* section)
{
    _purchases = ReadPurchaseSection(section);
    // The progress digits and every script address purchases by the fixed
    // index table, so a file in another order points them at the wrong ones.
    for (std::size_t i = 0; i < _purchases.size(); ++i) {
        const int expected = HallPurchaseIndex(_purchases[i].name, false);
        // A mismatch is only logged; the purchase stays where the file put it.
        if (expected != static_cast<int>(i))
            Core::LogError(kLogTitle, "purchase \"" + _purchases[i].name + "\" stands at " +
                                          Core::IntToString(static_cast<int>(i)) + " but its index is " +
                                          Core::IntToString(expected));
    }
}

void Hall::SavePurchases()
{
    // The file the purchases were read from: in the premium mode that is the
    // premium copy, which a save into the other file would never reach.
    SavePurchaseFile(
        _purchaseFile, [this](const std::string& name) { return FindObject(name); }, _purchases, kLogTitle, kSource);
}

void Hall::LoadNewPurchases()
{
    // Both references and the per-object choices belong to the previous list, so they go with it.
    // RestoreObjectVariants has to run after this, since it checks names against the new list and
    // its results would be wiped here.
    _selectedRef.Reset();
    _designHoverRef.Reset();
    _newPurchaseNames = ReadNewPurchaseList(kNewPurchasesFile);
    _objectVariants.clear();
}

// Returns the number of purchases, not how many were changed. The per-object choices are left as
// they are.
int Hall::ResetPurchaseVariants()
{
    for (HallPurchase& purchase : _purchases)
        purchase.chosenVariant = 0;
    return static_cast<int>(_purchases.size());
}

// The shared guard of the queries by index: it logs who asked, and the caller then answers with a
// neutral value such as 0 or an empty name.
bool Hall::CheckIndex(int index, const char* asker) const
{
    if (index >= 0 && index < static_cast<int>(_purchases.size()))
        return true;
    Core::LogError(kLogTitle, std::string(asker) + ": no purchase " + Core::IntToString(index));
    return false;
}

int Hall::GetPurchaseVariant(int index) const
{
    return CheckIndex(index, "GetPurchaseVariant") ? _purchases[static_cast<std::size_t>(index)].chosenVariant : 0;
}

int Hall::GetPurchaseVariantByName(const std::string& name) const
{
    // A name off the table is reported by the table and gives an index past
    // every purchase.
    const int index = HallPurchaseIndex(name, true);
    return index < static_cast<int>(_purchases.size()) ? _purchases[static_cast<std::size_t>(index)].chosenVariant : 0;
}

bool Hall::IsPurchaseBought(int index) const
{
    return GetPurchaseVariant(index) != 0;
}

std::string Hall::GetPurchaseName(int index) const
{
    return CheckIndex(index, "GetPurchaseName") ? _purchases[static_cast<std::size_t>(index)].name : std::string();
}

bool Hall::IsPurchaseBoughtByName(const std::string& name) const
{
    // No name means no condition, so it counts as met. A name that no purchase carries gets the
    // same answer at the end.
    if (name.empty())
        return true;
    for (const HallPurchase& purchase : _purchases)
        if (purchase.name == name)
            return purchase.chosenVariant > 0;
    return true;
}

int Hall::CountBoughtPurchases() const
{
    return static_cast<int>(std::count_if(_purchases.begin(), _purchases.end(),
                                          [](const HallPurchase& purchase) { return purchase.chosenVariant > 0; }));
}

// Gives the look to show, or -1 when the objects of a bought purchase do not all follow its chosen
// variant. With variant 2 chosen, the pairs (2,0) and (2,1) give 2, while (2,0) and (1,1) give -1.
int Hall::GetDisplayVariant(int index) const
{
    // A valid hover reference wins over everything else, even before the index is checked.
    if (_designHoverRef.IsValid())
        return _designHoverRef.variant;
    if (!CheckIndex(index, "GetDisplayVariant"))
        return 0;
    const HallPurchase& purchase = _purchases[static_cast<std::size_t>(index)];
    auto entry = _objectVariants.find(purchase.name);
    if (entry != _objectVariants.end() && purchase.chosenVariant > 0)
        for (const IPoint& pair : entry->second)
            if (pair.x != purchase.chosenVariant)
                return -1;
    return purchase.chosenVariant;
}

// Gives a new purchase one pair per object of its chosen look, x being the variant and y the
// object's index: variant 2 with three objects becomes (2,0), (2,1), (2,2). An existing entry is
// left alone, so choices already made object by object survive.
void Hall::InitObjectVariants(int index)
{
    if (!CheckIndex(index, "InitObjectVariants"))
        return;
    const HallPurchase& purchase = _purchases[static_cast<std::size_t>(index)];
    if (std::find(_newPurchaseNames.begin(), _newPurchaseNames.end(), purchase.name) == _newPurchaseNames.end() ||
        _objectVariants.count(purchase.name))
        return;
    const int chosen = purchase.chosenVariant;
    if (chosen < 0 || chosen >= static_cast<int>(purchase.variants.size()))
        return;
    // The brackets create the entry, so the range check has to come first: an entry left empty by
    // a failed check would block every later call for this purchase.
    std::vector<IPoint>& entry = _objectVariants[purchase.name];
    const int count = static_cast<int>(purchase.variants[static_cast<std::size_t>(chosen)].size());
    for (int k = 0; k < count; ++k)
        entry.push_back(IPoint(chosen, k));
}

void Hall::ClearObjectVariants(int index)
{
    if (!CheckIndex(index, "ClearObjectVariants"))
        return;
    auto entry = _objectVariants.find(_purchases[static_cast<std::size_t>(index)].name);
    if (entry == _objectVariants.end())
        return;
    // Only the variants go to 0. The pairs stay, so the object indexes are kept and
    // InitObjectVariants still sees an entry.
    for (IPoint& pair : entry->second)
        pair.x = 0;
}

// Rebuilds a new purchase's pairs from the saved progress, replacing any it had. A saved variant
// of 0 stands for the default: with default 1, the record (0,2) becomes (1,2), and it is kept only
// if variant 1 has at least three objects.
void Hall::RestoreObjectVariants(const std::string& name, int defaultVariant)
{
    if (std::find(_newPurchaseNames.begin(), _newPurchaseNames.end(), name) == _newPurchaseNames.end() || !gameInfo)
        return;
    auto purchase = std::find_if(_purchases.begin(), _purchases.end(),
                                 [&name](const HallPurchase& candidate) { return candidate.name == name; });
    std::vector<IPoint> pairs;
    for (const IPoint& record : gameInfo->GetPurchaseProgress(name)) {
        const IPoint pair(record.x != 0 ? record.x : defaultVariant, record.y);
        // The records come from the player's saved state: a pair naming an
        // object the purchase does not have would be drawn from past the
        // end of its list.
        const bool inside = purchase != _purchases.end() && pair.x >= 0 &&
                            pair.x < static_cast<int>(purchase->variants.size()) && pair.y >= 0 &&
                            pair.y < static_cast<int>(purchase->variants[static_cast<std::size_t>(pair.x)].size());
        if (!inside) {
            Core::LogError(kLogTitle, "saved object (" + Core::IntToString(pair.x) + ", " +
                                          Core::IntToString(pair.y) + ") of purchase \"" + name +
                                          "\" is outside it and skipped");
            continue;
        }
        pairs.push_back(pair);
    }
    // Stored even when no record passed. The empty entry then keeps InitObjectVariants from
    // filling it, and GetDisplayVariant finds nothing that differs from the chosen variant.
    _objectVariants[name] = pairs;
}

void Hall::SaveObjectVariants() const
{
    if (!gameInfo)
        return;
    for (const auto& entry : _objectVariants)
        gameInfo->SetPurchaseProgress(entry.first, entry.second);
}

// Puts every object of every entry on one variant and saves at once, unlike ClearObjectVariants,
// which changes one purchase and leaves saving to the caller.
void Hall::SetAllObjectVariants(int variant)
{
    for (auto& entry : _objectVariants)
        for (IPoint& pair : entry.second)
            pair.x = variant;
    SaveObjectVariants();
}

// Answers with the purchase's index plus one, so that 0 can mean no choice: from the candidates 2
// and 6, drawing the second gives 7. Callers must subtract one before using the result as an
// index.
int Hall::RandomAmong(const std::vector<int>& candidates, const char* stream)
{
    if (candidates.empty() || !gameInfo)
        return 0;
    const int at = gameInfo->getRandom(stream, 0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(at)] + 1;
}

int Hall::RandomGoodPurchase()
{
    std::vector<int> candidates;
    for (std::size_t i = 0; i < _purchases.size(); ++i)
        if (_purchases[i].chosenVariant > 0)
            candidates.push_back(static_cast<int>(i));
    return RandomAmong(candidates, "RandomGoodPurchase");
}

int Hall::RandomGoodPurchaseExcept()
{
    std::vector<int> candidates;
    // With purchases 0, 5 and 6 bought, only 6 remains and the answer is 7.
    for (std::size_t i = 0; i < _purchases.size(); ++i)
        if (_purchases[i].chosenVariant > 0 && !IsExcepted(static_cast<int>(i)))
            candidates.push_back(static_cast<int>(i));
    return RandomAmong(candidates, "RandomGoodPurchase");
}

int Hall::RandomBadPurchase()
{
    std::vector<int> candidates;
    for (std::size_t i = 0; i < _purchases.size(); ++i)
        if (_purchases[i].chosenVariant == 0)
            candidates.push_back(static_cast<int>(i));
    return RandomAmong(candidates, "RandomBadPurchase");
}

int Hall::RandomBadPurchaseFrom4()
{
    std::vector<int> candidates;
    // Stops at the fourth unbought purchase in list order, so the early ones come up first. With
    // 1, 3, 4, 8 and 9 unbought, 9 cannot be drawn until one of the others is bought.
    for (std::size_t i = 0; i < _purchases.size() && candidates.size() < 4; ++i)
        if (_purchases[i].chosenVariant == 0)
            candidates.push_back(static_cast<int>(i));
    return RandomAmong(candidates, "RandomBadPurchaseFrom4");
}
