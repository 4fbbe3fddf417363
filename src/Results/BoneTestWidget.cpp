/*
 * Runs the skeleton test screen: it loads a customer's file, draws the figure with its lists and
 * timeline, and routes pointer input and messages to them. A click in a list comes back through
 * AcceptMessage while that list is still on the call stack, so the lists are not replaced there
 * but marked with listsStale. refreshLists makes them anew before drawing, updating and pointer
 * moves, and on both sides of a press. The chosen customer, animation and bone are kept as names,
 * which stay meaningful when the animator and the lists are replaced.
 */
#include "Results/BoneTestWidget.h"

#include <algorithm>
#include <filesystem>

#include "Core/FileSearch.h"
#include "Core/Log.h"
#include "Render/FileAccess.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kLogTitle = "BoneTestWidget";
const int kTitleY = 630;

IPoint ChildPoint(const Core::XmlNode* element, const char* childName, IPoint fallback)
{
    const Core::XmlNode* child = element ? element->first_node(childName) : nullptr;
    return child ? IPoint(child) : fallback;
}

// The list's position inside its column.
const IPoint kInColumn(6, 0);

} // namespace

BoneTestWidget::BoneTestWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    setRectangle(IRect(0, 0, 1024, 768));
    const std::string folder = element ? Core::GetStringAttrOr(element, "faces", "faces") : "faces";
    for (const std::string& file : Core::FindFiles(folder + "/*.xml")) {
        const std::string customerName = std::filesystem::path(file).stem().string();
        // The file's stem is the customer's name, so "faces/cook.xml" gives "cook"; emplace
        // refuses a name already present, which keeps `customers` free of duplicates.
        if (facesFiles.emplace(customerName, file).second)
            customers.push_back(customerName);
    }
    figurePosition = ChildPoint(element, "figure", IPoint(650, 330));
    const Core::XmlNode* figure = element ? element->first_node("figure") : nullptr;
    figureScale = figure ? Core::GetFloatAttrOr(figure, "scale", 1.0f) : 1.0f;
    timelinePosition = ChildPoint(element, "timeline", IPoint(450, 130));
    const std::string splashFile =
        element ? Core::GetStringAttrOr(element, "splash", "CompleteLevelEffect.xml") : "CompleteLevelEffect.xml";
    splash.Load(splashFile, ChildPoint(element, "splash", IPoint(650, 470)));
    if (const Core::XmlNode* button = element ? element->first_node("button") : nullptr)
        splashButton.Load(button);
    if (customers.empty())
        Core::LogError(kLogTitle, "no customer's skeleton file in \"" + folder + "\"");
    else
        SelectCustomer(customers.front());
    refreshLists();
}

BoneTestWidget::~BoneTestWidget() = default;

// The steps that can fail on the file come before figureFile is assigned, so an unknown name or an
// unreadable file leaves the present figure in place. A file that parses but does not load as a
// skeleton still becomes the current customer, with no animation or bone chosen, and the answer is
// true.
bool BoneTestWidget::SelectCustomer(const std::string& customerName)
{
    auto file = facesFiles.find(customerName);
    if (file == facesFiles.end()) {
        Core::LogError(kLogTitle, "no customer \"" + customerName + "\"");
        return false;
    }
    std::size_t size = 0;
    const std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(file->second, size, 1);
    TiXmlDocument document;
    if (!text || !document.Parse(reinterpret_cast<const char*>(text.get())) || !document.RootElement()) {
        Core::LogError(kLogTitle, file->second + ": the customer's skeleton file cannot be read");
        return false;
    }
    figureFile = document;
    customer = customerName;
    // Cleared before the rebuild, or an animation of the same name would carry over from the
    // previous customer.
    animation.clear();
    bone.clear();
    rebuildFigure();
    if (figureLoaded) {
        animation = animator->GetAnimationName();
        if (!animator->GetDrawOrder().empty())
            bone = animator->GetDrawOrder().front().boneName;
        // The first build shows which animation the animator starts with and which bones it draws.
        // The second one, with `animation` now filled in, selects it explicitly and sets its loop
        // mode.
        rebuildFigure();
    }
    rebuildTimeline();
    listsStale = true;
    return true;
}

const DrawOrderEntry* BoneTestWidget::DrawnEntry(const std::string& boneName) const
{
    if (!animator)
        return nullptr;
    for (const DrawOrderEntry& entry : animator->GetDrawOrder())
        if (entry.boneName == boneName)
            return &entry;
    return nullptr;
}

// Replaces all four lists and frees the old ones, so it must not run while one of them is handling
// a click. Without a loaded figure the lists other than the customers are built from empty
// vectors.
void BoneTestWidget::rebuildLists()
{
    std::vector<std::string> animationNames, boneNames;
    std::vector<DrawOrderEntry> drawOrder;
    if (figureLoaded) {
        drawOrder = animator->GetDrawOrder();
        for (const DrawOrderEntry& entry : drawOrder)
            boneNames.push_back(entry.boneName);
        // Animation names come from the edited file, so one just added appears too. A repeated
        // name is listed once, in keeping with animationElement, which finds only the first of a
        // name.
        if (const TiXmlElement* list = figureFile.RootElement()->FirstChildElement("SkeletalAnimations"))
            for (const TiXmlElement* one = list->FirstChildElement("SkeletalAnimation"); one;
                 one = one->NextSiblingElement("SkeletalAnimation"))
                if (const char* animationName = one->Attribute("name"))
                    if (std::find(animationNames.begin(), animationNames.end(), animationName) == animationNames.end())
                        animationNames.push_back(animationName);
        std::sort(animationNames.begin(), animationNames.end());
    }
    // Selection is restored by name, since an index may have shifted: "b" in {"a", "b", "c"} gives
    // 1, and an absent name gives -1.
    auto selectedIn = [](const std::vector<std::string>& names, const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : int(it - names.begin());
    };
    customerList = std::make_unique<AvatarsNameList>(customers, kInColumn);
    customerList->selected = selectedIn(customers, customer);
    animationList = std::make_unique<AnimNameList>(animationNames, kInColumn);
    animationList->selected = selectedIn(animationNames, animation);
    drawnList = std::make_unique<BoneVisibleList>(drawOrder, kInColumn);
    boneList = std::make_unique<BoneNameList>(boneNames, kInColumn);
    boneList->selected = selectedIn(boneNames, bone);
}

void BoneTestWidget::refreshLists()
{
    // A null customerList means no lists have been made yet, so the first call builds them even
    // when nothing is marked stale.
    if (!listsStale && customerList)
        return;
    listsStale = false;
    rebuildLists();
}

// The ranges are half-open, so x = 100 belongs to the animations and not to the customers. The
// drawn column, 200 to 299, yields null here because MouseDown turns to that list itself
// beforehand.
BoneNameList* BoneTestWidget::nameListAt(int x, int& left)
{
    if (x >= kCustomersX && x < kCustomersX + kColumnWidth) {
        left = kCustomersX;
        return customerList.get();
    }
    if (x >= kAnimationsX && x < kAnimationsX + kColumnWidth) {
        left = kAnimationsX;
        return animationList.get();
    }
    if (x >= kBonesX && x < kBonesX + kColumnWidth) {
        left = kBonesX;
        return boneList.get();
    }
    return nullptr;
}

// ---- drawing and the pointer

void BoneTestWidget::Draw()
{
    refreshLists();
    // Moves the origin to the column's left edge for the list and its title, then restores it.
    // MouseMove subtracts the same edges, so drawing and hit testing have to change together.
    auto column = [](int left, const char* title, auto draw) {
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(left), 0.0f, 0.0f));
        draw();
        Render::SetCurrentFont("arial");
        Render::PrintStringAt(kInColumn.x, kTitleY, title, 1.0f, 0, false, false);
        Render::device->PopMatrix();
    };
    column(kCustomersX, "Customers", [&] { customerList->Draw(); });
    column(kAnimationsX, "Animations", [&] { animationList->Draw(); });
    column(kDrawnX, "Drawn", [&] { drawnList->Draw(); });
    column(kBonesX, "Bones", [&] { boneList->Draw(); });

    if (figureLoaded) {
        // The scale has to end with the figure, because the timeline, button and splash drawn
        // below have positions in the widget's own units.
        Render::device->PushMatrix();
        Render::device->Translate(figurePosition.ToVector3());
        Render::device->ScaleUniform(figureScale);
        animator->Draw();
        if (!bone.empty())
            animator->DrawMarked(bone);
        Render::device->PopMatrix();
    }
    if (timeline) {
        Render::SetCurrentFont("arial");
        Render::PrintStringAt(timelinePosition.x, timelinePosition.y + 40,
                              "Texture steps of " + bone + " in " + animation, 1.0f, 0, false, false);
        timeline->Draw();
    }
    splashButton.Draw();
    splash.Draw();
}

void BoneTestWidget::Update(float dt)
{
    refreshLists();
    if (figureLoaded)
        animator->Update(dt);
    splash.Update(dt);
    splashButton.Update(dt);
}

void BoneTestWidget::MouseMove(IPoint point)
{
    refreshLists();
    // Each list hears the move even when the pointer is outside its column, so that a list just
    // left can drop its hover. A pointer at x = 130 is at 30 for the animations and at -170 for
    // the bones.
    customerList->MouseMove(point - IPoint(kCustomersX, 0));
    animationList->MouseMove(point - IPoint(kAnimationsX, 0));
    drawnList->MouseMove(point - IPoint(kDrawnX, 0));
    boneList->MouseMove(point - IPoint(kBonesX, 0));
    if (timeline)
        timeline->MouseMove(point);
    splashButton.MouseMove(point);
}

// The first taker wins: the button, an open menu, the timeline, then the column under the pointer.
// The lists receive no point and act on what the last MouseMove left hovered.
bool BoneTestWidget::MouseDown(IPoint point)
{
    refreshLists();
    bool taken = false;
    if (splashButton.MouseDown(point)) {
        taken = true;
    } else if (timeline && timeline->MenuOpen()) {
        // An open menu takes the click, chosen or not.
        timeline->MouseDown(point);
        taken = true;
    } else if (timeline && (timeline->MouseDown(point) || timeline->MenuOpen())) {
        // Reached also when the timeline answers false but has opened its menu, so that press does
        // not fall through to a list.
        taken = true;
    } else if (point.x >= kDrawnX && point.x < kDrawnX + kColumnWidth) {
        taken = drawnList->Click();
    } else {
        int left = 0;
        if (BoneNameList* list = nameListAt(point.x, left))
            taken = list->Click();
    }
    // A click that changed the figure made its lists stale: they are made
    // again now that no list is in the middle of its click.
    refreshLists();
    return taken;
}

void BoneTestWidget::MouseUp(IPoint point)
{
    if (timeline) {
        timeline->MouseUp(point);
        // Storing waits for the release, so a drag does not rebuild the figure at each move.
        if (timeline->TakeChanged())
            storeTimeline();
    }
    // A "Command" from the button carries the name of the real message as its data. It is
    // unwrapped and handled like one from a list, so the data "PlaySplash" starts the splash.
    const Message command = splashButton.MouseUp(point);
    if (command.is("Command"))
        AcceptMessage(Message(command.getData()));
    GUI::Widget::MouseUp(point);
}

// ---- messages

void BoneTestWidget::AcceptMessage(const Message& message)
{
    if (message.is("Select Customer")) {
        SelectCustomer(message.getData());
    } else if (message.is("Select Animation")) {
        // A name the animator lacks leaves the present animation and timeline alone.
        if (!figureLoaded || !animator->HasAnimation(message.getData()))
            return;
        animation = message.getData();
        animator->SetAnimation(animation);
        animator->SetLoopMode(1);
        // The file has not changed, so the running animator just switches over; the timeline shows
        // one animation's steps and has to be made again.
        rebuildTimeline();
    } else if (message.is("New Animation")) {
        addAnimation();
    } else if (message.is("Select Bone")) {
        // The animation and customer lists pass their own entries on as
        // bone names too; only a bone of the figure is taken.
        if (!DrawnEntry(message.getData()))
            return;
        bone = message.getData();
        rebuildTimeline();
    } else if (message.is("Change Bone Visible")) {
        VariableSet variables = message.getVariables();
        if (!variables.findName("name"))
            return;
        setDrawn(variables.getString("name"), variables.getBool("visible"));
    } else if (message.is("Add Point")) {
        if (timeline) {
            timeline->AcceptMessage(message);
            // Written to the file at once instead of at the next MouseUp.
            storeTimeline();
        }
    } else if (message.is("PlaySplash")) {
        splash.Reset();
        splash.Start(CompleteLevelEffect::kAppear);
        splash.Start(CompleteLevelEffect::kHide);
    }
}
