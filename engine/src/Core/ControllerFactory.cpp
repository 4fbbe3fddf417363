/*
 * Looks creators up by type name in a map and calls the one found to build the controller.
 */
#include "Core/ControllerFactory.h"

bool TControllerFactory::Register(const std::string& type, Creator creator)
{
    // An empty function is refused here, since calling it in Create would throw.
    if (!creator)
        return false;
    return creators.emplace(type, std::move(creator)).second;
}

bool TControllerFactory::isRegistered(const std::string& type) const { return creators.count(type) != 0; }

IController* TControllerFactory::Create(const std::string& type, VariableSet& parameters) const
{
    auto it = creators.find(type);
    if (it == creators.end())
        return nullptr;
    return it->second(parameters);
}

namespace Core {

} // namespace Core
