/*
 * Keeps one effect's settings from description to scene and back. Load fills them and notes which
 * keys were present, Emit checks them against the timer and the container before it starts an
 * effect, and Save writes the noted keys again. The timer moves only through AddTime, so an owner
 * that sets an interval must call it for Emit to succeed.
 */
#include "Scene/EffectEmitter.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/EffectsContainer.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/FPoint.h"
#include "math/Random.h"

namespace {

// The optional keys, in the order they are read and written.
const char* const kKeys[] = {"x", "y", "rand_x_diff", "rand_y_diff", "num_simult", "interval_between",
                             "disable_fish"};

// An emitter of this effect name is switched off: it starts nothing and is
// not written back.
const char* const kRetiredEffect = "fire-fly";

} // namespace

void EffectEmitter::Load(const Core::XmlNode* element, const std::string& childName)
{
    const Core::XmlNode* child = element ? element->first_node(childName.c_str()) : nullptr;
    if (!child)
        return;
    // Noted before the effect name is read: when that name is absent or retired, Save still knows
    // which children to remove and then writes none.
    elementName = childName;
    if (!Core::ReadXmlAttribute(child, "name", effectName))
        return;
    if (effectName == kRetiredEffect) {
        effectName.clear();
        return;
    }
    for (const char* key : kKeys) {
        std::string text;
        if (!Core::ReadXmlAttribute(child, key, text))
            continue;
        // Noted even when the value equals the default, so that Save writes the key again.
        keysRead.push_back(key);
        const std::string k = key;
        if (k == "x")
            origin.x = position.x = Core::StrToInt(text);
        else if (k == "y")
            origin.y = position.y = Core::StrToInt(text);
        else if (k == "rand_x_diff")
            randomSpread.x = Core::StrToInt(text);
        else if (k == "rand_y_diff")
            randomSpread.y = Core::StrToInt(text);
        else if (k == "num_simult")
            numSimult = Core::StrToInt(text);
        else if (k == "interval_between")
            intervalBetween = Core::StrToFloat(text);
        else
            disableFish = Core::StrToInt(text) != 0;
    }
}

void EffectEmitter::Emit(EffectsContainer& container, const IPoint& point)
{
    // The limit counts all that the container holds, whoever started it. The timer begins at 0, so
    // an interval of 2 also delays the first effect until 2 has been added.
    if (effectName.empty() || disableFish || timer < intervalBetween ||
        static_cast<int>(container.proxies().size()) >= numSimult)
        return;
    FPoint offset;
    if (point.x <= -1) {
        offset.x = static_cast<float>(RandomBetween(-randomSpread.x, randomSpread.x));
        offset.y = static_cast<float>(RandomBetween(-randomSpread.y, randomSpread.y));
    } else {
        // Around a click the x spread is a radius: the effect starts at the
        // click, or on the circle in its direction when the click lies beyond.
        offset = FPoint(point - origin);
        // With a spread of 30 and a click 60 and 80 away from the origin, the length is 100, the
        // factor 0.3 and the offset 18 and 24. A click within the radius keeps its own offset.
        const float radius = static_cast<float>(randomSpread.x);
        const float length = offset.Length();
        if (length > radius)
            offset = offset * (radius / length);
    }
    ParticleEffect* effect = container.AddEffect(effectName);
    if (!effect)
        return; // the library has logged the unknown name
    effect->setPosition(FPoint(origin) + offset);
    effect->Reset();
    // Restarted only after an effect has really begun; a refused or failed call leaves the time
    // gathered so far.
    timer = 0.0f;
}

bool EffectEmitter::wasRead(const char* key) const
{
    return std::find(keysRead.begin(), keysRead.end(), key) != keysRead.end();
}

void EffectEmitter::Save(TiXmlElement* element) const
{
    if (elementName.empty())
        return;
    RemoveChildren(*element, elementName.c_str());
    if (effectName.empty())
        return;
    TiXmlElement* child = element->LinkEndChild(new TiXmlElement(elementName))->ToElement();
    child->SetAttribute("name", effectName);
    // Skipping keys that were not read keeps defaults such as the 999 of num_simult out of the
    // file.
    const auto setInt = [&](const char* key, int value) {
        if (wasRead(key))
            child->SetAttribute(key, Core::IntToString(value));
    };
    // The place written is position, while Emit works from origin; Load gives both the same value,
    // so code that moves the emitter has to set both.
    setInt("x", position.x);
    setInt("y", position.y);
    setInt("rand_x_diff", randomSpread.x);
    setInt("rand_y_diff", randomSpread.y);
    setInt("num_simult", numSimult);
    if (wasRead("interval_between"))
        child->SetAttribute("interval_between", Core::FloatToStreamString(intervalBetween));
    if (wasRead("disable_fish"))
        child->SetAttribute("disable_fish", disableFish ? "1" : "0");
}
