/*
 * Fills the widget factory with the engine's classes, one type word for each, so that a layer
 * element named by the word can be built into a widget. The creator comes from the registerType
 * template, so a class listed here needs a constructor taking the name and the element, and must
 * convert to GUI::Widget*.
 */
#include "Core/WidgetCreators.h"

#include "Core/WidgetFactory.h"
#include "GUI/Button.h"
#include "GUI/CheckButton.h"
#include "GUI/DelegateWidget.h"
#include "GUI/EditBox.h"
#include "GUI/MoviePlayerWidget.h"
#include "GUI/Panel.h"
#include "GUI/ProgressBar.h"
#include "GUI/RoundButton.h"
#include "GUI/Slider.h"
#include "GUI/SmoothButton.h"
#include "GUI/SolidRect.h"
#include "GUI/StaticText.h"
#include "GUI/StretchBoxPanel.h"
#include "GUI/TextList.h"
#include "GUI/TimeFactorWidget.h"
#include "GUI/VideoWidget.h"
#include "SceneGraph/LayeredAnimation.h"

namespace Core {

// In this order; a refused word (taken by the game) is no error.
void RegisterEngineWidgetCreators()
{
    // The word and the class differ here: "Button" builds a SmoothButton, while GUI::Button
    // answers to "OldButton" below.
    WidgetFactory::registerType<GUI::SmoothButton>("Button");
    WidgetFactory::registerType<GUI::Button>("OldButton");
    WidgetFactory::registerType<GUI::EditBox>("EditBox");
    WidgetFactory::registerType<GUI::TextList>("ListBox");
    WidgetFactory::registerType<GUI::CheckButton>("CheckBox");
    WidgetFactory::registerType<GUI::Panel>("Panel");
    WidgetFactory::registerType<GUI::Slider>("Slider");
    WidgetFactory::registerType<GUI::StaticText>("Text");
    // Lives outside the GUI namespace, yet is created through the same template as the others.
    WidgetFactory::registerType<LayeredAnimation>("LayeredAnimation");
    WidgetFactory::registerType<GUI::RoundButton>("RoundButton");
    WidgetFactory::registerType<GUI::SolidRect>("SolidRect");
    WidgetFactory::registerType<GUI::VideoWidget>("VideoWidget");
    WidgetFactory::registerType<GUI::MoviePlayerWidget>("MoviePlayerWidget");
    WidgetFactory::registerType<GUI::TimeFactorWidget>("TimeFactorWidget");
    WidgetFactory::registerType<GUI::ProgressBar>("ProgressBar");
    WidgetFactory::registerType<GUI::DelegateWidget>("DelegateWidget");
    WidgetFactory::registerType<GUI::StretchBoxPanel>("StretchBoxPanel");
}

} // namespace Core
