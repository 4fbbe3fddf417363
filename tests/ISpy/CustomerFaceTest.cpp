// Customer faces: which variant a mood plays on the seeded generator, when a
// neutral variant waits and another starts, models that lack variants, and
// the moods the customer and the desk give: a click on the face, an
// arriving item, the idle fidget; and the demo's faces.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "CustomerTestSupport.h"
#include "FaceTestSupport.h"

namespace {

const std::vector<std::string> kAllVariants = {"Neitr",   "Neitr_Happy", "Neitr_Sad", "Click_1", "Click_2",
                                               "Happy",   "Happy2",      "Happy3",    "Active",  "Active2"};

class Faces : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        WritePicture(*dev, "face.png", 10, 10, [](int, int) { return 0xFF00FF00u; });
    }
};

// What the mood's own draw gives, read from the generator as the face reads it.
struct MoodRow
{
    std::string mood;
    int hearts;
    std::function<std::string()> draw;
};

TEST_F(Faces, EachMoodDrawsItsVariantByTheTable)
{
    const auto byHundred = [](int threshold, std::string above) {
        return [=] { return RandomBelow(100) >= threshold ? above : std::string("Neitr"); };
    };
    const std::vector<MoodRow> rows = {
        {"Neitr", 3, byHundred(30, "Neitr_Happy")},
        {"Neitr", 2, byHundred(90, "Neitr_Happy")},
        {"Neitr", 1, byHundred(30, "Neitr_Sad")},
        {"Neitr", 0, byHundred(10, "Neitr_Sad")},
        {"Click", 3, [] { return RandomBelow(2) == 0 ? std::string("Click_1") : std::string("Click_2"); }},
        {"Happy", 3, [] {
             static const char* const endings[] = {"", "2", "3"};
             return std::string("Happy") + endings[RandomBelow(3)];
         }},
    };
    for (const MoodRow& row : rows) {
        std::set<std::string> seen;
        for (unsigned s = 1; s <= 60; ++s) {
            // Seeds far apart: the first draws of near seeds lie together.
            const unsigned seed = 1000 + s * 7919;
            FaceModel model(kAllVariants);
            math::SeedRandom(seed);
            const std::string expected = row.draw();
            math::SeedRandom(seed);
            model.finish();
            model.face->SetMood(row.mood, row.hearts);
            // A neutral variant is set at once, the others blend in.
            const std::string shown = row.mood == "Neitr" ? model.face->skeleton.GetAnimationName()
                                                          : model.face->skeleton.GetPendingName();
            EXPECT_EQ(expected, shown) << row.mood << " with " << row.hearts << " hearts, seed " << seed;
            seen.insert(shown);
        }
        EXPECT_GE(seen.size(), 2u) << row.mood << ": the seeds reach both sides of the draw";
    }
}

TEST_F(Faces, VariantsTheModelLacksAreNeverPlayed)
{
    FaceModel noHappy({"Neitr", "Neitr_Sad", "Click_2", "Active3"});
    for (unsigned s = 1; s <= 30; ++s) {
        math::SeedRandom(1000 + s * 7919);
        noHappy.finish();
        noHappy.face->SetMood("Neitr", 3);
        EXPECT_EQ("Neitr", noHappy.face->skeleton.GetAnimationName());
        noHappy.face->SetMood("Click", 3);
        EXPECT_EQ("Click_2", noHappy.face->skeleton.GetPendingName());
        noHappy.face->SetMood("Active", 3);
        EXPECT_EQ("Active3", noHappy.face->skeleton.GetPendingName());
    }
}

TEST_F(Faces, AMoodWithoutAnyVariantIsSkippedWithOneLogLine)
{
    FaceModel model({"Neitr", "Happy"}, "faces/plain.xml");
    model.finish();
    model.face->SetMood("Neitr", 3);
    const std::string before = model.face->skeleton.GetAnimationName();
    for (int i = 0; i < 3; ++i)
        model.face->SetMood("Active", 3);
    EXPECT_EQ(before, model.face->skeleton.GetAnimationName());
    EXPECT_EQ("", model.face->skeleton.GetPendingName());
    EXPECT_EQ(1, GlobalLogCapture::count(logged(), "faces/plain.xml\" has no animation for the mood \"Active\""));

    // A model that could not be read counts as finished every frame: its
    // neutral mood is asked for every update and never hangs.
    PictureXml face("<Face path='faces/broken.xml' scale='1' y='0'/>");
    PictureXml empty("<Customer/>");
    CustomerFace broken(face.root(), empty.root());
    for (int i = 0; i < 5; ++i)
        broken.Update(0.1f, 3);
    EXPECT_EQ(1, GlobalLogCapture::count(logged(), "faces/broken.xml\" has no animation for the mood \"Neitr\""));
}

TEST_F(Faces, ANeutralVariantWaitsForTheEndAndAnotherMoodStartsOnlyWhenNotPlaying)
{
    FaceModel model({"Neitr", "Happy"});
    CustomerFace& face = *model.face;
    face.skeleton.SetAnimation("Neitr");
    face.skeleton.Update(0.4f);
    face.SetMood("Neitr", 3);
    EXPECT_NEAR(0.4f, face.skeleton.GetProgress(), 1e-5f) << "not restarted before its end";

    face.SetMood("Happy", 3);
    EXPECT_EQ("Happy", face.skeleton.GetPendingName());
    face.skeleton.Update(0.3f); // the blend
    face.skeleton.Update(0.2f); // switched, and 0.2 s into "Happy"
    ASSERT_EQ("Happy", face.skeleton.GetAnimationName());
    face.SetMood("Happy", 3);
    face.skeleton.Update(0.1f);
    EXPECT_NEAR(0.3f, face.skeleton.GetProgress(), 1e-5f) << "a mood already playing goes on";

    // Its end falls back to a neutral variant through the face's update.
    face.Update(1.0f, 3);
    EXPECT_EQ("Neitr", face.skeleton.GetAnimationName());
}

TEST_F(Faces, TheCustomerAndTheDeskGiveTheirMoods)
{
    FaceModel model(kAllVariants);
    auto customer = place(100, 200);
    const ItemRequest request = asking({"a", "b"});
    arrive(*customer, request);
    customer->face = model.face.get();

    // A click on the face that finds nothing.
    EXPECT_FALSE(customer->OnMouseDown(IPoint(150, 250), false));
    EXPECT_EQ("Click", model.face->skeleton.GetPendingName().substr(0, 5));

    // An item arriving at the bubble.
    customer->AcceptMessage(Message("OnEndFlyItem", "a"));
    EXPECT_EQ("Happy", model.face->skeleton.GetPendingName().substr(0, 5));
}

TEST_F(Faces, ACollectorsCustomerRejoicesAtMostEveryTenSeconds)
{
    ISpyCollectorLevel = 1;
    FaceModel model(kAllVariants);
    auto customer = place(100, 200);
    arrive(*customer, asking({"a", "b", "c"}));
    customer->face = model.face.get();
    customer->happyTime = 0.0f;
    customer->AcceptMessage(Message("OnEndFlyItem", "a"));
    EXPECT_EQ("", model.face->skeleton.GetPendingName()) << "not below 0 yet";

    customer->happyTime = -0.1f;
    customer->AcceptMessage(Message("OnEndFlyItem", "b"));
    EXPECT_EQ("Happy", model.face->skeleton.GetPendingName().substr(0, 5));
    EXPECT_EQ(10.0f, customer->happyTime);
}

TEST_F(Faces, TheIdleFidgetGivesAnIdlePlaceTheActiveMood)
{
    write("faces/a.xml", FaceModelXml(kAllVariants));
    PictureXml description("<Desk><Customers texID='p'>"
                           "<Customer x='10' y='100'><Text x='60' y='80'/></Customer>"
                           "<Customer x='10' y='200'><Text x='60' y='80'/></Customer></Customers>"
                           "<Faces><Face path='faces/a.xml' scale='1' y='0'/></Faces></Desk>");
    board.desk.Load(description.root(), &board);
    board.desk.AcceptMessage(Message("StartDesk", 0));
    Customer& second = *board.desk.customers[1];
    second.Start(board.desk.faces[0].get(), asking({"a"}));
    CustomerFace& face = *board.desk.faces[0];
    face.skeleton.SetAnimation("Neitr");

    // One idle place: the fidget comes after 13 - 2 s.
    board.desk.Update(10.9f);
    EXPECT_EQ("", face.skeleton.GetPendingName());
    board.desk.Update(0.2f);
    EXPECT_EQ("Active", face.skeleton.GetPendingName().substr(0, 6));
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo's faces: every variant the desk asks for is there, the channel
// keys of every bone lie on the animation's run from 0 to 1 (keys in seconds
// would play half a swing and jump back), every picture step names a picture
// of its bone, each mood sets the look of the head, and every picture is
// described and drawn.
TEST(DemoFaces, EveryFacePlaysEveryMoodWithItsOwnPictures)
{
    const std::filesystem::path data = std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data";
    std::map<std::string, std::string> described;
    const std::string resourcesText = FileText(data / "ISpyResources.xml");
    PictureXml resources(resourcesText);
    for (const Core::XmlNode* group = resources.root()->first_node("Textures2D"); group;
         group = group->next_sibling("Textures2D"))
        for (const Core::XmlNode* t = group->first_node("texture2D"); t; t = t->next_sibling("texture2D"))
            described[t->first_attribute("id")->value()] =
                std::string(group->first_attribute("basePath")->value()) + t->first_attribute("path")->value();

    int faces = 0;
    for (int n = 0; std::filesystem::exists(data / "faces" / ("Face" + std::to_string(n) + ".xml")); ++n) {
        const std::string path = "faces/Face" + std::to_string(n) + ".xml";
        SCOPED_TRACE(path);
        ++faces;
        PictureXml element("<Face path='" + path + "' scale='1' y='0'/>");
        PictureXml model(FileText(data / path));
        CustomerFace face(element.root(), model.root());
        for (const char* variant : {"Neitr", "Neitr_Happy", "Neitr_Sad", "Click_1", "Click_2", "Happy", "Active"})
            EXPECT_TRUE(face.skeleton.HasAnimation(variant)) << variant;

        // The pictures of each bone, the bones nested under one another.
        std::map<std::string, std::set<std::string>> pictures;
        std::function<void(const Core::XmlNode*)> visit = [&](const Core::XmlNode* bone) {
            std::set<std::string>& own = pictures[bone->first_attribute("name")->value()];
            if (const Core::XmlNode* changer = bone->first_node("TextureChanger"))
                for (const Core::XmlNode* t = changer->first_node("texture"); t; t = t->next_sibling("texture")) {
                    own.insert(t->first_attribute("name")->value());
                    const auto file = described.find(t->first_attribute("textureId")->value());
                    ASSERT_NE(described.end(), file) << t->first_attribute("textureId")->value();
                    EXPECT_TRUE(std::filesystem::exists(data / file->second)) << file->second;
                }
            if (const Core::XmlNode* children = bone->first_node("Childs"))
                for (const Core::XmlNode* child = children->first_node("Bone"); child;
                     child = child->next_sibling("Bone"))
                    visit(child);
        };
        visit(model.root()->first_node("Skeleton")->first_node("Bone"));
        std::size_t looks = 0;
        for (const auto& [bone, own] : pictures)
            looks = std::max(looks, own.size());
        EXPECT_EQ(4u, looks) << "the head shows four looks";

        for (const Core::XmlNode* a = model.root()->first_node("SkeletalAnimations")->first_node(); a;
             a = a->next_sibling()) {
            const std::string name = a->first_attribute("name")->value();
            ASSERT_NE(nullptr, a->first_node("OneBoneAnimation")) << name;
            for (const Core::XmlNode* bone = a->first_node("OneBoneAnimation"); bone;
                 bone = bone->next_sibling("OneBoneAnimation")) {
                const std::string boneName = bone->first_attribute("nameBone")->value();
                ASSERT_EQ(1u, pictures.count(boneName)) << name << " moves an unknown bone " << boneName;
                for (const char* channel : {"angle", "x", "y"})
                    for (const Core::XmlNode* step =
                             bone->first_node(channel) ? bone->first_node(channel)->first_node("step") : nullptr;
                         step; step = step->next_sibling("step")) {
                        const float time = std::stof(step->first_attribute("time")->value());
                        EXPECT_TRUE(time >= 0.0f && time <= 1.0f) << name << " " << boneName << " " << channel;
                    }
                // Each mood sets the look of a bone that has several, so none
                // keeps the look of the one before.
                const std::set<std::string>& own = pictures[boneName];
                if (own.size() > 1) {
                    ASSERT_NE(nullptr, bone->first_node("texture")) << name << " " << boneName;
                }
                for (const Core::XmlNode* step = bone->first_node("texture") ? bone->first_node("texture")->first_node("step")
                                                                              : nullptr;
                     step; step = step->next_sibling("step"))
                    EXPECT_EQ(1u, own.count(step->first_attribute("name")->value())) << name << " " << boneName;
            }
        }
    }
    EXPECT_EQ(10, faces);
}

} // namespace
