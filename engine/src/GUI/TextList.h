#pragma once
// The engine's list box ("ListBox"): a column of text items of which a few
// rows show, one selected, scrolled a row at a time by two buttons of the
// same layer with a short sliding fade; the selected row pulses.
#include <string>
#include <vector>

#include "Core/IController.h"
#include "GUI/Widget.h"

namespace GUI {

class TextList : public Widget
{
public:
    TextList(const std::string& name, const Core::XmlNode* element);
    ~TextList() override;

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // Animates one scroll step; the controller manager owns it. The list
    // and its step know each other, so whichever goes first is forgotten by
    // the other (a list unloaded mid-step ends the step).
    class ScrollTextController : public IController
    {
    public:
        ScrollTextController(TextList* list, bool towardsEnd);
        ~ScrollTextController() override;
        void Update(float dt) override;
        bool isFinished() override;

        float elapsed = 0.0f;
        TextList* list; // null once the step landed or the list is gone
        bool towardsEnd;
        float duration = 0.2f;

    private:
        // The end of the step: the list at rest one row further.
        void land();
    };

    // Selects the first item equal to text; nothing when there is none.
    void selectItem(const std::string& item);
    void updateButtons();
    int itemCount() const { return int(items.size()); }

    std::vector<std::string> items;
    std::string activeFont = "ButtonActive";
    std::string normalFont = "ButtonNormal";
    std::string scrollUpButton;
    std::string scrollDownButton;
    int step = 52;
    int rows = 3;
    int top = 0;
    int scrollOffset = 0;
    int scrollFade = 0;
    int current = 0;
    bool scrolling = false;
    // The step running now, or null.
    ScrollTextController* scroller = nullptr;

private:
    IRect rowRect(int row) const;
    // The bottom of a row: the list's position less row steps.
    int rowY(long long row) const;
    void selectAfterRemoval(int removedIndex);
    void tellButton(const std::string& buttonName, bool on);
};

} // namespace GUI

// Makes the selected row of every list pulse; one for the whole program,
// created by the first "Set" and never finished. The controller manager
// owns it; when the manager deletes it, the lists stop pulsing until the
// next "Set" makes a new one.
class ActiveTextListItemController : public IController
{
public:
    ActiveTextListItemController();
    ~ActiveTextListItemController() override;
    void Update(float dt) override;
    bool isFinished() override { return false; }

    int pulse = 0;
    bool rising = true;
    float phase = 0.0f;
};

namespace GUI {

// The list's own code reads it as one of the widget kit's names.
using ::ActiveTextListItemController;

// Null until the first "Set".
ActiveTextListItemController* ActiveTextListPulse();

} // namespace GUI
