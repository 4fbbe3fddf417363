#pragma once
// The order in which the program-wide engine objects were built before main,
// as each one's variable name; at exit they are destroyed in reverse.
#include <string>
#include <vector>

namespace Core {

const std::vector<std::string>& GlobalConstructionOrder();

} // namespace Core
