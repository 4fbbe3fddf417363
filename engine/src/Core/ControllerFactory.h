#pragma once
// Makes controllers by type name for scripts: the game registers a creator
// per name at start-up (the engine registers none), and a name keeps its
// first creator.
#include <functional>
#include <map>
#include <string>

class IController;
class VariableSet;

class TControllerFactory
{
public:
    // Reads the parameters and returns a new controller the caller owns.
    using Creator = std::function<IController*(VariableSet& parameters)>;

    // False, and the earlier creator kept, when the name is taken.
    bool Register(const std::string& type, Creator creator);
    bool isRegistered(const std::string& type) const;
    // Null for a name nobody registered.
    IController* Create(const std::string& type, VariableSet& parameters) const;
    void clear() { creators.clear(); }

private:
    std::map<std::string, Creator> creators;
};

namespace Core {

using ::TControllerFactory;

// The one factory; scripts see it as the global "controlFactory".
extern TControllerFactory controllerFactory;

} // namespace Core
