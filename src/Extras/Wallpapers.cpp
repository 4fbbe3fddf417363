/*
 * Runs a slide show in which LoadSettings builds one view, a picture with its dot, for each
 * "Slide" element and puts the first at rest. The wheel and the dots end in slide(), which gives
 * the outgoing and the incoming picture their states; Update then moves both until the incoming
 * one rests. The resting state of current is the lock: a request made before that is dropped, not
 * queued. current and previous point into views and own nothing.
 */
#include "Extras/Wallpapers.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/WideScreen.h"
#include "Scene/DescriptionFile.h"
#include "Screens/RequiredAttributes.h"

namespace {

constexpr const char* kLogTitle = "Wallpapers";
const FPoint kFirstDot(390.0f, 40.0f);
constexpr float kDotSpacing = 39.0f;

} // namespace

Wallpapers::Wallpapers(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), frame("#BottomIntPanel")
{
    construct();
}

Wallpapers::Wallpapers(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), frame("#BottomIntPanel")
{
    construct();
}

Wallpapers::~Wallpapers() = default;

void Wallpapers::construct() { frame.MakeButtons(true); }

void Wallpapers::LoadSettings()
{
    DescriptionFile document(kSettingsFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    frame.LoadLeaves(root);
    LoadWoodPanel(root, kLogTitle, woodPanel, woodPanelPos);
    // Both pointers go first, because clearing views deletes the slides they point to.
    current = previous = nullptr;
    views.clear();
    buttonCount = 0;
    const Core::XmlNode* slides = root->first_node("Slides");
    for (const Core::XmlNode* e = slides ? slides->first_node("Slide") : nullptr; e; e = e->next_sibling("Slide")) {
        auto view = std::make_unique<View>();
        view->slide = std::make_unique<Slide>(e);
        // Dots are numbered from 0 and placed by that number: dot 2 stands at x = 390 + 2 * 39 =
        // 468, y = 40.
        view->button = std::make_unique<Button>(buttonCount, kFirstDot + FPoint(kDotSpacing * float(buttonCount), 0));
        ++buttonCount;
        views.push_back(std::move(view));
    }
    if (views.empty()) {
        Core::LogError(kLogTitle, std::string(kSettingsFile) + " has no \"Slides\" > \"Slide\": the page shows none");
        return;
    }
    // The other slides stay hidden until slide() picks them. With no views current stays null, so
    // atRest() is false and no switch starts.
    current = views.front()->slide.get();
    current->SetState(Slide::kAtRest);
}

void Wallpapers::AcceptMessage(const Message& message)
{
    AcceptPagingMessage(*this, message);
}

std::size_t Wallpapers::currentIndex() const
{
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i]->slide.get() == current)
            return i;
    return views.size();
}

void Wallpapers::slide(std::size_t index, bool toTheLeft)
{
    // previous must be taken before current changes. When index is the current slide both are the
    // same object, and the entering state set last replaces the leaving one, so it only comes in.
    previous = current;
    current = views[index]->slide.get();
    previous->SetState(toTheLeft ? Slide::kLeavingLeft : Slide::kLeavingRight);
    current->SetState(toTheLeft ? Slide::kEnteringRight : Slide::kEnteringLeft);
}

void Wallpapers::ShowNext()
{
    if (!atRest())
        return;
    const std::size_t next = StepDots(views, currentIndex(), 1);
    if (next < views.size())
        slide(next, true);
}

void Wallpapers::ShowPrevious()
{
    if (!atRest())
        return;
    const std::size_t before = StepDots(views, currentIndex(), -1);
    if (before < views.size())
        slide(before, false);
}

void Wallpapers::ShowSlide(int number)
{
    const std::size_t at = currentIndex();
    if (!atRest() || at == views.size())
        return;
    // With the slide at index 1 current, a number found at index 3 enters from the right and one
    // at index 0 from the left. The current slide's own number is not later in the row, so it
    // enters again from the left.
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i]->button->number == number) {
            // A wallpaper later in the row comes in from the right.
            slide(i, i > at);
            return;
        }
}

void Wallpapers::Draw()
{
    // The order of the calls is the layering: the leaving slide lies over the entering one, and
    // the dots over both.
    frame.DrawBackground();
    DrawPageTexture(woodPanel, IPoint(int(woodPanelPos.x), int(woodPanelPos.y)));
    if (current)
        current->Draw();
    // A single wallpaper that slides in again is both.
    if (previous && previous != current)
        previous->Draw();
    for (auto& view : views)
        view->button->Draw();
    frame.DrawOverPage();
}

void Wallpapers::Update(float dt)
{
    frame.UpdateButtons(dt);
    frame.UpdateLeaves(dt);
    if (current)
        current->Update(dt);
    // Moved once a frame, not twice, when it is both.
    if (previous && previous != current)
        previous->Update(dt);
}

void Wallpapers::MouseMove(IPoint point)
{
    frame.MouseMoveButtons(point);
    MouseMoveDots(views, point);
}

bool Wallpapers::MouseDown(IPoint point)
{
    if (frame.MouseDownButtons(point))
        return true;
    // A press during a move is used up here, before the dots see it.
    if (current && !atRest())
        return true;
    const int number = PressDots(views);
    if (number < 0)
        return false;
    ShowSlide(number);
    return true;
}

void Wallpapers::MouseUp(IPoint point) { frame.MouseUpButtons(point); }

void Wallpapers::MouseWheel(int delta)
{
    if (!atRest())
        return;
    if (delta < 0)
        ShowNext();
    else
        ShowPrevious();
}
