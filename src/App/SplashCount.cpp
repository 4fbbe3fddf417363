/*
 * Defines the program-wide splash count with its starting value.
 */
#include "App/SplashCount.h"

int SplashCount = 1000;
