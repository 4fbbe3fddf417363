#pragma once
// How hard an object of a level is to find, from what the complexity tool
// measured of it: the share of its picture left visible, its size on the
// board and how far its colour stands from the background under it.
//
// visible: field points where it shows; area: its opaque pixels times its
// zoom; scaledSize: its picture's width times height at its zoom;
// colourDifference: the sum of the three channel differences.
// From 0.01 to 1; a hidden object gives 0.1.
float ObjectComplexity(int visible, int area, int scaledSize, int colourDifference);
