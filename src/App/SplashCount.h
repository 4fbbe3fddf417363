#pragma once
// How many splash pictures the start shows: 1000 (all of them) unless the
// settings say otherwise, none in screensaver mode. The splash widget reads it.
extern int SplashCount;
