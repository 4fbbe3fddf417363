#include "Interface/MoneyText.h"

#include <set>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "Render/TextTable.h"

namespace {

// The text of the id, or empty; a missing id is logged by the table's own
// lookup the first time it is asked for since the table last changed.
std::string MoneyPart(const std::string& id)
{
    static std::set<std::string> reported;
    static unsigned reportedRevision = 0;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    const unsigned revision = Render::TheTextTable().revision();
    if (revision != reportedRevision) {
        reported.clear();
        reportedRevision = revision;
    }
    if (!resources.HasText(id) && !reported.insert(id).second)
        return std::string();
    return resources.GetText(id)->getText();
}

} // namespace

std::string MoneyText(int amount)
{
    return MoneyPart("MoneyPrefix") + Core::IntToString(amount) + MoneyPart("MoneySuffix");
}
