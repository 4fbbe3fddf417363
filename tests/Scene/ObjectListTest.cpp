// The big tree's branch list: its description file read into branches,
// replacing what the list held without deleting it, and the operations on
// the whole list.
#include "SceneTestSupport.h"

#include "Scene/GardenObjectList.h"
#include "Scene/MegaBranch.h"

namespace {

// Writes branch elements as text into files of a temporary folder, has LoadObjectStateLists read
// them into a GardenObjectList, and checks the list's contents and its whole-list operations. A
// load drops the old pointers without deleting the objects, so the fixture takes over ownership:
// keep() has to follow a load that brings in objects, before the next one replaces them, and
// TearDown deletes what was kept. The second test fills the list with objects on the stack and
// must not hand them to keep().
std::string Branch(const std::string& name, int x)
{
    return "<Object name='" + name + "' type='Leaves' texID='Bough' x='" + std::to_string(x) +
           "' y='0' yBound='0'><AddParameters amplitude='1' time_scale='1' base_point_x='0' base_point_y='0'/>"
           "</Object>";
}

class ObjectList : public testing::Test
{
protected:
    void SetUp() override { FileMask("Bough", 50, 20); }
    void TearDown() override
    {
        for (GardenObject* o : owned)
            delete o;
    }
    std::string write(const std::string& text)
    {
        // The counter gives each text its own file, so a later write never replaces an earlier
        // one.
        const std::string path = folder.file("MegatreeDescription" + std::to_string(++files) + ".xml");
        WriteAll(path, text);
        return path;
    }
    // The list's objects become the test's to delete.
    void keep(const GardenObjectList& list) { owned.insert(owned.end(), list.begin(), list.end()); }

    TempFolder folder;
    int files = 0;
    std::vector<GardenObject*> owned;
    GlobalLogCapture log;
};

TEST_F(ObjectList, TheFirstStateGivesTheBranchesAndAReadingReplacesTheListWithoutDeleting)
{
    GardenObjectList list;
    // Only the two named Leaves objects come through: the element with another tag is passed over,
    // the nameless object is logged, and B3 in the second state is not read.
    LoadObjectStateLists(list, write("<Tree><state>" + Branch("B1", 10) + "<Other/>" + Branch("B2", 20) +
                                     "<Object type='Leaves'/></state><state>" + Branch("B3", 30) + "</state></Tree>"));
    keep(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetName(), "B1");
    EXPECT_NE(dynamic_cast<MegaBranch*>(list[1]), nullptr);
    EXPECT_FLOAT_EQ(list[1]->x, 20.0f);
    EXPECT_NE(log.logged().find("without \"name\""), std::string::npos);

    GardenObject* first = list[0];
    LoadObjectStateLists(list, write("<Tree><state>" + Branch("B4", 40) + "</state></Tree>"));
    keep(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(first->GetName(), "B1"); // still alive, the test deletes it
    // A missing file leaves the list as it was, while a readable one without a state empties it.
    // B4 is already kept by then.
    LoadObjectStateLists(list, folder.file("missing.xml"));
    EXPECT_EQ(list.size(), 1u);
    LoadObjectStateLists(list, write("<Tree/>"));
    EXPECT_TRUE(list.empty());
}

TEST_F(ObjectList, OperationsReachEveryObjectInOrder)
{
    XmlText a(Branch("A", 0)), b(Branch("B", 100));
    MegaBranch first(a.root(), "A"), second(b.root(), "B");
    GardenObjectList list;
    list.push_back(&first);
    list.push_back(&second);
    list.UpdateAll(1.0f);
    EXPECT_FLOAT_EQ(first.swayTime, 1.0f);
    EXPECT_FLOAT_EQ(second.swayTime, 1.0f);
    // Second's picture covers x from 100 to 150 and y from 0 to 20, so the point hits it; first
    // ends at x = 50.
    list.MouseMoveAll(IPoint(110, 10));
    EXPECT_FALSE(first.IsUnderMouse());
    EXPECT_TRUE(second.IsUnderMouse());
    list.SetEnabledAll(true);
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_TRUE(second.IsEnabled());
    // The leading null pointer shows that AppendTo adds behind what the vector already holds.
    std::vector<GardenObject*> all{nullptr};
    list.AppendTo(all);
    EXPECT_EQ(all, (std::vector<GardenObject*>{nullptr, &first, &second}));
}

} // namespace
