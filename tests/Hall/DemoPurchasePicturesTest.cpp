// The demo's hall and garden purchases as a player sees them: every picture
// an object of the two purchase files or an arrival layer names is described,
// is there after the build and is a picture, not one flat colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Render/DecodeBuffers.h"
#include "Render/Image.h"

namespace {

const std::string kData = std::string(ORCHAVEL_SOURCE_DIR) + "/data/";

struct XmlFile
{
    explicit XmlFile(const std::string& name)
    {
        std::ifstream in(kData + name);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
        text.push_back('\0');
        document.parse<0>(text.data());
    }
    const rapidxml::xml_node<>* root() const { return document.first_node(); }

    std::string text;
    rapidxml::xml_document<> document;
};

std::string Attr(const rapidxml::xml_node<>* node, const char* name)
{
    const rapidxml::xml_attribute<>* a = node->first_attribute(name);
    return a ? a->value() : "";
}

// The pictures of the resource descriptions the scenes load, id to file;
// the animations' ids apart (they are folders of frames).
struct Descriptions
{
    std::map<std::string, std::string> pictures;
    std::set<std::string> animations;

    Descriptions()
    {
        for (const char* name : {"Resources.xml", "HallResources.xml", "HallFittingsResources.xml", "GardenResources.xml",
                                  "ShopResources.xml", "BirdResources.xml"}) {
            const XmlFile file(name);
            for (auto* group = file.root()->first_node(); group; group = group->next_sibling()) {
                for (auto* t = group->first_node("texture"); t; t = t->next_sibling("texture"))
                    pictures[Attr(t, "id")] = Attr(group, "basePath") + Attr(t, "path");
                for (auto* a = group->first_node("animation"); a; a = a->next_sibling("animation"))
                    animations.insert(Attr(a, "id"));
            }
        }
    }
};

// How many colours the picture's visible pixels have.
int VisibleColours(const std::string& path, unsigned& width, unsigned& height)
{
    auto lock = Render::DecodeBuffers::Instance().lock();
    Render::Image image;
    image.Load(path);
    width = image.width;
    height = image.height;
    const unsigned char* p = Render::DecodeBuffers::Instance().main();
    std::set<unsigned> colours;
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i, p += 4)
        if (p[3] > 0)
            colours.insert(unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16);
    return int(colours.size());
}

TEST(DemoPurchasePictures, EveryPictureAPurchaseShowsIsThereAndNotOneFlatColour)
{
    const Descriptions descriptions;
    std::set<std::string> ids;
    for (const char* name : {"Hall_Purchases.xml", "Purchases.xml"}) {
        const XmlFile file(name);
        ASSERT_TRUE(file.root()) << name;
        for (auto* objects = file.root()->first_node("Objects"); objects; objects = objects->next_sibling("Objects"))
            for (auto* o = objects->first_node("Object"); o; o = o->next_sibling("Object"))
                if (!Attr(o, "texID").empty())
                    ids.insert(Attr(o, "texID"));
    }
    const XmlFile arrivals("AppearObject_Settings.xml");
    for (auto* o = arrivals.root()->first_node("Object"); o; o = o->next_sibling("Object"))
        for (auto* layer = o->first_node("Layer"); layer; layer = layer->next_sibling("Layer"))
            if (!Attr(layer, "texName").empty())
                ids.insert(Attr(layer, "texName"));
    ASSERT_TRUE(ids.count("HallTable") && ids.count("GardenHouse")) << "both purchase files were read";

    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // "NoTex" is the object drawn by code with no picture of its own.
        if (descriptions.animations.count(id) || id == "NoTex")
            continue;
        const auto picture = descriptions.pictures.find(id);
        ASSERT_NE(picture, descriptions.pictures.end()) << "no description names the picture";
        const std::string path = kData + picture->second;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        unsigned width = 0, height = 0;
        const int colours = VisibleColours(path, width, height);
        EXPECT_GT(width * height, 0u) << path;
        EXPECT_GE(colours, 16) << path << " is a flat block";
    }
}

// The shop sells what the hall shows: each design's icon is a picture of
// its own, no two alike.
TEST(DemoPurchasePictures, TheShopsDesignIconsAreAllDifferentPictures)
{
    const Descriptions descriptions;
    std::set<std::string> seen;
    const XmlFile icons("SlotIcons.xml");
    for (auto* p = icons.root()->first_node("Purchases")->first_node("Purchase"); p; p = p->next_sibling("Purchase"))
        for (auto* icon = p->first_node("Icon"); icon; icon = icon->next_sibling("Icon")) {
            SCOPED_TRACE(Attr(icon, "tex"));
            const auto picture = descriptions.pictures.find(Attr(icon, "tex"));
            ASSERT_NE(picture, descriptions.pictures.end());
            std::ifstream in(kData + picture->second, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            ASSERT_FALSE(bytes.str().empty()) << picture->second;
            EXPECT_TRUE(seen.insert(bytes.str()).second) << picture->second << " looks like another design";
            unsigned width = 0, height = 0;
            EXPECT_GE(VisibleColours(kData + picture->second, width, height), 16);
        }
}

} // namespace
