#pragma once
// Small data files for the letter reader: an animation of 56 key frames
// whose page shapes carry the picture "TestPage" (the page canvas takes its
// size) and a letter settings file with its close button "LetterClose".
#include <sstream>
#include <string>

// One quad per shape, the same on every frame but for a slight depth drift.
inline std::string LetterAnimationXml()
{
    std::ostringstream out;
    out << "<LetterAnimation><textures><texture name='TestPage'/><texture name='TestOwnPhoto'/></textures>";
    for (const char* name : {"pageShape", "fotoShape", "forwardShape", "open_page_insideShape"}) {
        out << "<mesh name='" << name << "'><faces><face a='0' b='1' c='2'/><face a='0' b='2' c='3'/></faces>"
            << "<texture id='" << (std::string(name) == "fotoShape" ? 1 : 0) << "'>"
            << "<uv u='0' v='0'/><uv u='1' v='0'/><uv u='1' v='1'/><uv u='0' v='1'/></texture><frames>";
        for (int k = 0; k < 56; ++k)
            out << "<frame><vertex x='-5' y='-4' z='" << k * 0.01 << "'/><vertex x='5' y='-4' z='0'/>"
                << "<vertex x='5' y='4' z='0'/><vertex x='-5' y='4' z='0'/></frame>";
        out << "</frames></mesh>";
    }
    out << "</LetterAnimation>";
    return out.str();
}

// The root close button: at (200, 30) on the page, the open page's lower
// left corner on the screen at (272, 200).
inline std::string LetterRootButtonXml(const std::string& picture)
{
    return "<Button name='LetterClose'><position x='200' y='30'/><offsetForMouse x='272' y='200'/>"
           "<state normal='" + picture + "' active='" + picture + "' pressed='" + picture + "'/></Button>";
}
