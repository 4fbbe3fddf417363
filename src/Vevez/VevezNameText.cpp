/*
 * Resolves the id once, at construction, and keeps the pointer.
 */
#include "Vevez/VevezNameText.h"

#include "Core/ResourceManagerImpl.h"

VevezNameText::VevezNameText(const std::string& id)
    : name(id), text(Core::ResourceManagerImpl::Instance().GetText(id))
{
}
