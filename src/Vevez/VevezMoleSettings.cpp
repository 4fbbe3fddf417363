/*
 * Carries a mole level's settings between an XML element and plain fields. Read and Save use the
 * same six keys, so an element written by Save can be read again; a key renamed in one must be
 * renamed in the other.
 */
#include "Vevez/VevezMoleSettings.h"

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "VevezMoleSettings";

} // namespace

void VevezMoleSettings::Read(const Core::XmlNode* element)
{
    // Attributes are text, so the numbers are parsed here and turned back into text in Save.
    moles = Core::StrToInt(Scene::RequiredAttr(element, "moles", kLogTitle));
    nameText1 = Scene::RequiredAttr(element, "name_text_1", kLogTitle);
    nameText2 = Scene::RequiredAttr(element, "name_text_2", kLogTitle);
    nameText3 = Scene::RequiredAttr(element, "name_text_3", kLogTitle);
    moleSpeed = Core::StrToFloat(Scene::RequiredAttr(element, "moleSpeed", kLogTitle));
    moleStep = Core::StrToFloat(Scene::RequiredAttr(element, "moleStep", kLogTitle));
}

void VevezMoleSettings::Save(TiXmlElement* element) const
{
    element->SetAttribute("moles", Core::IntToString(moles));
    element->SetAttribute("name_text_1", nameText1);
    element->SetAttribute("name_text_2", nameText2);
    element->SetAttribute("name_text_3", nameText3);
    element->SetAttribute("moleSpeed", Core::FloatToStreamString(moleSpeed));
    element->SetAttribute("moleStep", Core::FloatToStreamString(moleStep));
}
