#include "App/PersonSet.h"

PersonSet currentPersons;
