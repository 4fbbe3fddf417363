#pragma once
// Fixtures for loading levels: a working folder of the test's own with a
// user data folder inside, the hidden-object tuning given by a script
// function of the test's, a board that handles its messages and keeps them,
// the level widget's stand-in in the layer "ISpyField", and hint items and
// coins made as plain items that remember whether they were switched off.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/UserDataPath.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyWidget.h"
#include "ItemTestSupport.h"
#include "Support/GameScripting.h"

// A hint item or coin standing in for its class: only its switch matters.
class SwitchedItem : public ISpyItem
{
public:
    using ISpyItem::ISpyItem;
    void SetActive(bool on) override { active = on; }
    bool active = true;
};

// A board whose messages are handled as the board's and kept.
class LoadingBoard : public ISpyField
{
public:
    void AcceptMessage(const Message& message) override
    {
        received.push_back(message);
        ISpyField::AcceptMessage(message);
    }
    std::vector<Message> received;
};

// Whether an item of the level is still switched on.
inline bool IsOn(const ISpyItemPtr& item)
{
    if (auto* purchase = dynamic_cast<ISpyPurchase*>(item.get()))
        return purchase->state != ISpyPurchase::Gone;
    if (auto* switched = dynamic_cast<SwitchedItem*>(item.get()))
        return switched->active;
    return true;
}

class LevelTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.file(""));
        UserDataPath = folder_.file("user") + "/";
        log = std::make_unique<GlobalLogCapture>();
        for (const char* hintClass : {"ISpyItemTermoHint", "ISpyItemPhotoHint", "ISpyItemShowHint", "ISpyItemCoin"})
            savedMakers_[hintClass] = ISpyField::SetItemMaker(hintClass, &MakeItem<SwitchedItem>);
        layer_ = new Layer("ISpyField");
        widget = new RecordingFieldWidget;
        layer_->addWidget(widget);
        Core::guiManager.addLayer(layer_);
        Core::LuaInit();
        tuning("");
        math::SeedRandom(11);
        picture("p");
    }

    void TearDown() override
    {
        Core::guiManager.clear();
        board.ClearLevel();
        for (auto& maker : savedMakers_)
            ISpyField::SetItemMaker(maker.first, maker.second);
        Core::DoString("GetISpyParameters = nil");
        UserDataPath.clear();
        ISpyEditorMode = false;
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    // The tuning table: the window (0.25, 0.75) and no hint items, coins or
    // further customers allowed unless the fields (Lua, "name = value, ...")
    // say otherwise; later fields win.
    void tuning(const std::string& fields)
    {
        Core::DoString("function GetISpyParameters(level) return { complexMin = 0.25, complexMax = 0.75, "
                       "countPhotoHint = 0, countMagnetHint = 0, countCoins = 0, customerAtLevel = 0, "
                       "groupCustomer = 0, accCount = 0, interestingCount = 0, " +
                       fields + " } end");
        state.info.UpdateISpyParameters();
    }

    // A file of the working folder, its folders made.
    void write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder_.file(name);
        std::filesystem::create_directories(path.parent_path());
        WriteAll(path.string(), text);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder_.file(name)); }

    // A 4 x 4 white picture "Textures\ISpy\<id>.png".
    void picture(const std::string& id)
    {
        std::filesystem::create_directories(folder_.file("Textures/ISpy"));
        WritePicture(*dev, folder_.file("Textures/ISpy/" + id + ".png"), 4, 4, [](int, int) { return ~0u; });
    }

    // An item of the picture "p" with the given attributes and children.
    ISpyItemPtr item(const std::string& objectId, const std::string& children = "")
    {
        PictureXml element("<picture textureId='p' x='0' y='0' objectId='" + objectId + "'>" + children +
                           "</picture>");
        return ISpyItemPtr(new ISpyItem(element.root(), &board));
    }
    // A request for one item named by its English text, as the load makes it.
    ItemRequest single(const std::string& objectId, const std::string& names = "")
    {
        ItemRequest request;
        request.items.push_back(item(objectId, names.empty() ? "<text1 value='" + objectId + "'/>" : names));
        request.name = request.items.front()->GetText(-1);
        return request;
    }

    std::vector<std::string> widgetMessages(const std::string& name) const
    {
        std::vector<std::string> data;
        for (const Message& m : widget->received)
            if (m.is(name))
                data.push_back(m.getData());
        return data;
    }
    std::string logged() const { return log->logged(); }
    bool logHas(const std::string& text) const { return logged().find(text) != std::string::npos; }

    ScopedGameInfo state;
    std::unique_ptr<GlobalLogCapture> log;
    LoadingBoard board;
    RecordingFieldWidget* widget = nullptr; // the layer's

private:
    std::filesystem::path saved_;
    TempFolder folder_;
    Layer* layer_ = nullptr;
    std::map<std::string, ISpyField::ItemMaker> savedMakers_;
};

// The demo's pantry level on the demo's own tuning script, run from the
// demo's data folder (the fixture puts the working folder back).
inline void UseDemoPantry(ScopedGameInfo& state, LevelInfo& level)
{
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    EnsureGameScripting();
    Core::Include("ispy.lua");
    state.info.UpdateISpyParameters();
    level.id = "FirePlace2";
    level.path = "levels/Kitchen_2.xml";
    level.count = 7;
}
inline void ReleaseDemoPantry() { Core::ResourceManagerImpl::Instance().ReleaseGroup("HO_Kitchen_2"); }
