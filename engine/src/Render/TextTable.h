#pragma once
// The texts shown to the player, read for the current language from text
// tables (OpenDocument spreadsheets or spreadsheet XML) and handed out by
// id, plus the list of live rich texts that use parameters, through which
// changed text variables reach every text showing them.
#include <map>
#include <memory>
#include <string>
#include <vector>

class TText;

namespace Render {

class TextTable
{
public:
    TextTable();
    ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // fileName's last four characters are replaced by ".ods"; that archive
    // on disk, else fileName itself as a flat document. False without a
    // log line when the file or a level of the document is missing.
    bool LoadTextTable(const std::string& fileName, bool reload);
    bool LoadTextTableXml(const std::string& fileName, bool reload);
    // The ".ods" form first, then the XML form of the same base name, as
    // the script functions "LoadText" and "ReloadText" read tables.
    bool LoadTextTableAnyForm(const std::string& fileName, bool reload);

    // Never null: the empty text (and a log line) for a missing id.
    TText* GetText(const std::string& id);
    bool HasText(const std::string& id) const;
    void ClearTexts();

    void RegisterText(TText* text);
    void UnregisterText(TText* text);
    // Null name or value: every live text refreshes instead.
    void SetTextVariable(const std::string* name, const std::string* value);
    void RefreshTexts();

    const std::vector<TText*>& liveTexts() const { return live; }
    std::size_t size() const { return texts.size(); }
    // Changes whenever texts are filed or cleared, so a caller that keeps
    // something of a lookup can tell that the table is no longer the same.
    unsigned revision() const { return revision_; }

private:
    // Files one row; a repeated id replaces only on reload.
    void store(const std::string& id, const std::string& text, const std::string& markup, bool reload);

    std::map<std::string, std::shared_ptr<TText>> texts;
    std::vector<TText*> live;
    std::unique_ptr<TText> empty;
    unsigned revision_ = 0;
};

// The program's one table, which rich texts register with. It is never
// destroyed, so texts held by other static objects can leave it at exit in
// any order.
TextTable& TheTextTable();

} // namespace Render
