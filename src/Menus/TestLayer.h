#pragma once
// The developer's test screen ("TestLayer"): a full-screen background, the
// character dialogs of "DialogWindowBeforeISpy.xml" for reviewing their
// texts and timing, and in developer mode the mouse position and the keys
// that read the dialogs again, load the building and hall effect banks and
// step through the training windows of "Tutorial_GUI.xml".
#include <string>
#include <vector>

#include "GUI/Widget.h"
#include "Interface/DialogPlayer.h"

class TestLayer : public GUI::Widget
{
public:
    // Only the name is taken from the description.
    TestLayer(const std::string& name, const Core::XmlNode* element);
    TestLayer(const std::string& name, const TiXmlElement* element);
    explicit TestLayer(const std::string& name);
    ~TestLayer() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int) override {}
    void Draw() override;
    void Update(float dt) override;
    // "KeyPress" in developer mode: w or W a training window, y the dialogs
    // again, p the effect banks.
    void AcceptMessage(const Message& message) override;

    void ReloadDialogs();
    // The training windows of "Tutorial_GUI.xml", in file order: the names
    // of its layers that hold a "TrainWindow".
    static std::vector<std::string> TrainWindowNames();
    // The window after `current` in the list (with `next`), or `current`
    // again; the first when `current` is not in it or was the last. Empty
    // for an empty list.
    static std::string ChooseTrainWindow(const std::vector<std::string>& names, const std::string& current,
                                         bool next);

    const std::string& GetTrainWindowName() const { return trainWindowName; }
    DialogPlayer& Dialogs() { return dialogs; }

private:
    void showTrainWindow();
    void loadEffectBanks();

    // The resource manager's.
    Render::Texture* background = nullptr;
    // The window the keys showed last.
    std::string trainWindowName;
    DialogPlayer dialogs;
};
