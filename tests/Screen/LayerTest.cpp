// Layer files and the layer registry; a layer's input, coordinates and groups.
#include <luabind/luabind.hpp>

#include "ScreenTestSupport.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/LuaHost.h"
#include "Core/MessageFunc.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "GUI/SolidRect.h"
#include "Render/RenderDeviceImpl.h"

namespace {

using LayerTest = ScreenTest;

Layer* layerNamed(const std::string& name) { return Core::guiManager.getLayer(name); }

// One file carries attributes, a position, resource groups, two handler elements and a nested
// tree, so a single load also shows that these parts don't disturb each other.
TEST_F(LayerTest, FileBuildsWidgetTreeHandlerGroupsAndPlacement)
{
    const std::string file = writeFile("menu.xml",
        "<Layers>"
        " <Layer name='Menu' angle='12.5' inputTransparent='1'>"
        "  <position x='7' y='-3'/>"
        "  <Resource><ignored><X/></ignored><group><MenuPics/></group><other><Shared/></other></Resource>"
        "  <Handler/>"
        "  <Script>MenuHandler</Script>"
        "  <Controls>"
        "   <Probe name='panel'><position x='100' y='100' width='200' height='200'/>"
        "    <Controls><Probe name='ok'/><Probe name=''/></Controls>"
        "   </Probe>"
        "   <Probe name='panel'/>"
        "  </Controls>"
        " </Layer>"
        "</Layers>");
    Core::guiManager.LoadLayers(file);
    Layer* layer = layerNamed("Menu");
    ASSERT_NE(layer, nullptr);

    EXPECT_FLOAT_EQ(layer->angleZ, 12.5f);
    EXPECT_TRUE(layer->inputTransparent);
    EXPECT_FLOAT_EQ(layer->position.x, 7.0f);
    EXPECT_FLOAT_EQ(layer->position.y, -3.0f);
    // The group names are the element names inside group and other, in file order; X stands under
    // a different element and contributes nothing.
    EXPECT_EQ(layer->groups, (std::vector<std::string>{"MenuPics", "Shared"}));
    auto* lua = dynamic_cast<LuaHandlerFunc*>(layer->handler);
    ASSERT_NE(lua, nullptr) << "the later Script replaces the plain Handler";
    EXPECT_EQ(lua->functionName(), "MenuHandler");

    // A parent before its children, the unnamed widget listed but not named.
    ASSERT_EQ(layer->widgets.size(), 4u);
    // In the flat list the order is panel, ok, the unnamed probe, then the second panel, so
    // indexes 1 and 2 are children and index 3 is top level again.
    GUI::Widget* panel = layer->widgets[0];
    EXPECT_EQ(layer->getWidget("panel"), panel) << "the first widget of a name keeps it";
    EXPECT_EQ(layer->widgets[1]->name, "ok");
    EXPECT_EQ(layer->widgets[1]->parent, panel);
    EXPECT_EQ(layer->widgets[1]->parentName, "panel");
    EXPECT_EQ(layer->widgets[1]->layerName, "Menu");
    // Four widgets give two entries: the second panel doesn't replace the first, and the empty
    // name gets no entry.
    EXPECT_EQ(layer->widgetsByName.size(), 2u);
    EXPECT_EQ(panel->children.size(), 2u);
    EXPECT_EQ(layer->widgets[3]->parentName, "");
}

// The script announces itself through record, which SetUpTestSuite registers with the Lua state.
// The empty include ahead of it must not keep it from running.
TEST_F(LayerTest, IncludesRunBeforeTheFirstLayerWhereverTheyStand)
{
    const std::string script = writeFile("early.lua", "record('include')");
    const std::string file = writeFile("late.xml",
        "<Root><Layer name='L'><Controls><Probe name='w'/></Controls></Layer>"
        "<include></include><include>" + script + "</include></Root>");
    Core::guiManager.LoadLayers(file);
    ASSERT_NE(layerNamed("L"), nullptr);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "script:include queued=0");
}

// Within one load a repeated name leaves the registered layer in place, so first stays.
// reloadLayers lets a definition replace the registered one, so the same file then ends with
// second.
TEST_F(LayerTest, DuplicateNamesKeepTheFirstLayerAndReloadReplacesIt)
{
    const std::string file = writeFile("dup.xml",
        "<R><Layer name='D'><Controls><Probe name='first'/></Controls></Layer>"
        "<Layer name='D'><Controls><Probe name='second'/></Controls></Layer></R>");
    Core::guiManager.LoadLayers(file);
    EXPECT_TRUE(layerNamed("D")->IsWidgetExists("first"));

    Layer* old = layerNamed("D");
    Core::guiManager.reloadLayers(file);
    EXPECT_TRUE(layerNamed("D")->IsWidgetExists("second"));
    // This comparison depends on the old layer staying allocated; if it were freed, the new one
    // could get the same address.
    EXPECT_NE(layerNamed("D"), old);
    EXPECT_EQ(old->name, "D") << "the replaced layer stays alive for a screen that may show it";
}

TEST_F(LayerTest, AlternativeLayerLivesBesideTheNormalOne)
{
    const std::string file = writeFile("alt.xml",
        "<R><Layer name='A'/><Layer name='A' alternative='true'/><Layer name='OnlyNormal'/></R>");
    Core::guiManager.LoadLayers(file);
    Layer* normal = Core::guiManager.getLayer("A");
    Layer* alternative = Core::guiManager.getLayerAlt("A", true);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(alternative, nullptr);
    EXPECT_NE(normal, alternative);
    EXPECT_TRUE(alternative->alternative);
    EXPECT_EQ(Core::guiManager.getLayerAlt("A", false), normal);
    // A request for an alternative that doesn't exist falls back to the normal layer instead of
    // failing.
    EXPECT_EQ(Core::guiManager.getLayerAlt("OnlyNormal", true), Core::guiManager.getLayer("OnlyNormal"));
    GlobalLogCapture log;
    EXPECT_EQ(Core::guiManager.getLayer("Missing"), nullptr);
    EXPECT_NE(log.logged().find("Layer Missing not found!"), std::string::npos) << log.logged();
}

// Probe is a registered type, so orphan would be built if the loader went on into the unknown
// element. The sibling after the gap must still load.
TEST_F(LayerTest, UnknownWidgetTypeIsSkippedWithItsChildren)
{
    const std::string file = writeFile("unknown.xml",
        "<R><Layer name='U'><Controls>"
        "<Probe name='before'/>"
        "<NoSuchWidget name='ghost'><Controls><Probe name='orphan'/></Controls></NoSuchWidget>"
        "<Probe name='after'/>"
        "</Controls></Layer></R>");
    Core::guiManager.LoadLayers(file);
    Layer* layer = layerNamed("U");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->widgets.size(), 2u);
    EXPECT_EQ(layer->widgets[0]->name, "before");
    EXPECT_EQ(layer->widgets[1]->name, "after");
    EXPECT_FALSE(layer->IsWidgetExists("orphan"));
}

// The good file comes last, which also shows that a missing and a malformed file don't stop later
// loads. Layer B has a name, but its elements are left open, and it must not be registered half
// built.
TEST_F(LayerTest, BrokenFilesAndNamelessLayersRegisterNothing)
{
    const std::string broken = writeFile("broken.xml", "<R><Layer name='B'><Controls></R>");
    const std::string nameless = writeFile("nameless.xml", "<R><Layer/><Layer name='Named'/></R>");
    Core::guiManager.LoadLayers(tempDir + "/missing.xml");
    Core::guiManager.LoadLayers(broken);
    Core::guiManager.LoadLayers(nameless);
    EXPECT_FALSE(Core::guiManager.hasLayer("B"));
    EXPECT_FALSE(Core::guiManager.hasLayer(""));
    EXPECT_TRUE(Core::guiManager.hasLayer("Named"));
}

// Both probes cover the same rectangle, so the order of adding decides which one gets the press.
// With inputDisabled set, even the point that has just hit is refused.
TEST_F(LayerTest, PressGoesToTheLastTopLevelWidgetWhichBecomesTheFocus)
{
    Layer* layer = MakeLayer("P");
    layer->addWidget(MakeProbe("under", 0, 0, 100, 100));
    ProbeWidget* over = MakeProbe("over", 0, 0, 100, 100);
    layer->addWidget(over);

    EXPECT_TRUE(layer->MouseDown(IPoint(10, 10)));
    EXPECT_EQ(layer->focusWidget, over);
    EXPECT_FALSE(layer->MouseDown(IPoint(500, 500)));

    layer->inputDisabled = true;
    EXPECT_FALSE(layer->MouseDown(IPoint(10, 10)));
}

TEST_F(LayerTest, KeyPressReachesEveryWidgetNestedOnesIncluded)
{
    Layer* layer = MakeLayer("K");
    ProbeWidget* parent = MakeProbe("parent", 0, 0, 10, 10);
    ProbeWidget* child = MakeProbe("child", 0, 0, 10, 10);
    parent->addChild(child);
    layer->addWidget(parent);
    // addChild links the tree, while addWidget enters the child in the layer's own list. One event
    // per widget shows that being in both doesn't deliver the key twice, and hiding the parent
    // stops it for neither.
    layer->addWidget(child);
    parent->setVisible(false);

    layer->KeyPress(-27);
    EXPECT_EQ(Events(), (std::vector<std::string>{"parent:KeyPress/-27", "child:KeyPress/-27"}));
}

TEST_F(LayerTest, RotatedLayerMapsTheShownPointBackOntoTheWidget)
{
    Layer* layer = MakeLayer("R");
    layer->centerRotation = math::Vector3(512, 384, 0);
    layer->angleZ = 90.0f;
    // Turned a quarter about the centre, layer point (612, 384) is shown at (512, 484).
    EXPECT_EQ(layer->toLayerSpace(IPoint(512, 484)), IPoint(612, 384));

    // The probe spans 600 to 620 by 374 to 394, which leaves out the shown point itself, so the
    // press can hit only once it is mapped back.
    layer->addWidget(MakeProbe("target", 600, 374, 20, 20));
    EXPECT_TRUE(layer->MouseDown(IPoint(512, 484)));

    layer->angleZ = 0.0f;
    // Without a turn the position is simply subtracted: (100, 50) minus (100, 50) is (0, 0).
    layer->position = math::Vector3(100, 50, 0);
    EXPECT_EQ(layer->toLayerSpace(IPoint(100, 50)), IPoint(0, 0));
}

// Each Init adds one to the group's count and each Deinit takes one off, so the calls must
// balance. The handler hears all four calls, not just the first and the last.
TEST_F(LayerTest, InitTwiceCountsGroupsTwiceUntilTwoDeinits)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    Layer* layer = MakeLayer("G");
    layer->groups = {"LayerTestGroup"};
    layer->Init();
    layer->Init();
    EXPECT_EQ(textures.Count("LayerTestGroup"), 2);
    layer->Deinit();
    EXPECT_EQ(textures.Count("LayerTestGroup"), 1);
    layer->Deinit();
    EXPECT_EQ(textures.Count("LayerTestGroup"), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"G:Layer/Init", "G:Layer/Init", "G:Layer/Deinit", "G:Layer/Deinit"}));
}

TEST_F(LayerTest, RemovingAWidgetForgetsItsSubtreeAndTheFocus)
{
    Layer* layer = MakeLayer("W");
    ProbeWidget* parent = MakeProbe("box", 0, 0, 10, 10);
    ProbeWidget* child = MakeProbe("inner", 0, 0, 10, 10);
    parent->addChild(child);
    layer->addWidget(parent);
    layer->addWidget(child);
    // The focus sits on the child, not on the widget named in the removal. It must be dropped for
    // the whole subtree, or focusWidget would go on pointing at a widget the layer no longer
    // lists.
    layer->setFocusWidget(child);

    layer->removeWidget("box");
    EXPECT_TRUE(layer->widgets.empty());
    EXPECT_FALSE(layer->IsWidgetExists("inner"));
    EXPECT_EQ(layer->focusWidget, nullptr);
}

} // namespace

namespace {

using LayerDrawingTest = ScreenTest;

TEST_F(LayerDrawingTest, ChildrenDrawAtTheirParentsOffset)
{
    // The fixture registers only Probe; without this line the loader would skip the SolidRect
    // element as an unknown type.
    WidgetFactory::registerType<GUI::SolidRect>("SolidRect");
    const std::string file = writeFile("drawn.xml",
        "<Layers><Layer name='Drawn'><Controls>"
        " <Probe name='holder'><position x='100' y='100' width='50' height='50'/>"
        "  <Controls><SolidRect name='mark'><color r='255' g='0' b='0' a='255'/>"
        "   <rectangle x='0' y='0' width='10' height='10'/></SolidRect></Controls>"
        " </Probe>"
        "</Controls></Layer></Layers>");
    Core::guiManager.LoadLayers(file);
    Layer* layer = Core::guiManager.getLayer("Drawn");
    ASSERT_NE(layer, nullptr);
    auto& device = static_cast<Render::RenderDeviceImpl&>(*Render::device);
    device.BeginFrame();
    device.Begin2D();
    layer->Draw(1.0f, 0.0f);
    device.End2D();
    // Virtual and window pixels match here (1024 x 768); rows count from the top.
    std::vector<uint8_t> inside, origin;
    // The mark spans 0 to 10 inside a parent at 100, so it covers 100 to 110 on the screen. (105,
    // 105) is its middle, and (5, 5) is where that middle would be without the parent's offset.
    // Index 2 of a pixel is its red byte.
    ASSERT_TRUE(device.ReadPixels(105, 767 - 105, 1, 1, inside));
    ASSERT_TRUE(device.ReadPixels(5, 767 - 5, 1, 1, origin));
    device.EndFrame();
    EXPECT_EQ(inside[2], 255) << "the child is drawn inside its parent, moved by the parent's position";
    EXPECT_NE(origin[2], 255) << "nothing is drawn at the layer's origin";
}

TEST_F(LayerDrawingTest, ALayerOnTheScreenIsStillDrawnAfterTheRegistryIsCleared)
{
    WidgetFactory::registerType<GUI::SolidRect>("SolidRect");
    const std::string file = writeFile("shown.xml",
        "<Layers><Layer name='Shown'><Controls><SolidRect name='mark'><color r='0' g='255' b='0' a='255'/>"
        "<rectangle x='200' y='200' width='20' height='20'/></SolidRect></Controls></Layer></Layers>");
    Core::guiManager.LoadLayers(file);
    Core::screen.pushLayer("Shown");
    // The screen still points at the layer, and Update and Draw below go through that pointer, so
    // clear must empty the registry without deleting this layer.
    Core::guiManager.clear();
    EXPECT_FALSE(Core::guiManager.hasLayer("Shown"));
    ASSERT_EQ(Core::screen.stack.size(), 1u);

    auto& device = static_cast<Render::RenderDeviceImpl&>(*Render::device);
    device.BeginFrame();
    device.Begin2D();
    Core::screen.Update(0.1f);
    Core::screen.Draw();
    device.End2D();
    std::vector<uint8_t> mark;
    ASSERT_TRUE(device.ReadPixels(210, 767 - 210, 1, 1, mark));
    device.EndFrame();
    EXPECT_EQ(mark[1], 255) << "the layer's widget is still drawn where it stands";
    EXPECT_EQ(mark[2], 0);
}

} // namespace
