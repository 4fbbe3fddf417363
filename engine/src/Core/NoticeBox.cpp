/*
 * Wraps a text into lines, sizes a panel from their number, draws it and turns window events into
 * an answer. Layout comes first, because the rectangles and the drawing depend on the lines and
 * line height it sets. Run then repeats draw, wait and Take until there is an answer. Drawing and
 * hit tests share the same rectangles, so the button is clickable exactly where it is seen.
 */
#include "Core/NoticeBox.h"

#include <algorithm>

#include "Core/Window.h"
#include "Platform/Keys.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Color.h"

namespace Core {

namespace {

// The virtual screen the box is laid out in, and the panel in it.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPanelWidth = 640;
constexpr int kPadding = 24;
constexpr int kBorder = 3;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;
constexpr int kButtonGap = 20;
// 640 - 2 * 24 = 592 units for the text.
constexpr int kTextWidth = kPanelWidth - 2 * kPadding;
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 2;

int width(const std::string& text) { return Render::GetStringWidthInFont(text, NoticeBox::kFontName); }

bool isAnswerKey(int key)
{
    return key == Platform::VK::Return || key == Platform::VK::Space || key == Platform::VK::Escape;
}

// One paragraph in lines of at most kTextWidth; a word wider than that
// stands on a line of its own.
void wrap(const std::string& paragraph, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t start = 0;
    // start may equal size() once, for an empty paragraph or after a trailing space; the last word
    // sets it to size() + 1, which ends the loop.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
            end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line keeps an overlong first word from pushing a blank line ahead
        // of itself.
        if (!line.empty() && width(longer) > kTextWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // Pushed even when empty, so blank lines in the text keep their height: "a\n\nb" gives three
    // lines.
    lines.push_back(line);
}

// The left and bottom edges belong to the rectangle, the right and top ones do not: x 452 with
// width 120 covers 452 to 571.
bool inside(const IRect& r, IPoint p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

void fill(const IRect& r, const Color& color)
{
    Render::PushColor(color);
    Render::DrawRect(r);
    Render::PopColor();
}

} // namespace

const char* const NoticeBox::kFontName = "arial";

bool NoticeBox::Layout(const std::string& text)
{
    // Cleared before the font test, so a failed Layout leaves no lines of an earlier text.
    lines_.clear();
    if (!Render::IsFontLoaded(kFontName))
        return false;
    // The font height counts as at least 8, plus 4 between lines: 20 gives 24, and 3 gives 12.
    lineHeight_ = std::max(Render::GetFontHeight(kFontName), 8) + 4;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // After a final line break start equals the text's size; substr then gives an empty
        // string, which becomes a last blank line.
        wrap(text.substr(start, end == std::string::npos ? std::string::npos : end - start), lines_);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

IRect NoticeBox::PanelRect() const
{
    const int textHeight = int(lines_.size()) * lineHeight_;
    // Three lines of 24 give 48 + 72 + 20 + 36 = 176, and so a panel at y (768 - 176) / 2 = 296.
    // The cap keeps y from going negative.
    const int height = std::min(2 * kPadding + textHeight + kButtonGap + kButtonHeight, kScreenHeight);
    return IRect((kScreenWidth - kPanelWidth) / 2, (kScreenHeight - height) / 2, kPanelWidth, height);
}

IRect NoticeBox::ButtonRect() const
{
    const IRect panel = PanelRect();
    // y grows upwards, so the button sits at the foot of the panel, centred at x 192 + (640 - 120)
    // / 2 = 452.
    return IRect(panel.x + (panel.width - kButtonWidth) / 2, panel.y + kPadding, kButtonWidth, kButtonHeight);
}

NoticeBox::Answer NoticeBox::Take(const Platform::Event& event, IPoint mouse)
{
    using Platform::EventType;
    // The close box or Alt+F4, as the window takes them.
    if (Window::IsCloseRequest(event))
        return Answer::Close;
    switch (event.type) {
    case EventType::Quit:
        return Answer::Quit;
    case EventType::KeyDown:
        // The key answers once it is released: the character it types comes
        // between, and is the box's too, so the game under the box does not
        // take the key that closed it for one of its own (an Escape that
        // leaves the screen).
        if (!event.repeat && isAnswerKey(event.key))
            pressedKey_ = event.key;
        return Answer::None;
    case EventType::KeyUp:
        // Only the answer key last pressed in the box counts. The release of a key held since
        // before the box opened finds pressedKey_ at 0, and its repeats never set it.
        if (pressedKey_ == 0 || event.key != pressedKey_)
            return Answer::None;
        pressedKey_ = 0;
        return Answer::Ok;
    case EventType::LeftButtonDown:
        pressedOnButton_ = inside(ButtonRect(), mouse);
        return Answer::None;
    case EventType::LeftButtonUp: {
        // A button's click: pressed and released on it.
        const bool click = pressedOnButton_ && inside(ButtonRect(), mouse);
        pressedOnButton_ = false;
        return click ? Answer::Ok : Answer::None;
    }
    default:
        return Answer::None;
    }
}

void NoticeBox::Draw(IPoint mouse) const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const IRect panel = PanelRect();
    const IRect button = ButtonRect();
    // Flat fills need texturing off, and it is switched on again before the text. They go back to
    // front: the veil, the panel in the border colour, then the inner area inset by 3, which
    // leaves that colour as a frame.
    device->EnableTexturing(false);
    fill(IRect(0, 0, kScreenWidth, kScreenHeight), Color(0, 0, 0, 150));
    fill(panel, Color(222, 196, 140, 255));
    fill(IRect(panel.x + kBorder, panel.y + kBorder, panel.width - 2 * kBorder, panel.height - 2 * kBorder),
         Color(92, 62, 36, 255));
    fill(button, Color(222, 196, 140, 255));
    const bool hot = inside(button, mouse);
    fill(IRect(button.x + 2, button.y + 2, button.width - 4, button.height - 4),
         hot ? Color(168, 118, 60, 255) : Color(132, 90, 48, 255));
    device->EnableTexturing(true);

    Render::SetCurrentFont(kFontName);
    // The first line goes at the top and y falls by lineHeight_ from there: a panel at 296 with
    // height 176 and lines of 24 starts at 296 + 176 - 24 - 24 + 4 = 428.
    float y = float(panel.y + panel.height - kPadding - lineHeight_ + 4);
    for (const std::string& line : lines_) {
        Render::PrintStringF(float(panel.x + kPadding), y, line, 1.0f, kAlignLeft, false, false);
        y -= float(lineHeight_);
    }
    Render::PrintStringF(float(button.x + button.width / 2), float(button.y + button.height / 2), "OK", 1.0f,
                         kAlignCentre, true, false);
}

NoticeBox::Answer NoticeBox::Run(const std::function<void()>& draw,
                                 const std::function<bool(Platform::Event&)>& nextEvent,
                                 const std::function<void(const Platform::Event&)>& pass,
                                 const std::function<IPoint()>& mouse)
{
    // A press left over from an earlier run must not answer this one.
    pressedOnButton_ = false;
    pressedKey_ = 0;
    for (;;) {
        draw();
        Platform::Event event;
        if (!nextEvent(event))
            return Answer::Quit;
        const bool mouseEvent = event.type == Platform::EventType::MouseMove ||
                                event.type == Platform::EventType::LeftButtonDown ||
                                event.type == Platform::EventType::LeftButtonUp;
        // The pointer moves first, so a press or release counts where it is.
        if (mouseEvent)
            pass(event);
        const Answer answer = Take(event, mouse());
        if (answer != Answer::None)
            return answer;
        // Mouse events were passed above and must not go twice; a key that gave the answer is not
        // passed at all.
        if (!mouseEvent)
            pass(event);
    }
}

} // namespace Core
