#pragma once
// Rich text: styled runs, "#name#" parameters filled from script variables,
// "%id%" references to texts of the text tables, laid out into lines of
// words, wrapped at a width, aligned or justified, and drawn. A text lays
// itself out once per change, never per frame.
#include "Core/XmlUtils.h"
#include "GUI/TextStyle.h"
#include "Render/VertexBuffer.h"
#include "math/IPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// What a text, its lines and its words share: a style and the drawing calls.
class TElement
{
public:
    TElement() = default;
    virtual ~TElement() = default;
    virtual void Draw(float x, float y) = 0;
    // Every field of the style equal to old's field takes new's field.
    virtual void replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle);
    virtual const TextStyle& getStyle() const { return style; }
    virtual IPoint getSize() const = 0;
    virtual void onChange() {}

protected:
    TextStyle style;
};

// One run of text in one style laid out without a break; may hold spaces.
class TWord : public TElement
{
public:
    TWord(const std::string& text, const std::string& markup, const TextStyle* baseStyle);
    // A copy measures the same but builds its glyph quads afresh.
    TWord(const TWord& other);
    TWord& operator=(const TWord& other);

    void Draw(float x, float y) override;
    void replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle) override;
    IPoint getSize() const override { return size; }
    void measure();
    void setExtraSpace(int extra);
    int getExtraSpace() const { return extraSpace; }
    const std::string& getText() const { return text; }

private:
    std::string text;
    IPoint size;
    Render::VertexBuffer glyphBuffer;
    bool needsRebuild = true;
    std::int8_t extraSpace = 0;
};

class TLine : public TElement
{
public:
    TLine(const std::string& text, const std::string& markup, const TextStyle* baseStyle);

    void Draw(float x, float y) override;
    void replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle) override;
    IPoint getSize() const override;
    void onChange() override;
    void setExtraSpace(int extra);
    int getExtraSpace() const { return extraSpace; }
    std::string getText() const;
    // Adds a segment, wrapping at the style's width: false when the text did
    // not fit, with what is left in remainder.
    bool appendSegment(const std::string& text, const std::string& markup, const TextStyle& baseStyle,
                       std::string* remainder);
    const std::vector<TWord>& getWords() const { return words; }

private:
    std::vector<TWord> words;
    std::int8_t extraSpace = 0;
};

class TText : public TElement
{
public:
    TText() = default;
    TText(const TText& other);
    TText& operator=(const TText& other);
    TText(const std::string& text, const std::string& markup, const TextStyle* baseStyle);
    ~TText() override;

    // Rebuild from a text element of a layer or widget file.
    void FromTiXml(const TiXmlElement* element);
    void FromXml(const Core::XmlNode* element);

    void assign(const TText& other);
    void setText(const std::string& text);
    void setParam(const std::string& name, const std::string& value);
    void update();
    std::string getText();
    void Draw(float x, float y) override;
    void replaceStyle(const TextStyle& oldStyle, const TextStyle& newStyle) override;
    IPoint getSize() const override;
    void onChange() override;
    void addToTextTable();
    void removeFromTextTable();
    void layoutLine(const std::string& lineText, const std::string& markup, const TextStyle* baseStyle);
    void justify();

    const std::string& getSource() const { return source; }
    bool hasParameters() const { return hasParams; }
    bool isDirty() const { return dirty; }
    bool isRegistered() const { return registered; }
    const std::vector<TLine>& getLines() const { return lines; }
    const std::map<std::string, std::string>& getParams() const { return params; }

    // One segment of a line: its style markup and its text.
    struct Segment
    {
        std::string markup;
        std::string text;
    };
    // Splits a line into plain text and runs; punctuation becomes runs of its own.
    static std::vector<Segment> splitSegments(const std::string& line);
    // Finds one run from start: the two brace pairs' positions.
    static bool findMarkupPair(const std::string& line, std::size_t start, std::size_t pos[4]);

private:
    // Fills "#name#" and "%id%" in text; true when a parameter or a nested
    // text with parameters was used.
    bool substitute(std::string& text);
    // The text of an XML element: per-line styles and texts, or one content.
    void rebuild(const TextStyle& textStyle, const std::vector<std::pair<TextStyle, std::string>>& lineElements,
                 const std::string& content);
    // Lays the substituted text out in the text's own style.
    void layoutText(const std::string& text);

    std::vector<TLine> lines;
    std::string source;
    std::map<std::string, std::string> params;
    bool hasParams = false;
    bool dirty = false;
    bool registered = false;
};

// Spaces and the control characters tab to carriage return cut from both ends.
std::string trimWhitespace(const std::string& text);
// The same, but blanks at the start stay: they are the text's own, as in a
// suffix " coins" written after an amount, or a line indented on purpose.
// Tabs and line breaks before them still go.
std::string trimKeepingLeadingBlanks(const std::string& text);

namespace GUI {
using ::TElement;
using ::TLine;
using ::TText;
using ::TWord;
} // namespace GUI
