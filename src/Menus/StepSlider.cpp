/*
 * Keeps a thumb's place as a resting point, current, plus a temporary shift, offset, and draws it
 * at their sum. The owner picks a stop with SetStep and shows scrolling with MoveBy, which changes
 * only the shift. A drag writes the resting point directly, and the release snaps it to a stop
 * through FindNearestStep. The index that MoveBy counts from is not touched by a drag: GetStep
 * tells the stop under the thumb, and SetStep makes it the index.
 */
#include "Menus/StepSlider.h"

#include <algorithm>
#include <cstdlib>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

// Farther than any screen is wide: no stop is chosen beyond it.
constexpr int kNoStop = 1000;

} // namespace

StepSlider::StepSlider(const Core::XmlNode* element, GUI::Widget* parent, IPoint first_, IPoint last_, int count)
    : first(first_), last(last_)
{
    read(element, parent, count);
}

StepSlider::StepSlider(const TiXmlElement* element, GUI::Widget* parent, IPoint first_, IPoint last_, int count)
    : first(first_), last(last_)
{
    read(element, parent, count);
}

template <class Node>
std::unique_ptr<HandButtonSimple> StepSlider::readButton(const Node* element, const char* tag,
                                                         GUI::Widget* parent, bool isLine)
{
    namespace xml = GUI::xml;
    const Node* node = element ? xml::child(element, tag) : nullptr;
    if (!node) {
        // The slider asks both buttons all the time: a missing one is made
        // without pictures and never seen.
        Core::LogError("Step slider", std::string("has no \"") + tag + "\": that part is not drawn");
        return std::make_unique<HandButtonSimple>(tag, parent, IPoint(0, 0), nullptr, nullptr, nullptr);
    }
    auto& resources = Core::ResourceManagerImpl::Instance();
    Render::Texture *normal = nullptr, *active = nullptr, *pressed = nullptr;
    if (const Node* state = xml::child(node, "state")) {
        normal = resources.GetTexture(xml::str(state, "normal"), true);
        active = resources.GetTexture(xml::str(state, "active"), true);
        pressed = resources.GetTexture(xml::str(state, "pressed"), true);
    }
    IPoint position;
    if (const Node* pos = xml::child(node, "position"))
        position = IPoint(xml::integer(pos, "x"), xml::integer(pos, "y"));
    // The normal picture gives the size for the centring; without one the position stays as
    // written.
    const IRect size = normal ? normal->GetBitmapRect() : IRect(0, 0, 0, 0);
    // Given by its lower edge (the thumb) or its lower left corner (the
    // line); the buttons stand by their centres.
    if (isLine)
        position.x += size.width / 2;
    // A line at (100, 50) with a 200 by 20 picture gets its centre at (200, 60). The thumb keeps
    // its x and moves by half its height only.
    position.y += size.height / 2;
    return std::make_unique<HandButtonSimple>(xml::str(node, "name"), parent, position, normal, active, pressed);
}

template <class Node>
void StepSlider::read(const Node* element, GUI::Widget* parent, int count)
{
    // The thumb's position in the description is relative to the current point, because Draw
    // shifts it there; the line's is used as it stands.
    thumb = readButton(element, "Begunok", parent, false);
    line = readButton(element, "Line", parent, true);
    current = first;
    buildStops(count);
    index = 0;
    dragging = false;
    offset = 0.0f;
    moved = false;
}

// Leaves at least one stop in every case. SetStep and FindNearestStep index the list without
// testing for an empty one.
void StepSlider::buildStops(int count)
{
    stops.clear();
    if (count < 2) {
        // No spacing to divide into: the one stop there is.
        Core::LogError("Step slider", "made with " + std::to_string(count) + " stops: it keeps one, at its first point");
        stops.push_back(first.x);
        return;
    }
    // Whole pixels: from 100 to 200 with 4 stops the step is 33, giving 100, 133, 166 and 200, so
    // the last interval is 34. A count of 1 would divide by zero, hence the return above.
    const int step = (last.x - first.x) / (count - 1);
    for (int i = 0; i < count - 1; ++i)
        stops.push_back(first.x + step * i);
    // The remainder of the division falls into the last interval.
    stops.push_back(last.x);
}

void StepSlider::Reset()
{
    index = 0;
    dragging = false;
    offset = 0.0f;
    current = first;
}

void StepSlider::Draw()
{
    // The line goes first so that the thumb lies over it, and outside the shifted matrix because
    // it does not move.
    line->Layout(IPoint(0, 0), 1.0f);
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(current.x) + offset, float(current.y), 0.0f));
    // The mouse comes to the thumb shifted by the same offset as the
    // drawing: its hit rectangle is laid out where it is drawn.
    thumb->Layout(IPoint(0, 0), 1.0f);
    device->PopMatrix();
}

void StepSlider::Update(float dt)
{
    thumb->Update(dt);
    line->Update(dt);
}

// Only the shift changes; the index and the resting point stay until SetStep.
void StepSlider::MoveBy(float progress, int n)
{
    const int target = index + n;
    const int count = int(stops.size());
    if (!((n > 0 && target < count) || (n < 0 && target >= 0)))
        return;
    // With stops 100, 133, 166 and 200, index 1, n = 1 and progress 0.5, the shift is 16.5. It is
    // measured from the stop at the index, so it fits the drawing only while the thumb rests on
    // that stop.
    offset = Lerp(0.0f, float(stops[std::size_t(target)] - stops[std::size_t(index)]), std::clamp(progress, 0.0f, 1.0f));
    moved = true;
}

void StepSlider::SetStep(int i)
{
    index = std::clamp(i, 0, int(stops.size()) - 1);
    current.x = stops[std::size_t(index)];
    // The thumb now rests on the stop itself; a shift left from MoveBy would carry it past.
    offset = 0.0f;
}

// Goes by where the thumb rests, not by the index, so it also answers during a drag and after one.
int StepSlider::GetStep() { return FindNearestStep(current.x, false); }

int StepSlider::FindNearestStep(int x, bool snap)
{
    int best = kNoStop;
    int answer = 0;
    for (int i = 0; i < int(stops.size()); ++i) {
        const int distance = std::abs(stops[std::size_t(i)] - x);
        // Strictly less, so a tie goes to the earlier stop: x = 150 between 100 and 200 answers 0.
        if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    if (snap)
        current.x = stops[std::size_t(answer)];
    return answer;
}

bool StepSlider::MouseDown(IPoint point)
{
    thumb->MouseDown(point);
    line->MouseDown(point);
    if (!thumb->IsPressed() && !line->IsPressed())
        return false;
    dragging = true;
    FindNearestStep(point.x, true);
    current.x = std::clamp(current.x, first.x, std::max(first.x, last.x));
    // With the drag already on, this puts the thumb at the mouse's x at once, before any movement.
    MouseMove(point, nullptr);
    return true;
}

void StepSlider::MouseMove(IPoint point, bool* handled)
{
    if (dragging) {
        // The upper limit is never below the lower one, as std::clamp requires; a last point left
        // of the first holds the thumb at the first.
        current.x = std::clamp(point.x, first.x, std::max(first.x, last.x));
        if (handled)
            *handled = true;
        return;
    }
    // Takes the mouse into the thumb's own coordinates, undoing the shift made in Draw: with the
    // thumb at 133, a shift of 16.5 and the mouse at 160, x is 11.
    thumb->MouseMove(IPoint(point.x - current.x - int(offset), point.y - current.y), handled);
    // Only one of the two shows its hover picture.
    line->MouseMove(thumb->IsMouseOver() ? IPoint(-1, -1) : point, handled);
}

void StepSlider::MouseUp(IPoint point)
{
    if (dragging) {
        // Only a drag snaps. The release itself goes to both buttons in either case.
        FindNearestStep(point.x, true);
        dragging = false;
    }
    thumb->MouseUp(point);
    line->MouseUp(point);
}
