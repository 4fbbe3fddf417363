#include "App/UserDataPath.h"

std::string UserDataPath;
