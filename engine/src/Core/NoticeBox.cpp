#include "Core/NoticeBox.h"

#include <algorithm>

#include "Core/Utf8.h"
#include "Core/Window.h"
#include "Platform/Keys.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Color.h"

namespace Core {

namespace {

// The virtual screen the box is laid out in, and the panel in it: 640
// wide as a rule, wider for a word that does not fit, up to the screen.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPanelWidth = 640;
constexpr int kPadding = 24;
constexpr int kBorder = 3;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;
constexpr int kButtonGap = 20;
constexpr int kTextWidth = kPanelWidth - 2 * kPadding;
constexpr int kWidestText = kScreenWidth - 2 * kPadding;
// What the panel holds besides its lines.
constexpr int kPanelChrome = 2 * kPadding + kButtonGap + kButtonHeight;
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 2;
const char* const kCut = "...";

int width(const std::string& text) { return Render::GetStringWidthInFont(text, NoticeBox::kFontName); }

// The longest start of the word, whole characters, that fits the width,
// ending after a folder separator when one fits (a path reads best cut
// there); at least one character, so that every piece moves on.
std::size_t fittingPrefix(const std::string& word, int maxWidth)
{
    std::size_t fits = 0;
    while (fits < word.size()) {
        std::size_t next = fits;
        Core::Utf8NextChar(word, next);
        if (fits > 0 && width(word.substr(0, next)) > maxWidth)
            break;
        fits = next;
    }
    const std::size_t separator = fits < word.size() ? word.find_last_of("/\\", fits - 1) : std::string::npos;
    return separator != std::string::npos && separator > 0 ? separator + 1 : fits;
}

// One paragraph in lines of at most maxWidth, broken at spaces. A word wider
// than that stands on lines of its own, cut where a line is full.
void wrap(const std::string& paragraph, int maxWidth, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (width(longer) <= maxWidth) {
            line = longer;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        while (width(word) > maxWidth) {
            const std::size_t piece = fittingPrefix(word, maxWidth);
            lines.push_back(word.substr(0, piece));
            word.erase(0, piece);
        }
        line = word;
    }
    lines.push_back(line);
}

// The text's own line breaks kept, each paragraph wrapped.
std::vector<std::string> wrapText(const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        wrap(text.substr(start, end == std::string::npos ? std::string::npos : end - start), maxWidth, lines);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// The width of the text's widest word.
int widestWord(const std::string& text)
{
    int most = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.find('\n', start));
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            most = std::max(most, width(text.substr(start, stop - start)));
        start = stop + 1;
    }
    return most;
}

// The line shortened, whole characters off its end, until it fits with the
// mark that the text goes on.
std::string cutShort(std::string line, int maxWidth)
{
    while (!line.empty() && width(line + kCut) > maxWidth) {
        std::size_t last = line.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80)
            --last;
        line.erase(last);
    }
    return line + kCut;
}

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
    lines_.clear();
    textWidth_ = kTextWidth;
    if (!Render::IsFontLoaded(kFontName))
        return false;
    lineHeight_ = std::max(Render::GetFontHeight(kFontName), 8) + 4;
    // The panel widens for a word longer than its lines, and to the screen
    // for a text taller than the screen; what still does not fit is cut off
    // (the log keeps the whole text).
    textWidth_ = std::clamp(widestWord(text), kTextWidth, kWidestText);
    lines_ = wrapText(text, textWidth_);
    const std::size_t mostLines = std::size_t(std::max((kScreenHeight - kPanelChrome) / lineHeight_, 1));
    if (lines_.size() > mostLines && textWidth_ < kWidestText) {
        textWidth_ = kWidestText;
        lines_ = wrapText(text, textWidth_);
    }
    if (lines_.size() > mostLines) {
        lines_.resize(mostLines);
        lines_.back() = cutShort(lines_.back(), textWidth_);
    }
    return true;
}

IRect NoticeBox::PanelRect() const
{
    const int panelWidth = textWidth_ + 2 * kPadding;
    const int height = int(lines_.size()) * lineHeight_ + kPanelChrome;
    return IRect((kScreenWidth - panelWidth) / 2, (kScreenHeight - height) / 2, panelWidth, height);
}

IRect NoticeBox::ButtonRect() const
{
    const IRect panel = PanelRect();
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
        if (event.repeat)
            return Answer::None;
        if (event.key == Platform::VK::Return)
            typedCharacter_ = 13;
        else if (event.key == Platform::VK::Escape)
            typedCharacter_ = 27;
        else if (event.key == Platform::VK::Space)
            typedCharacter_ = ' ';
        else
            return Answer::None;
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
    pressedOnButton_ = false;
    typedCharacter_ = 0;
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
        if (!mouseEvent)
            pass(event);
    }
}

} // namespace Core
