/*
 * Defines one global string, empty until other code assigns it.
 */
#include "UserDataPath.h"

std::string UserDataPath;
