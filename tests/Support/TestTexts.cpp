/*
 * Builds small font and table files in a temporary folder and feeds them to the engine's own
 * loaders, so tests run the same parsing as real data. The font is a grey image plus a description
 * in which every character points at the same cell; the texts become a spreadsheet in XML.
 */
#include "Support/TestTexts.h"

#include <gtest/gtest.h>

#include "Core/TempFolder.h"
#include "Render/Font.h"
#include "Render/TextTable.h"

namespace {

// A solid 32-bit TGA of w x h in one grey level.
std::string GreyTga(int w, int h, int grey)
{
    // An 18-byte header with type 2, uncompressed true colour. Only the low bytes of width and
    // height are written, so both must stay within 255.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(w);
    bytes[14] = char(h);
    bytes[16] = 32;
    for (int i = 0; i < w * h; ++i)
        bytes += std::string{char(grey), char(grey), char(grey), '\xFF'};
    return bytes;
}

} // namespace

void RegisterBlockFont(const std::string& name, int grey, int w, int h, const std::string& characters)
{
    if (Render::IsFontLoaded(name))
        return;
    static TempFolder* folder = new TempFolder;
    const std::string W = std::to_string(w), H = std::to_string(h);
    WriteAll(folder->file(name + ".tga"), GreyTga(w, h, grey));
    std::string glyphs;
    // Unsigned, so that a character above 127 gets a positive id.
    for (unsigned char c : characters)
        glyphs += "char id=" + std::to_string(c) + " x=0 y=0 width=" + W + " height=" + H +
                  " xoffset=0 yoffset=0 xadvance=" + W + " page=0 chnl=0\n";
    WriteAll(folder->file(name + ".fnt"), "info face=\"" + name + "\"\ncommon lineHeight=" + H + " base=" + H +
                                              " scaleW=" + W + " scaleH=" + H + " pages=1 packed=0\npage id=0 file=\"" +
                                              name + ".tga\"\nchars count=" + std::to_string(characters.size()) +
                                              "\n" + glyphs);
    Render::FontLoadRecord record;
    record.name = name;
    // The path goes in without an extension, although the file was written as .fnt.
    Render::Font::LoadFnt(record, folder->file(name), true, 0);
    Render::RegisterFont(record);
}

void LoadTexts(const std::vector<std::array<std::string, 3>>& rows)
{
    std::string xml = "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
                      "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell>"
                      "<Cell><Data>English</Data></Cell></Row>";
    for (const auto& row : rows) {
        xml += "<Row>";
        // An empty cell is still written, so the cells after it keep their columns. Text goes in
        // as it is: a & or < must come already escaped.
        for (const std::string& cell : row)
            xml += cell.empty() ? "<Cell/>" : "<Cell><Data>" + cell + "</Data></Cell>";
        xml += "</Row>";
    }
    xml += "</Table></ss:Worksheet></Workbook>";
    TempFolder folder;
    WriteAll(folder.file("texts.xml"), xml);
    EXPECT_TRUE(Render::TheTextTable().LoadTextTableXml(folder.file("texts.xml"), true));
}
