/*
 * Hands the manager's text calls, arguments unchanged, to the table that Render::TheTextTable()
 * returns, and passes any result straight back. No text or state is kept on the manager, so a call
 * made here and one made on the table directly work on the same texts. The manager's own lock is
 * not taken on the way: holding lock() does not keep other threads out of these calls.
 */
#include "Core/ResourceManagerImpl.h"

#include "Render/TextTable.h"

namespace Core {

bool ResourceManagerImpl::LoadTextTable(const std::string& fileName, bool reload)
{
    return Render::TheTextTable().LoadTextTable(fileName, reload);
}

bool ResourceManagerImpl::LoadTextTableXml(const std::string& fileName, bool reload)
{
    return Render::TheTextTable().LoadTextTableXml(fileName, reload);
}

TText* ResourceManagerImpl::GetText(const std::string& id)
{
    return Render::TheTextTable().GetText(id);
}

bool ResourceManagerImpl::HasText(const std::string& id) const
{
    return Render::TheTextTable().HasText(id);
}

void ResourceManagerImpl::ClearTexts()
{
    Render::TheTextTable().ClearTexts();
}

void ResourceManagerImpl::RegisterText(TText* text)
{
    Render::TheTextTable().RegisterText(text);
}

void ResourceManagerImpl::UnregisterText(TText* text)
{
    Render::TheTextTable().UnregisterText(text);
}

void ResourceManagerImpl::SetTextVariable(const std::string* name, const std::string* value)
{
    Render::TheTextTable().SetTextVariable(name, value);
}

void ResourceManagerImpl::RefreshTexts()
{
    Render::TheTextTable().RefreshTexts();
}

} // namespace Core
