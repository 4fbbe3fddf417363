#pragma once
// One text line of a developer overlay, kept as a value so that what an
// overlay says can be composed apart from printing it.
#include <string>
#include <vector>

struct OverlayLine {
    int x = 0;
    int y = 0;
    std::string text;
};

// Prints the lines unscaled in the current font and colour.
void PrintOverlayLines(const std::vector<OverlayLine>& lines);
