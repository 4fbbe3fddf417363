/*
 * Moves the purchase list between XML and memory. Reading turns each Purchase element into a
 * record whose variants are its Specimen elements in file order, and writing produces the same
 * layout again. Saving to a file does not start from nothing: it reads the existing document, lets
 * the objects and the purchase list write over their own parts, and writes the whole back. The
 * chosen variant is neither read nor written here.
 */
#include "Garden/Purchase.h"

#include <tinyxml.h>

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlDocument.h"
#include "Editors/DataFileSave.h"
#include "Editors/MergeWrittenElement.h"
#include "Scene/GardenObject.h"

std::vector<Purchase> ReadPurchaseSection(const Core::XmlNode* section)
{
    std::vector<Purchase> purchases;
    // A scene without the section simply has no purchases.
    if (!section)
        return purchases;
    // File order matters: other code finds purchases by their index in this list, so moving an
    // element changes what a fixed index means.
    for (const Core::XmlNode* element = section->first_node("Purchase"); element;
         element = element->next_sibling("Purchase")) {
        Purchase purchase;
        purchase.name = Core::GetStringAttr(element, "name");
        purchase.hallName = Core::GetStringAttr(element, "hall");
        purchase.buyPause = Core::StrToFloat(Core::GetStringAttr(element, "buyPause"));
        for (const Core::XmlNode* specimen = element->first_node("Specimen"); specimen;
             specimen = specimen->next_sibling("Specimen")) {
            std::vector<std::string> shown;
            for (const Core::XmlNode* object = specimen->first_node("Object"); object;
                 object = object->next_sibling("Object"))
                shown.push_back(Core::GetStringAttr(object, "name"));
            // A Specimen without objects is still added, since a variant's number is its position:
            // the first Specimen is variant 0, the unbought state, and dropping an empty one would
            // renumber those after it.
            purchase.variants.push_back(shown);
        }
        if (const Core::XmlNode* alpha = element->first_node("AlphaObjects"))
            for (const Core::XmlNode* object = alpha->first_node("Object"); object;
                 object = object->next_sibling("Object"))
                purchase.alphaObjects.push_back(Core::GetStringAttr(object, "name"));
        purchases.push_back(purchase);
    }
    return purchases;
}

void WritePurchaseSection(TiXmlElement* section, const std::vector<Purchase>& purchases)
{
    // Clear removes the child elements, so the section ends up with just the purchases of the
    // list. InsertEndChild stores a copy, which is why the elements can be built as locals.
    section->Clear();
    for (const Purchase& purchase : purchases) {
        TiXmlElement element("Purchase");
        element.SetAttribute("name", purchase.name);
        // An empty hall name and a pause of 0 are left out, which keeps the element short.
        if (!purchase.hallName.empty())
            element.SetAttribute("hall", purchase.hallName);
        if (purchase.buyPause != 0.0f)
            element.SetAttribute("buyPause", Core::FloatToStreamString(purchase.buyPause));
        for (const std::vector<std::string>& shown : purchase.variants) {
            TiXmlElement specimen("Specimen");
            for (const std::string& objectName : shown) {
                TiXmlElement object("Object");
                object.SetAttribute("name", objectName);
                specimen.InsertEndChild(object);
            }
            element.InsertEndChild(specimen);
        }
        if (!purchase.alphaObjects.empty()) {
            TiXmlElement alpha("AlphaObjects");
            for (const std::string& objectName : purchase.alphaObjects) {
                TiXmlElement object("Object");
                object.SetAttribute("name", objectName);
                alpha.InsertEndChild(object);
            }
            element.InsertEndChild(alpha);
        }
        section->InsertEndChild(element);
    }
}

std::vector<std::string> ReadNewPurchaseList(const std::string& fileName)
{
    std::vector<std::string> names;
    Core::XmlDocument document;
    // A file that cannot be loaded gives an empty list, the same as a file that names no
    // purchases.
    if (!document.LoadFile(fileName))
        return names;
    const TiXmlElement* root = document.RootElement();
    // Each Purchases element directly under the root carries one name; an element without siblings
    // of that name gives a list of one.
    for (const TiXmlElement* element = root ? root->FirstChildElement("Purchases") : nullptr; element;
         element = element->NextSiblingElement("Purchases"))
        names.push_back(Core::ElemStringAttr(element, "name"));
    return names;
}

// Saves by editing the document already on disk, so a file that cannot be read is logged and left
// as it is. The caller supplies the object lookup, which may return null, and the titles used in
// the reports.
void SavePurchaseFile(const std::string& fileName, const std::function<GardenObject*(const std::string&)>& findObject,
                      const std::vector<Purchase>& purchases, const char* logTitle, const char* source)
{
    Core::XmlDocument document;
    const DataFileSave::Source read = DataFileSave::ReadDocument(fileName, document);
    if (!read.read()) {
        Core::LogError(logTitle, "Cannot read " + fileName + " to save the purchases (" + read.problem + ")");
        return;
    }
    TiXmlElement* root = document.RootElement();
    if (TiXmlElement* section = root->FirstChildElement("Objects")) {
        for (TiXmlElement* element = section->FirstChildElement("Object"); element;
             element = element->NextSiblingElement("Object")) {
            const std::string name = Core::ElemStringAttr(element, "name");
            GardenObject* object = findObject(name);
            if (!object) {
                ReportAssertion("Not find object name= \"" + name + "\" (On save Premium\\Purchase.xml",
                                kAssertionFailed, source, __LINE__);
                // The element of an unknown object stays in the document unchanged, and the
                // remaining objects are still saved.
                continue;
            }
            // The object writes itself over its element, clearing what it
            // owns first; what no object writes stays.
            object->SaveSettings(element);
        }
    }
    // A file without this section does not gain one; the purchases are then not written, though
    // the objects are.
    if (TiXmlElement* section = root->FirstChildElement("Purchases")) {
        // The section is built apart and then merged, because writing straight into the file's own
        // section would clear whatever else it holds.
        TiXmlElement written("Purchases");
        WritePurchaseSection(&written, purchases);
        ElementMerge sameName;
        // These lists match what WritePurchaseSection writes; an attribute or child element added
        // there has to be added here as well.
        sameName.ownedAttributes = {"name", "hall", "buyPause"};
        sameName.ownedChildren = {"Purchase", "Specimen", "Object", "AlphaObjects"};
        MergeWrittenElement(*section, written, sameName);
    }
    DataFileSave::WriteDocument(fileName, document, logTitle);
}
