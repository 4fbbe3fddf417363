/*
 * Changes the global game speed from the mouse wheel and shows the new factor for a moment. A
 * wheel turn builds the text and enters Shown; Update then moves the state on to Fading and Hidden
 * by one timer, which restarts at each change, and Draw only reads state and timer.
 */
#include "GUI/TimeFactorWidget.h"

#include "Core/GameSpeed.h"
#include "Core/InputState.h"
#include "Render/Primitives.h"

namespace GUI {

// Only its own keys: the general widget keys are not read.
TimeFactorWidget::TimeFactorWidget(const std::string& name_, const Core::XmlNode* element) : Widget(name_)
{
    if (!element)
        return;
    if (const Core::XmlNode* positionNode = element->first_node("position"))
        textPosition = IPoint(Core::GetIntAttr(positionNode, "x"), Core::GetIntAttr(positionNode, "y"));
    if (const Core::XmlNode* format = element->first_node("textFormat"))
        textMarkup = Core::GetStringAttr(format, "value");
}

TimeFactorWidget::~TimeFactorWidget() = default;

void TimeFactorWidget::MouseWheel(int delta)
{
    if (!Core::IsControlDown())
        return;
    if (delta < 0)
        Core::gameSpeed.Slower();
    else if (delta > 0)
        Core::gameSpeed.Faster();
    text = TText("Speed: " + Core::gameSpeed.ToString() + " x", textMarkup, nullptr);
    // A further turn during Shown or Fading starts the full display time again at full opacity.
    state = Shown;
    timer = 0.0f;
}

void TimeFactorWidget::Update(float dt)
{
    // dt is game time; the text stays up for a fixed real time.
    const float factor = Core::gameSpeed.Factor();
    // Dividing undoes the speed factor: at factor 2 a dt of 0.04 adds 0.02 s. A factor of zero
    // would divide by zero, so dt is then taken as it is.
    timer += factor > 0.0f ? dt / factor : dt;
    if (state == Shown && timer > showTime) {
        state = Fading;
        timer = 0.0f;
    } else if (state == Fading && timer > fadeTime) {
        state = Hidden;
        timer = 0.0f;
    }
}

void TimeFactorWidget::Draw()
{
    if (state == Shown) {
        text.Draw(float(textPosition.x), float(textPosition.y));
    } else if (state == Fading) {
        // Update leaves Fading once timer passes fadeTime, which keeps the alpha from going below
        // 0. With a timer of 0.05 and a fadeTime of 0.1 the text is half transparent.
        Render::PushAlpha(1.0f - timer / fadeTime);
        text.Draw(float(textPosition.x), float(textPosition.y));
        Render::PopAlpha();
    }
}

} // namespace GUI
