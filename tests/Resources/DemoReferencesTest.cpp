// Everything the demo data names resolves: every texture id its layer files,
// logo settings and scripts ask for is described, every described picture,
// cursor sheet and clip picture is a file, every font named by the layers,
// the texts and the engine is described and rendered, and every sample the
// engine, the screens and the scripts play is described and is a file. The
// pictures of data/art are composed by the build, so this runs on what the
// build made (without the clip-art package: its stand-ins).
#include "ResourcesTestSupport.h"

#include <functional>
#include <regex>
#include <set>

#include <tinyxml.h>

#include "Render/ImageLoader.h"
#include "Render/TextureSheet.h"

namespace {

// Every element of the document, depth first.
void Walk(const TiXmlElement* element, const std::function<void(const TiXmlElement&)>& visit)
{
    for (; element; element = element->NextSiblingElement()) {
        visit(*element);
        Walk(element->FirstChildElement(), visit);
    }
}

// The attributes of an element that name textures in a layer file: a
// widget's <texture>, <state>, <box>, <ball>, <shadow> and <board>
// children (the ball's "magic" is an effect, a <texture>'s x and y a place).
std::vector<std::string> TextureIdsOf(const TiXmlElement& element)
{
    static const std::map<std::string, std::set<std::string>> kNaming = {
        {"texture", {}}, {"state", {}}, {"box", {"texture"}}, {"ball", {}},
        {"shadow", {"normal", "pressed"}}, {"board", {"tex"}},
    };
    static const std::set<std::string> kNotIds = {"x", "y", "magic"};
    auto it = kNaming.find(element.ValueStr());
    std::vector<std::string> ids;
    if (it == kNaming.end())
        return ids;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        if (it->second.empty() ? kNotIds.count(a->Name()) == 0 : it->second.count(a->Name()) != 0)
            ids.push_back(a->ValueStr());
    return ids;
}

std::string Read(const fs::path& path) { return ReadFile(path.string()); }

// Every match of the pattern's first group in the data's Lua scripts.
std::set<std::string> NamesInScripts(const std::regex& pattern)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        if (entry.path().extension() == ".lua") {
            const std::string text = Read(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
                names.insert((*m)[1]);
        }
    return names;
}

std::vector<fs::path> FilesIn(const std::string& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    return files;
}

class DemoReferences : public ResourcesTest
{
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        InstallResourceFactory(nullptr);
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
    }

    TiXmlDocument Document(const std::string& path)
    {
        TiXmlDocument document;
        EXPECT_TRUE(document.LoadFile(path)) << path;
        return document;
    }

    // The paths of a description's elements of that tag, by their name.
    std::map<std::string, std::string> Described(const std::string& file, const std::string& tag,
                                                 const char* nameKey)
    {
        std::map<std::string, std::string> paths;
        const TiXmlDocument description = Document(file);
        Walk(description.RootElement(), [&](const TiXmlElement& e) {
            if (e.ValueStr() == tag && e.Attribute(nameKey) && e.Attribute("path"))
                paths[e.Attribute(nameKey)] = e.Attribute("path");
        });
        return paths;
    }

    // Every screen's own description beside the main one ("KitResources.xml", ...).
    static std::vector<std::string> ResourceDescriptions()
    {
        std::vector<std::string> names;
        for (const fs::path& description : FilesIn(".", ".xml"))
            if (description.filename().string().find("Resources.xml") != std::string::npos)
                names.push_back(description.filename().string());
        return names;
    }

    // Each picture path resolves to a picture file the loader reads.
    void ExpectPictures(const std::set<std::string>& paths, const std::string& namedBy)
    {
        for (const std::string& path : paths) {
            int width = 0, height = 0;
            bool alpha = false;
            EXPECT_TRUE(Render::GetPictureInfo(path, width, height, alpha)) << path << ", named by " << namedBy;
        }
    }
};

TEST_F(DemoReferences, EveryTextureIdIsDescribedAndEveryDescribedPictureIsAFile)
{
    for (const std::string& description : ResourceDescriptions())
        manager->LoadDescription(description);

    std::set<std::string> ids;
    for (const fs::path& layers : FilesIn("layers", ".xml")) {
        const TiXmlDocument document = Document(layers.string());
        Walk(document.RootElement(), [&](const TiXmlElement& e) {
            for (const std::string& id : TextureIdsOf(e))
                ids.insert(id + " (" + layers.filename().string() + ")");
        });
    }
    const TiXmlDocument logo = Document("MainMenuLogo_Settings.xml");
    Walk(logo.RootElement(), [&](const TiXmlElement& e) {
        if (const char* id = e.Attribute("textureId"))
            ids.insert(std::string(id) + " (MainMenuLogo_Settings.xml)");
    });
    // The load screen's scene and its bar.
    const TiXmlDocument loadScreen = Document("LoadScreen_Objects.xml");
    Walk(loadScreen.RootElement(), [&](const TiXmlElement& e) {
        for (const char* key : {"texID", "ID", "ID2"})
            if (const char* id = e.Attribute(key))
                ids.insert(std::string(id) + " (LoadScreen_Objects.xml)");
    });
    // The garden's scene objects, with their children.
    // A gate's id names its streaming animation instead.
    const TiXmlDocument garden = Document("Purchases.xml");
    std::set<std::string> animations;
    Walk(garden.RootElement(), [&](const TiXmlElement& e) {
        const char* type = e.Attribute("type");
        if (const char* id = e.Attribute("texID"))
            (type && std::string(type) == "WallGate" ? animations : ids).insert(std::string(id) + " (Purchases.xml)");
    });
    for (const std::string& named : animations)
        EXPECT_NE(manager->streamingAnimationMap().Find(named.substr(0, named.find(' '))), nullptr) << named;
    ASSERT_GT(ids.size(), 20u) << "the layer files name their pictures";
    for (const std::string& named : ids) {
        const std::string id = named.substr(0, named.find(' '));
        // "NoTex" names no picture: the object draws itself.
        if (id == "NoTex")
            continue;
        EXPECT_TRUE(manager->HasTexture(id)) << named;
    }

    std::set<std::string> described;
    for (const auto& [id, entry] : manager->textureMap().entries())
        if (!dynamic_cast<Render::PartialTexture*>(entry.resource))
            described.insert(entry.path);
    ASSERT_GT(described.size(), 20u);
    ExpectPictures(described, "Resources.xml or KitResources.xml");

    const std::string log = logged();
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
}

// The start keeps the groups of the screens a player goes back and forth
// between uploaded; a misspelt name would keep nothing and say nothing.
TEST_F(DemoReferences, EveryGroupTheStartKeepsIsAScreensDescribedGroup)
{
    const std::string start = Read("start.lua");
    std::smatch list;
    ASSERT_TRUE(std::regex_search(start, list, std::regex("keptGroups = \\{([^}]*)\\}")));
    const std::string names = list[1];
    const std::regex quoted("\"([^\"]+)\"");
    std::set<std::string> kept;
    for (std::sregex_iterator m(names.begin(), names.end(), quoted), end; m != end; ++m)
        kept.insert((*m)[1]);
    ASSERT_FALSE(kept.empty());

    // The layers' groups, from the layer files (layers/ and the *_GUI.xml
    // beside them), and the groups the resource descriptions fill.
    std::set<std::string> ofLayers, described;
    std::vector<fs::path> layerFiles = FilesIn("layers", ".xml");
    for (const fs::path& file : FilesIn(".", ".xml"))
        if (file.filename().string().find("_GUI.xml") != std::string::npos)
            layerFiles.push_back(file);
    for (const fs::path& file : layerFiles) {
        const TiXmlDocument document = Document(file.string());
        Walk(document.RootElement(), [&](const TiXmlElement& e) {
            if (e.ValueStr() == "group")
                for (const TiXmlElement* g = e.FirstChildElement(); g; g = g->NextSiblingElement())
                    ofLayers.insert(g->ValueStr());
        });
    }
    for (const std::string& file : ResourceDescriptions()) {
        const TiXmlDocument document = Document(file);
        Walk(document.RootElement(), [&](const TiXmlElement& e) {
            if (e.Attribute("group"))
                described.insert(e.Attribute("group"));
        });
    }
    for (const std::string& group : kept) {
        EXPECT_EQ(ofLayers.count(group), 1u) << group << " is no screen's group";
        EXPECT_EQ(described.count(group), 1u) << group << " describes nothing";
    }
}

TEST_F(DemoReferences, CursorSheetsAndClipPicturesAreFiles)
{
    std::set<std::string> cursors;
    const TiXmlDocument settings = Document("CursorSettings.xml");
    Walk(settings.RootElement(), [&](const TiXmlElement& e) {
        if (e.ValueStr() == "Cursor")
            cursors.insert(e.Attribute("texture"));
    });
    EXPECT_EQ(cursors.size(), 7u);
    ExpectPictures(cursors, "CursorSettings.xml");

    std::set<std::string> clips;
    for (const fs::path& clip : FilesIn("clips", ".xml")) {
        const TiXmlDocument document = Document(clip.string());
        Walk(document.RootElement(), [&](const TiXmlElement& e) {
            if ((e.ValueStr() == "texture" || e.ValueStr() == "Animation") && e.Attribute("path"))
                clips.insert(e.Attribute("path"));
        });
    }
    ExpectPictures(clips, "a clip of clips/");
}

TEST_F(DemoReferences, EveryFontNamedIsDescribedAndRendered)
{
    const std::map<std::string, std::string> described = Described("Fonts.xml", "font", "name");
    for (const auto& [name, path] : described) {
        SCOPED_TRACE(name);
        const std::string metrics = Read(path + ".fnt");
        ASSERT_FALSE(metrics.empty()) << path << ".fnt";
        std::smatch page;
        ASSERT_TRUE(std::regex_search(metrics, page, std::regex("file=\"([^\"]+)\"")));
        EXPECT_TRUE(fs::exists(fs::path(path).parent_path() / page[1].str())) << page[1];
    }

    // The engine writes its paused veil and developer overlay in the first
    // two, a level customer's card its pay and its wants in the others.
    std::set<std::string> named = {"BigMoney", "arial", "Albertus_Extra_Bold20", "Tahoma14"};
    for (const fs::path& layers : FilesIn("layers", ".xml")) {
        const TiXmlDocument document = Document(layers.string());
        Walk(document.RootElement(), [&](const TiXmlElement& e) {
            if (e.ValueStr() == "font")
                for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next())
                    named.insert(a->ValueStr());
        });
    }
    for (const fs::path& texts : FilesIn("text", ".xml")) {
        const std::string text = Read(texts);
        const std::regex markup("font=([A-Za-z0-9_]+)");
        for (std::sregex_iterator m(text.begin(), text.end(), markup), end; m != end; ++m)
            named.insert((*m)[1]);
    }
    for (const std::string& name : NamesInScripts(std::regex("SetCurrentFont\\(\"([^\"]+)\"")))
        named.insert(name);
    EXPECT_TRUE(named.count("Handwriting")) << "the greetings are written by hand";
    for (const std::string& name : named)
        EXPECT_TRUE(described.count(name)) << name;
}

TEST_F(DemoReferences, EverySamplePlayedIsDescribedAndIsAFile)
{
    std::map<std::string, std::string> described;
    for (const std::string& description : ResourceDescriptions())
        described.merge(Described(description, "sample", "id"));
    for (const auto& [id, path] : described)
        EXPECT_TRUE(fs::is_regular_file(path)) << id << ": " << path;

    // The engine's buttons, the loading screen's music and end, and what
    // the scripts play.
    std::set<std::string> played = {"ButtonClick", "ButtonOnMouse", "RoundButtonClick",
                                    "RoundButtonOnMouse", "GardenTrack1", "EndLoading"};
    for (const std::string& name :
         NamesInScripts(std::regex("(?:PlayTrack|PlaySample|PlaySound)\\(\"([^\"]+)\"")))
        played.insert(name);
    EXPECT_TRUE(played.count("MenuMusic"));
    for (const std::string& name : played)
        EXPECT_TRUE(described.count(name)) << name;
}

} // namespace
