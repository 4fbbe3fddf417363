#include "Core/WidgetCreators.h"

#include "Core/WidgetFactory.h"
#include "GUI/DelegateWidget.h"
#include "GUI/Panel.h"
#include "GUI/ProgressBar.h"
#include "GUI/SolidRect.h"
#include "GUI/StretchBoxPanel.h"
#include "GUI/TimeFactorWidget.h"

namespace Core {

// In this order; a refused word (taken by the game) is no error.
void RegisterEngineWidgetCreators()
{
    // "Button", "OldButton", "EditBox", "ListBox" and "CheckBox" are
    // registered here once those widgets exist.
    WidgetFactory::registerType<GUI::Panel>("Panel");
    // "Slider", "Text", "LayeredAnimation" and "RoundButton" are registered
    // here once those widgets exist.
    WidgetFactory::registerType<GUI::SolidRect>("SolidRect");
    // "VideoWidget" and "MoviePlayerWidget" are registered here once those
    // widgets exist.
    WidgetFactory::registerType<GUI::TimeFactorWidget>("TimeFactorWidget");
    WidgetFactory::registerType<GUI::ProgressBar>("ProgressBar");
    WidgetFactory::registerType<GUI::DelegateWidget>("DelegateWidget");
    WidgetFactory::registerType<GUI::StretchBoxPanel>("StretchBoxPanel");
}

} // namespace Core
