/*
 * Reads spreadsheet documents into a map from id to rich text, keeping only the column of the
 * current language. Both loaders work alike: the first row is searched for the language name to
 * find its column, then each later row gives an id (column 1), markup (column 2) and the text,
 * which go through store. Failures are found before the first row is stored, so a failed load
 * leaves the table as it was. Apart from the map, a list of registered live texts receives
 * variable changes.
 */
#include "Render/TextTable.h"

#include "Core/Application.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlParse.h"
#include "GUI/TText.h"
#include "Render/FileAccess.h"
#include "Render/ZipArchive.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <exception>

namespace Render {

namespace {

using Node = rapidxml::xml_node<char>;

bool named(const Node* node, const char* name)
{
    // The name is compared by its length, because rapidxml does not promise that names end in a
    // zero byte.
    return node && node->type() == rapidxml::node_element && std::string(node->name(), node->name_size()) == name;
}

std::string textOf(const Node* node)
{
    return node ? std::string(node->value(), node->value_size()) : std::string();
}

std::string attrOf(const Node* node, const char* name)
{
    const rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    return a ? std::string(a->value(), a->value_size()) : std::string();
}

bool hasAttr(const Node* node, const char* name)
{
    return node->first_attribute(name) != nullptr;
}

// How many columns an OpenDocument cell stands for (at least one).
long columnsOf(const Node* cell)
{
    if (!hasAttr(cell, "table:number-columns-repeated"))
        return 1;
    // A repeat count below 1 is raised to 1, so the column counting of the callers moves forward
    // with each cell.
    return std::max(1, Core::StrToInt(attrOf(cell, "table:number-columns-repeated")));
}

// The text of an OpenDocument cell: its paragraphs joined by line feeds,
// "text:s" standing for its count of spaces.
std::string cellText(const Node* cell)
{
    std::string text;
    bool first = true;
    for (const Node* p = cell->first_node("text:p"); p; p = p->next_sibling("text:p")) {
        if (!first)
            text += '\n';
        first = false;
        for (const Node* child = p->first_node(); child; child = child->next_sibling()) {
            if (named(child, "text:s")) {
                // Without "text:c" the element is one space. A negative count is cut to 0 before
                // the cast, which would otherwise turn it into a huge length.
                int count = hasAttr(child, "text:c") ? Core::StrToInt(attrOf(child, "text:c")) : 1;
                text.append(static_cast<std::size_t>(std::max(0, count)), ' ');
            } else {
                text += textOf(child);
            }
        }
    }
    return text;
}

// Parses a zero-terminated document; a parse failure is logged.
bool parse(rapidxml::xml_document<char>& doc, char* text, const std::string& fileName)
{
    std::string problem;
    if (Core::ParseXml(doc, text, fileName, problem))
        return true;
    Core::LogError("Text table", problem);
    return false;
}

void loadProgress()
{
    if (Core::application)
        Core::application->OnLoadProgress();
}

} // namespace

TextTable::TextTable() : empty(std::make_unique<TText>()) {}

// Defined here and not in the header, where TText is only declared: destroying the unique_ptr
// needs the complete type.
TextTable::~TextTable() = default;

TextTable& TheTextTable()
{
    static TextTable* table = new TextTable();
    return *table;
}

void TextTable::store(const std::string& id, const std::string& text, const std::string& markup, bool reload)
{
    // Rows without an id, such as blank spreadsheet rows, are skipped silently.
    if (id.empty())
        return;
    auto it = texts.find(id);
    if (it != texts.end()) {
        if (!reload) {
            Core::LogError("Text resource '" + id + "' already loaded");
            return;
        }
        // The table lets go of the old text here. Pointers handed out by GetText do not keep it
        // alive, so a caller that holds one has to look the id up again when the revision changes.
        texts.erase(it);
    }
    texts.emplace(id, std::make_shared<TText>(text, markup, nullptr));
    ++revision_;
}

bool TextTable::LoadTextTable(const std::string& fileName, bool reload)
{
    // "texts.xml" becomes "texts.ods"; a name shorter than four characters becomes just ".ods".
    std::string archiveName = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0) + ".ods";
    std::vector<char> buffer;
    // An archive that exists decides the outcome: when reading it throws, the load fails and the
    // flat file is not tried.
    if (FileExistsOnDisk(archiveName)) {
        try {
            ZipArchive zip(archiveName);
            zip.readFile("content.xml", buffer, 1);
        } catch (const std::exception&) {
            return false;
        }
    } else {
        std::size_t size = 0;
        std::unique_ptr<unsigned char[]> data = ReadWholeFile(fileName, size, 1);
        if (!data)
            return false;
        // The extra byte asked of ReadWholeFile is copied too, hence size + 1.
        buffer.assign(data.get(), data.get() + size + 1);
    }
    // The parser needs zero-terminated text. The buffer also has to outlive doc, whose nodes point
    // into it.
    if (buffer.empty() || buffer.back() != '\0')
        buffer.push_back('\0');

    rapidxml::xml_document<char> doc;
    if (!parse(doc, buffer.data(), fileName))
        return false;
    Node* root = doc.first_node();
    if (!named(root, "office:document-content"))
        return false;
    Node* body = root->first_node("office:body");
    Node* sheet = body ? body->first_node("office:spreadsheet") : nullptr;
    Node* table = sheet ? sheet->first_node("table:table") : nullptr;
    Node* header = table ? table->first_node("table:table-row") : nullptr;
    if (!header)
        return false;

    const std::string language = Core::localeSettings.getLanguageName();
    // Columns count from 1, so 0 can stand for "not found".
    long languageColumn = 0;
    long column = 1;
    for (Node* cell = header->first_node("table:table-cell"); cell; cell = cell->next_sibling("table:table-cell")) {
        Node* p = cell->first_node("text:p");
        if (p && p->first_node() && textOf(p->first_node()) == language) {
            languageColumn = column;
            break;
        }
        // Repeated cells count fully: after one plain cell and one repeated twice, the next cell
        // is column 1 + 1 + 2 = 4.
        column += columnsOf(cell);
    }
    if (languageColumn == 0) {
        Core::LogError("Unknown language " + language);
        return false;
    }

    for (Node* row = header->next_sibling("table:table-row"); row; row = row->next_sibling("table:table-row")) {
        std::string id, markup, text;
        long first = 1;
        // The walk ends once the language column is passed, so the cells to its right are not
        // read.
        for (Node* cell = row->first_node("table:table-cell"); cell && first <= languageColumn;
             cell = cell->next_sibling("table:table-cell")) {
            // A cell covers the columns first to last. One that starts at column 2 and repeats 3
            // times covers 2 to 4, and gives both the markup and the text when the language is in
            // column 3.
            const long last = first + columnsOf(cell) - 1;
            Node* p = cell->first_node("text:p");
            if (p) {
                Node* firstChild = p->first_node();
                if (first <= 1 && 1 <= last)
                    id = textOf(firstChild);
                // When the paragraph starts with a space element, the markup is taken from the
                // paragraph's last node instead.
                if (first <= 2 && 2 <= last)
                    markup = named(firstChild, "text:s") ? textOf(p->last_node()) : textOf(firstChild);
                if (first <= languageColumn && languageColumn <= last)
                    text = cellText(cell);
            }
            first = last + 1;
        }
        store(id, text, markup, reload);
    }
    loadProgress();
    return true;
}

bool TextTable::LoadTextTableXml(const std::string& fileName, bool reload)
{
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> data = ReadWholeFile(fileName, size, 1);
    if (!data)
        return false;
    rapidxml::xml_document<char> doc;
    if (!parse(doc, reinterpret_cast<char*>(data.get()), fileName))
        return false;
    Node* workbook = doc.first_node("Workbook");
    Node* sheet = nullptr;
    if (workbook) {
        sheet = workbook->first_node("ss:Worksheet");
        if (!sheet)
            sheet = workbook->first_node("Worksheet");
    }
    Node* table = sheet ? sheet->first_node("Table") : nullptr;
    Node* header = table ? table->first_node("Row") : nullptr;
    if (!header)
        return false;

    // A cell's column: one after the previous cell's, or its "ss:Index".
    auto columnOf = [](const Node* cell, long& counter) {
        // An index restarts the count: a cell with index 5 is column 5, and the next cell without
        // one is column 6.
        if (hasAttr(cell, "ss:Index"))
            counter = Core::StrToInt(attrOf(cell, "ss:Index"));
        else
            ++counter;
        return counter;
    };

    const std::string language = Core::localeSettings.getLanguageName();
    long languageColumn = 0;
    long counter = 0;
    for (Node* cell = header->first_node("Cell"); cell; cell = cell->next_sibling("Cell")) {
        long column = columnOf(cell, counter);
        Node* dataNode = cell->first_node("Data");
        if (dataNode && textOf(dataNode) == language) {
            languageColumn = column;
            break;
        }
    }
    if (languageColumn == 0) {
        Core::LogError("Unknown language " + language);
        return false;
    }

    for (Node* row = header->next_sibling("Row"); row; row = row->next_sibling("Row")) {
        std::string id, markup, text;
        long rowCounter = 0;
        for (Node* cell = row->first_node("Cell"); cell; cell = cell->next_sibling("Cell")) {
            // Counted before the test for data, so that an empty cell still takes up its column.
            long column = columnOf(cell, rowCounter);
            Node* dataNode = cell->first_node("Data");
            if (!dataNode)
                continue;
            if (column == 1)
                id = textOf(dataNode);
            else if (column == 2)
                markup = textOf(dataNode);
            // A test of its own, not part of the chain above, so the language column may also be
            // column 1 or 2.
            if (column == languageColumn)
                text = textOf(dataNode);
        }
        store(id, text, markup, reload);
    }
    loadProgress();
    return true;
}

bool TextTable::LoadTextTableAnyForm(const std::string& fileName, bool reload)
{
    // Any failure leads on to the XML form, an unknown language as well as an absent file.
    if (LoadTextTable(fileName, reload))
        return true;
    // Only three characters are cut, so the dot stays: "texts.ods" gives "texts.xml".
    std::string xmlName = fileName.substr(0, fileName.size() >= 3 ? fileName.size() - 3 : 0) + "xml";
    return LoadTextTableXml(xmlName, reload);
}

TText* TextTable::GetText(const std::string& id)
{
    auto it = texts.find(id);
    if (it != texts.end())
        return it->second.get();
    Core::globalLog.Error("Not found text: " + id);
    // All unknown ids share this one object, so a change made through the pointer shows for each
    // of them.
    return empty.get();
}

bool TextTable::HasText(const std::string& id) const
{
    return texts.count(id) != 0;
}

void TextTable::ClearTexts()
{
    texts.clear();
    ++revision_;
}

void TextTable::RegisterText(TText* text)
{
    live.push_back(text);
}

void TextTable::UnregisterText(TText* text)
{
    auto it = std::find(live.begin(), live.end(), text);
    if (it != live.end())
        live.erase(it);
}

void TextTable::SetTextVariable(const std::string* name, const std::string* value)
{
    // A copy: a text laid out again may build or drop texts of its own.
    std::vector<TText*> snapshot = live;
    for (TText* text : snapshot) {
        // The snapshot may hold a text destroyed by an earlier step of this loop. Its address is
        // only compared with the live list and is not followed unless found there.
        if (std::find(live.begin(), live.end(), text) == live.end())
            continue;
        if (name && value)
            text->setParam(*name, *value);
        else
            text->onChange();
    }
}

void TextTable::RefreshTexts()
{
    SetTextVariable(nullptr, nullptr);
}

} // namespace Render
