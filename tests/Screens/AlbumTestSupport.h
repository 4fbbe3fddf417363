#pragma once
// What the album load screen's tests share, besides what every screen's test
// has around it: the settings file written from small pieces in the suite's
// folder, solid pictures of known colours filed under the page's ids, and a
// one-glyph font for the captions and their texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "Screens/LoadScreenAlbumWidget.h"
#include "Screens/ScreenFolderTest.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"
#include "math/Random.h"

// The page's pictures, each one colour: the page 100 x 100 blue at (0, 0),
// the frame 20 x 20 green at (200, 190), "loading" 100 x 10 red ending at
// 950, a dot 4 x 4 white; the photos 40 x 30, "PhotoA" yellow, "PhotoB"
// magenta, "PhotoC" cyan, "PhotoD" orange, at (237, 277).
constexpr Rgb kPage{0, 0, 255}, kFrame{0, 255, 0}, kLoading{255, 0, 0}, kDot{255, 255, 255};
constexpr Rgb kPhotoA{255, 255, 0}, kPhotoB{255, 0, 255}, kPhotoC{0, 255, 255}, kPhotoD{255, 128, 0};
// The captions' glyph: an 8 x 16 cell of this grey.
constexpr int kGlyphGrey = 200;
constexpr Rgb kGlyph{kGlyphGrey, kGlyphGrey, kGlyphGrey};

class AlbumTest : public ScreenFolderTest<AlbumTest>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        makeFolder();
        solid("LSA_Fon", 100, 100, kPage);
        solid("AlbumFrame", 20, 20, kFrame);
        solid("LoadingText", 100, 10, kLoading);
        solid("LoadingPoint", 4, 4, kDot);
        solid("PhotoA", 40, 30, kPhotoA);
        solid("PhotoB", 40, 30, kPhotoB);
        solid("PhotoC", 40, 30, kPhotoC);
        solid("PhotoD", 40, 30, kPhotoD);
        RegisterBlockFont("AlbumHand", kGlyphGrey);
        // Lines of 10, 20, 30, 40, 60 and 72 glyphs, 80 to 576 pixels wide, each
        // starting where it is drawn.
        std::vector<std::array<std::string, 3>> rows;
        for (int n : {10, 20, 30, 40, 60, 72})
            rows.push_back({"A" + std::to_string(n), "font=AlbumHand align=left", std::string(std::size_t(n), 'A')});
        LoadTexts(rows);
    }

    // Each test writes the settings file it is about, or none.
    void SetUp() override
    {
        ScreenFolderTest::SetUp();
        std::filesystem::remove(folder->file(LoadScreenAlbumWidget::kSettingsFile));
    }

    // "LoadScreenAlbum_Objects.xml" with the photos and the frame.
    void WriteAlbum(const std::string& photos, const std::string& frame = "<Border texID=\"AlbumFrame\"/>") const
    {
        WriteAll(folder->file(LoadScreenAlbumWidget::kSettingsFile),
                 "<LoadScreenAlbum><Fotos>" + photos + frame + "</Fotos></LoadScreenAlbum>");
    }
    // One "Foto"; an empty method or value leaves the attribute out.
    static std::string Photo(const std::string& texture, const std::string& method = "", const std::string& value = "",
                             const std::string& captions = "")
    {
        std::string xml = "<Foto texID=\"" + texture + "\"";
        if (!method.empty())
            xml += " method=\"" + method + "\"";
        if (!value.empty())
            xml += " value=\"" + value + "\"";
        return xml + ">" + captions + "</Foto>";
    }
    // A caption set of the lines given as text ids (empty: the attribute is left out).
    static std::string Caption(const std::string& line1, const std::string& line2 = "", const std::string& line3 = "")
    {
        std::string xml = "<text";
        const std::string lines[3] = {line1, line2, line3};
        for (int i = 0; i < 3; ++i)
            if (!lines[i].empty())
                xml += " textId" + std::to_string(i) + "=\"" + lines[i] + "\"";
        return xml + "/>";
    }

    static bool at(int x, int y, Rgb colour) { return near(pixel(x, y), colour, 8); }
    // Pixels of the w x h area from (x, y) up and right near the colour.
    static int countNear(int x, int y, int w, int h, Rgb colour)
    {
        std::vector<uint8_t> p;
        if (!dev->ReadPixels(x, kScreenHeight - y - h, w, h, p))
            return -1;
        int n = 0;
        for (std::size_t i = 0; i + 3 < p.size(); i += 4)
            n += near(Rgb{p[i + 2], p[i + 1], p[i]}, colour, 8) ? 1 : 0;
        return n;
    }

    static void solid(const std::string& id, int w, int h, Rgb colour)
    {
        FileDevicePicture(*dev, id, w, h, [argb = OpaqueArgb(colour)](int, int) { return argb; });
    }

};
