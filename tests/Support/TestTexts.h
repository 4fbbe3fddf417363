#pragma once
// Texts for drawing tests: a font of one solid glyph, so that a text's
// width is known from its length, and rows filed in the program's text table.
#include <array>
#include <string>
#include <vector>

// A font whose glyphs (only "A" unless others are named) are each the same
// solid w x h cell of the grey level, its lines h high; the first call with
// a name registers it.
void RegisterBlockFont(const std::string& name, int grey, int w = 8, int h = 16,
                       const std::string& characters = "A");

// Rows of id, markup and text filed in the program's text table, replacing
// earlier rows of the same ids.
void LoadTexts(const std::vector<std::array<std::string, 3>>& rows);
