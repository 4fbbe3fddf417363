/*
 * Turns a marked-up string into lines of styled words, then measures and draws them. The raw
 * source is kept; a working copy gets its #name# and %id% marks replaced, is cut at newlines and
 * into {markup}text{} runs, and is wrapped to the style's width. Changes to parameters only set
 * dirty, and update() lays the text out again before it is drawn or read. Texts with parameters
 * register themselves in the text table and must leave it before they die.
 */
#include "GUI/TText.h"

#include "Core/IGameInfo.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/TextFunctions.h"
#include "Core/Utf8.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/TextTable.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

// addPlain passes the length 7 along with this list, so both must change together.
const char* const kPunctuation = ",:;-.?!";
// The same word is spelled out in the markup addPlain builds; appendSegment recognises punctuation
// by comparing with it.
const std::string kPunctuationMarkup = "punctuation";

bool isTrimmed(char c)
{
    // Codes 9 to 13 run from tab to carriage return.
    return c == ' ' || (c >= 9 && c <= 13);
}

TextStyle styleFrom(const TextStyle* base, const std::string& markup)
{
    // Markup is parsed on top of the base style, so whatever it does not mention is inherited.
    TextStyle style;
    if (base)
        style = *base;
    if (!markup.empty())
        TextStyle::parseMarkup(markup, style);
    return style;
}

// The brace at p counts unless a backslash stands right before it.
std::size_t findUnescaped(const std::string& text, char brace, std::size_t from)
{
    for (std::size_t p = text.find(brace, from); p != std::string::npos; p = text.find(brace, p + 1))
        if (p == 0 || text[p - 1] != '\\')
            return p;
    return std::string::npos;
}

void logSyntaxError(const std::string& line)
{
    Core::LogError("syntax error in \"" + line + "\"");
}

// "\{" and "\}" lose their backslash, up to the first other backslash.
void unescapeBraces(std::string& text)
{
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text[p] != '\\')
            continue;
        if (p + 1 < text.size() && (text[p + 1] == '{' || text[p + 1] == '}'))
            text.erase(p, 1);
        else
            return;
    }
}

// Declared ahead because addPlain and splitInto call each other.
void splitInto(const std::string& line, std::vector<TText::Segment>& out, bool splitPunctuation);

void addPlain(const std::string& plain, std::vector<TText::Segment>& out, bool splitPunctuation)
{
    // "Hi, you" becomes "Hi{punctuation},{} you" and so three segments: "Hi", a comma marked as
    // punctuation, and " you". The mark later keeps the comma on the line of its word.
    if (splitPunctuation && plain.find_first_of(kPunctuation) != std::string::npos) {
        std::string marked;
        for (char c : plain) {
            if (std::char_traits<char>::find(kPunctuation, 7, c))
                marked += "{punctuation}" + std::string(1, c) + "{}";
            else
                marked += c;
        }
        // One level only: the marked text cannot hold punctuation outside runs
        // again, and a stray brace must not send the split round forever.
        splitInto(marked, out, false);
        return;
    }
    out.push_back({std::string(), plain});
}

void splitInto(const std::string& line, std::vector<TText::Segment>& out, bool splitPunctuation)
{
    std::size_t pos = 0;
    // Holds the places of the four braces of a run. In "a{b}c{}d" they are 1, 3, 5 and 6: "a" is
    // plain, "c" gets the markup "b", and the scan goes on at 7 with "d".
    std::size_t run[4];
    while (pos < line.size()) {
        if (!TText::findMarkupPair(line, pos, run)) {
            addPlain(line.substr(pos), out, splitPunctuation);
            return;
        }
        if (run[0] > pos)
            addPlain(line.substr(pos, run[0] - pos), out, splitPunctuation);
        // The text of a run is stored whole, so punctuation inside it keeps the run's own style.
        out.push_back({line.substr(run[0] + 1, run[1] - run[0] - 1), line.substr(run[1] + 1, run[2] - run[1] - 1)});
        pos = run[3] + 1;
    }
}

// Replaces every pair of marks around a name by what lookup gives; two
// adjacent marks give one. Scanning goes on right after the inserted value,
// so a mark that follows a value at once opens the next name, and nothing
// inside the value is scanned.
template <class Lookup>
bool substituteMarked(std::string& text, char mark, Lookup lookup)
{
    bool used = false;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find(mark, pos);
        if (open == std::string::npos)
            break;
        std::size_t close = text.find(mark, open + 1);
        if (close == std::string::npos)
            break;
        // A doubled mark stands for the mark itself: "100%% sure" becomes "100% sure", and the
        // scan goes on behind it.
        if (close == open + 1) {
            text.erase(close, 1);
            pos = open + 1;
            continue;
        }
        std::string value;
        // The marks are replaced even when lookup returns false; its result only tells whether the
        // text counts as having parameters.
        if (lookup(text.substr(open + 1, close - open - 1), value))
            used = true;
        text.replace(open, close - open + 1, value);
        pos = open + value.size();
    }
    return used;
}

} // namespace

std::string trimWhitespace(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string trimKeepingLeadingBlanks(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    // Stops at the first space, so an indent survives while tabs and newlines before it go: a
    // newline, two spaces and "Hi" give "  Hi".
    while (begin < end && text[begin] != ' ' && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// ---- TElement

void TElement::replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle)
{
    // Each field changes only where it still equals the old style. A word that markup made red
    // stays red when white text turns blue, yet it takes the new font.
    if (style.font == oldStyle.font)
        style.font = newStyle.font;
    if (style.yScale == oldStyle.yScale)
        style.yScale = newStyle.yScale;
    if (style.xScale == oldStyle.xScale)
        style.xScale = newStyle.xScale;
    if (style.color == oldStyle.color)
        style.color = newStyle.color;
    if (style.width == oldStyle.width)
        style.width = newStyle.width;
    if (style.shift == oldStyle.shift)
        style.shift = newStyle.shift;
    if (style.align == oldStyle.align)
        style.align = newStyle.align;
    if (style.valign == oldStyle.valign)
        style.valign = newStyle.valign;
}

// ---- TWord

TWord::TWord(const std::string& text_, const std::string& markup, const TextStyle* baseStyle) : text(text_)
{
    style = styleFrom(baseStyle, markup);
    measure();
}

// The glyph buffer is not copied; the copy fills its own at its first Draw, which is why
// needsRebuild starts as true.
TWord::TWord(const TWord& other)
    : TElement(other), text(other.text), size(other.size), needsRebuild(true), extraSpace(other.extraSpace)
{
}

TWord& TWord::operator=(const TWord& other)
{
    if (this != &other) {
        style = other.style;
        text = other.text;
        size = other.size;
        extraSpace = other.extraSpace;
        needsRebuild = true;
    }
    return *this;
}

void TWord::measure()
{
    if (!style.font && !Render::IsFontLoaded("default")) {
        size = IPoint(0, 0);
        return;
    }
    // The extra space width is a setting of the renderer, not of the word. It must go back to 0
    // afterwards, or the next text measured would be widened too.
    Render::SetSpaceExtraWidth(extraSpace);
    // A word is as large as a screen can use at most: a scale from markup
    // may be anything, and lines and texts add the sizes up.
    size.x = math::ClampCoordinate(math::Floor(static_cast<float>(GetStringWidthForStyle(text, style)) * style.xScale));
    size.y = math::ClampCoordinate(
        math::Floor(static_cast<float>(GetFontHeightForStyle(style)) * style.yScale + style.shift));
    Render::SetSpaceExtraWidth(0);
    needsRebuild = true;
}

void TWord::setExtraSpace(int extra)
{
    // Stored in a signed byte, so callers keep it within -128 to 127, as justify does.
    extraSpace = static_cast<std::int8_t>(extra);
    measure();
}

void TWord::replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle)
{
    TElement::replaceStyle(oldStyle, newStyle);
    measure();
}

void TWord::Draw(float x, float y)
{
    style.MakeCurrent();
    Render::RenderDeviceInterface* dev = Render::device;
    if (dev) {
        dev->PushMatrix();
        // Place and scale live in the matrix and not in the glyphs, so a word can be drawn
        // elsewhere without filling its buffer again.
        dev->Translate(math::Vector3(x, y + style.shift, 0.0f));
        dev->Scale(style.xScale, style.yScale, 1.0f);
    }
    if (needsRebuild) {
        Render::SetSpaceExtraWidth(extraSpace);
        Render::FillTextVertexBuffer(text, glyphBuffer, &style.color);
        if (glyphBuffer.GetVertexCount() > 0 && dev)
            glyphBuffer.UploadAll();
        Render::SetSpaceExtraWidth(0);
    }
    if (dev) {
        if (glyphBuffer.GetVertexCount() > 0)
            glyphBuffer.Draw();
        dev->PopMatrix();
    }
    needsRebuild = false;
}

// ---- TLine

TLine::TLine(const std::string& text, const std::string& markup, const TextStyle* baseStyle)
{
    style = styleFrom(baseStyle, markup);
    // An empty line keeps no words, only the style that getSize takes its height from.
    if (text.empty())
        return;
    for (const TText::Segment& segment : TText::splitSegments(text))
        words.emplace_back(segment.text, segment.markup, &style);
}

void TLine::Draw(float x, float y)
{
    for (TWord& word : words) {
        word.Draw(x, y);
        x += static_cast<float>(word.getSize().x);
    }
}

void TLine::replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle)
{
    for (TWord& word : words)
        word.replaceStyle(oldStyle, newStyle);
    TElement::replaceStyle(oldStyle, newStyle);
}

IPoint TLine::getSize() const
{
    // A line without words still has the height of its font, so blank lines keep their room.
    if (words.empty())
        return IPoint(0, math::ClampCoordinate(GetFontHeightForStyle(style)));
    // Summed in a wider type, so that many words of the largest allowed size cannot overflow
    // before the clamp.
    long long width = 0;
    int height = 0;
    for (const TWord& word : words) {
        IPoint s = word.getSize();
        width += s.x;
        height = std::max(height, s.y);
    }
    return IPoint(math::ClampCoordinate(width), height);
}

void TLine::onChange()
{
    for (TWord& word : words)
        word.onChange();
}

void TLine::setExtraSpace(int extra)
{
    extraSpace = static_cast<std::int8_t>(extra);
    for (TWord& word : words)
        word.setExtraSpace(extra);
}

std::string TLine::getText() const
{
    std::string text;
    for (const TWord& word : words)
        text += word.getText();
    return text;
}

// Adds a run of text to this line, as much as the width allows. True means all of it was taken;
// false means the rest is in remainder and belongs on a new line.
bool TLine::appendSegment(const std::string& text, const std::string& markup, const TextStyle& baseStyle,
                          std::string* remainder)
{
    TextStyle segmentStyle = styleFrom(&baseStyle, markup);
    // Width 0 means no wrapping, and without a remainder there is nowhere to put the rest, so the
    // text goes in whole.
    if (segmentStyle.width == 0 || !remainder) {
        if (!text.empty())
            words.emplace_back(text, "", &segmentStyle);
        return true;
    }
    const bool everyCharacterBreaks = Core::localeSettings.getFlag();
    const int lineWidth = getSize().x;
    long long sum = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t next;
        if (everyCharacterBreaks) {
            next = i;
            Core::Utf8NextChar(text, next);
        } else {
            // Searching from i + 1 leaves each space at the front of the piece after it: "one two
            // three" is measured as "one", " two" and " three".
            next = text.find(' ', i + 1);
        }
        std::string piece = text.substr(i, next == std::string::npos ? std::string::npos : next - i);
        sum += math::ClampCoordinate(
            math::Floor(static_cast<float>(GetStringWidthForStyle(piece, segmentStyle)) * segmentStyle.xScale));
        // Punctuation is added even past the width, so it never starts a line apart from the word
        // before it.
        if (markup == kPunctuationMarkup) {
            words.emplace_back(text, "", &segmentStyle);
            return true;
        }
        if (lineWidth + sum > segmentStyle.width) {
            // With pieces 30, 35 and 50 wide and a width of 100, the third brings the sum to 115.
            // The line keeps "one two", the space at the break is skipped, and "three" is the
            // remainder.
            if (i > 0) {
                words.emplace_back(text.substr(0, i), "", &segmentStyle);
                if (!everyCharacterBreaks && text[i] == ' ')
                    ++i;
                *remainder = text.substr(i);
                return false;
            }
            // Not even the first piece fits behind the words already here, so the whole run moves
            // on to the next line.
            if (!words.empty()) {
                *remainder = text;
                return false;
            }
            // A piece too wide for the width keeps a line of its own.
        }
        i = next;
        // An empty text is caught before size() - 1, which would wrap round to a huge number.
        if (next == std::string::npos || text.empty() || next >= text.size() - 1)
            break;
    }
    words.emplace_back(text, "", &segmentStyle);
    return true;
}

// ---- TText

TText::TText(const TText& other) : TElement()
{
    assign(other);
}

TText& TText::operator=(const TText& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

TText::TText(const std::string& text, const std::string& markup, const TextStyle* baseStyle)
{
    style = styleFrom(baseStyle, markup);
    // The source keeps its marks, so a later update() can fill them in with new values.
    source = trimKeepingLeadingBlanks(text);
    std::string work = source;
    hasParams = substitute(work);
    if (hasParams)
        addToTextTable();
    layoutText(work);
}

TText::~TText()
{
    // The table was given this object's address, which must not outlive the object.
    removeFromTextTable();
}

bool TText::findMarkupPair(const std::string& line, std::size_t start, std::size_t pos[4])
{
    pos[0] = findUnescaped(line, '{', start);
    if (pos[0] == std::string::npos)
        return false;
    pos[1] = findUnescaped(line, '}', pos[0] + 1);
    if (pos[1] == std::string::npos) {
        logSyntaxError(line);
        return false;
    }
    pos[2] = findUnescaped(line, '{', pos[1] + 1);
    // A run that is never closed, as in "{b}text", stays plain text and is not logged; only a
    // brace without its partner is.
    if (pos[2] == std::string::npos)
        return false;
    pos[3] = findUnescaped(line, '}', pos[2] + 1);
    if (pos[3] == std::string::npos) {
        logSyntaxError(line);
        return false;
    }
    return true;
}

std::vector<TText::Segment> TText::splitSegments(const std::string& line)
{
    std::vector<Segment> segments;
    splitInto(line, segments, true);
    // Comes after the split, because the backslashes are what keeps escaped braces from being
    // taken for markup.
    for (Segment& segment : segments)
        unescapeBraces(segment.text);
    return segments;
}

bool TText::substitute(std::string& text)
{
    bool used = substituteMarked(text, '#', [this](const std::string& name, std::string& value) {
        auto it = params.find(name);
        if (it != params.end()) {
            // A value set by setParam goes before the one the game gives.
            value = it->second;
        } else {
            IGameInfo* game = IGameInfo::instance();
            value = game ? game->getString(name, "") : std::string();
            // Stored even when empty: later layouts reuse it until params is cleared, and setParam
            // accepts the name because it is found here.
            params[name] = value;
        }
        return true;
    });
    // Parameters inside an inserted text stay as they are: their pass is over.
    bool nested = substituteMarked(text, '%', [](const std::string& id, std::string& value) {
        TText* other = Render::TheTextTable().GetText(id);
        value = other->getSource();
        return other->hasParameters();
    });
    return used || nested;
}

void TText::layoutText(const std::string& text)
{
    for (const std::string& part : Core::SplitString(text, '\n', false))
        layoutLine(part, "", &style);
    // Even an empty text gets one line, and with it the height of its font.
    if (lines.empty())
        lines.emplace_back("", "", &style);
    if (style.align == TextStyle::kWidth)
        justify();
}

void TText::layoutLine(const std::string& lineText, const std::string& markup, const TextStyle* baseStyle)
{
    // Without a base style the line takes the style of the first line, or the default style if
    // there is none yet.
    TextStyle lineStyle;
    if (baseStyle)
        lineStyle = *baseStyle;
    else if (!lines.empty())
        lineStyle = lines.front().getStyle();
    if (!markup.empty())
        TextStyle::parseMarkup(markup, lineStyle);

    std::vector<Segment> segments = splitSegments(trimKeepingLeadingBlanks(lineText));
    lines.emplace_back("", "", &lineStyle);
    for (const Segment& segment : segments) {
        std::string remainder;
        bool fitted = lines.back().appendSegment(segment.text, segment.markup, lineStyle, &remainder);
        // Each round opens a fresh line for what was left over. It ends because an empty line
        // takes at least one piece, so the remainder keeps getting shorter.
        while (!fitted && !remainder.empty()) {
            std::string rest = trimWhitespace(remainder);
            if (rest.empty())
                break;
            lines.emplace_back("", "", &lineStyle);
            remainder.clear();
            fitted = lines.back().appendSegment(rest, segment.markup, lineStyle, &remainder);
        }
    }
}

void TText::justify()
{
    if (style.align != TextStyle::kWidth || style.width <= 0 || lines.size() < 2)
        return;
    // The last line is left out and keeps its natural spacing, as is usual for justified text.
    for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
        TLine& line = lines[l];
        std::string text = line.getText();
        int spaces = 0;
        for (std::size_t pos = 0; pos < text.size();)
            if (Render::IsSpaceCharacter(Core::Utf8NextChar(text, pos)))
                ++spaces;
        // Skips lines without a gap to widen, which would otherwise divide by zero below.
        if (spaces == 0)
            continue;
        // The extra space is one signed byte: a wider gap is cut, not wrapped round.
        int extra = (style.width - line.getSize().x) / spaces;
        line.setExtraSpace(std::clamp(extra, -128, 127));
    }
}

void TText::assign(const TText& other)
{
    if (&other == this)
        return;
    lines.clear();
    params.clear();
    dirty = other.dirty;
    style = other.style;
    source = other.source;
    lines = other.lines;
    if (other.dirty)
        params = other.params;
    hasParams = other.hasParams;
    // The copy registers under its own address; the registered flag is deliberately not taken over
    // from the other text.
    if (hasParams)
        addToTextTable();
}

void TText::setText(const std::string& text)
{
    source = text;
    params.clear();
    dirty = true;
    update();
}

void TText::setParam(const std::string& name, const std::string& value)
{
    // While a layout is pending any name is accepted, and several calls cost one layout. Once the
    // text is laid out, only names found in it are accepted and others are ignored.
    if (dirty) {
        params[name] = value;
        return;
    }
    auto it = params.find(name);
    if (hasParams && it != params.end()) {
        it->second = value;
        dirty = true;
    }
}

void TText::update()
{
    if (!dirty)
        return;
    // params stays as it is here, so values set beforehand are used by the substitution below.
    dirty = false;
    lines.clear();
    std::string work = source;
    hasParams = substitute(work);
    layoutText(work);
}

std::string TText::getText()
{
    update();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines made by wrapping are joined with newlines too, so the result can hold more of them
        // than the source.
        if (i > 0)
            text += "\n";
        text += lines[i].getText();
    }
    return text;
}

IPoint TText::getSize() const
{
    int width = 0;
    long long height = 0;
    // Measures the last layout and does not start a new one, which is why Draw calls update()
    // first.
    for (const TLine& line : lines) {
        IPoint s = line.getSize();
        width = std::max(width, s.x);
        height += s.y;
    }
    return IPoint(width, math::ClampCoordinate(height));
}

void TText::Draw(float x, float y)
{
    update();
    IPoint size = getSize();
    // y grows upwards and topF is the upper edge. For two lines of 20 at y = 100, centring starts
    // at 120 and draws them at 100 and 80; kBottom starts at 140 and draws them at 120 and 100.
    float topF = y;
    if (style.valign == TextStyle::kVCenter)
        topF = y + static_cast<float>(size.y / 2);
    else if (style.valign == TextStyle::kBottom)
        topF = y + static_cast<float>(size.y);
    for (TLine& line : lines) {
        IPoint s = line.getSize();
        // x is the left edge, the middle or the right edge of each line, depending on the
        // alignment.
        float left = x;
        if (style.align == TextStyle::kRight)
            left = x - static_cast<float>(s.x);
        else if (style.align == TextStyle::kCenter)
            left = x - static_cast<float>(s.x / 2);
        topF -= static_cast<float>(s.y);
        line.Draw(left, topF);
    }
}

void TText::replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle)
{
    for (TLine& line : lines)
        line.replaceStyle(oldStyle, newStyle);
    TElement::replaceStyle(oldStyle, newStyle);
    // The swapped font, scale or width can move the line breaks, so the text is laid out again at
    // once.
    dirty = true;
    update();
}

void TText::onChange()
{
    // A text without parameters cannot have changed. The others forget their values and look them
    // up again at the next update().
    if (!hasParams)
        return;
    params.clear();
    dirty = true;
}

void TText::addToTextTable()
{
    // The flag keeps a text from entering the table twice, as several paths lead here.
    if (registered)
        return;
    Render::TheTextTable().RegisterText(this);
    registered = true;
}

void TText::removeFromTextTable()
{
    if (!registered)
        return;
    Render::TheTextTable().UnregisterText(this);
    registered = false;
}

void TText::rebuild(const TextStyle& textStyle, const std::vector<std::pair<TextStyle, std::string>>& lineElements,
                    const std::string& content)
{
    // The new content may have no parameters, so the old registration goes first and is made again
    // below if needed.
    removeFromTextTable();
    lines.clear();
    params.clear();
    source.clear();
    dirty = false;
    hasParams = false;
    style = textStyle;
    if (!lineElements.empty()) {
        for (const auto& [lineStyle, text] : lineElements) {
            source += text;
            std::string work = text;
            // Only ever set to true, so one line with a parameter is enough for the whole text.
            if (substitute(work))
                hasParams = true;
            layoutLine(work, "", &lineStyle);
        }
    } else {
        source = trimWhitespace(content);
        std::string work = source;
        hasParams = substitute(work);
        layoutText(work);
    }
    if (hasParams)
        addToTextTable();
    onChange();
}

void TText::FromTiXml(const TiXmlElement* element)
{
    TextStyle textStyle;
    TextStyle::FromTiXml(element, textStyle);
    std::vector<std::pair<TextStyle, std::string>> lineElements;
    std::string content;
    if (element) {
        for (const TiXmlElement* line = element->FirstChildElement("line"); line;
             line = line->NextSiblingElement("line")) {
            // A line starts from the text's style and overrides only what its own element names.
            TextStyle lineStyle = textStyle;
            TextStyle::FromTiXml(line, lineStyle);
            lineElements.emplace_back(lineStyle, line->GetText() ? line->GetText() : "");
        }
        if (element->GetText())
            content = element->GetText();
    }
    rebuild(textStyle, lineElements, content);
}

void TText::FromXml(const Core::XmlNode* element)
{
    TextStyle textStyle;
    TextStyle::FromXml(element, textStyle);
    std::vector<std::pair<TextStyle, std::string>> lineElements;
    std::string content;
    if (element) {
        for (const Core::XmlNode* line = element->first_node("line"); line; line = line->next_sibling("line")) {
            TextStyle lineStyle = textStyle;
            TextStyle::FromXml(line, lineStyle);
            // The length is passed along, so the value need not end in a zero byte.
            lineElements.emplace_back(lineStyle, std::string(line->value(), line->value_size()));
        }
        content.assign(element->value(), element->value_size());
    }
    rebuild(textStyle, lineElements, content);
}
