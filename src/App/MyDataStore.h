#pragma once
// A player's typed name-to-value store: every value is kept as text with a
// type word, read back as whatever type the caller asks for, and written to
// and read from "DataElem" children of an XML element.
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

class MyDataStore
{
public:
    struct Entry
    {
        std::string type;
        std::string value;
        std::vector<std::string> array;
    };

    // Readers: the default when the name is absent.
    int getInt(const std::string& name, int def) const;
    bool getBool(const std::string& name, bool def) const;
    std::string getString(const std::string& name, const std::string& def) const;
    float getFloat(const std::string& name, float def) const;

    // Scalar setters replace the whole entry, dropping any array it held.
    void setString(const std::string& name, const std::string& value);
    void setInt(const std::string& name, int value);
    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);

    int getSizeArray(const std::string& name) const;
    void clearArray(const std::string& name);
    void addArrayElem(const std::string& name, const std::string& value);
    // "" when the name is absent or the index lies outside the array.
    std::string getArrayElem(const std::string& name, int index) const;

    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    void clear() { entries_.clear(); }

    // Replaces the content with the element's "DataElem" children; the first
    // entry of a name wins.
    void Load(const TiXmlElement* parent);
    // Appends one "DataElem" per entry, in name order.
    void Save(TiXmlElement* parent) const;

    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    const Entry* find(const std::string& name) const;

    std::map<std::string, Entry> entries_;
};
