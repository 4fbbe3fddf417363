/*
 * Runs the version 1 particle system: it loads parameters from XML or binary data, gives each
 * particle its own copies, then steps and draws them. A parameter moves either by rates, a value
 * with a first and second derivative, or along a spline curve, as hasSpline selects. The reset
 * copies the system's parameters into the particles, and each birth draws fresh values from those
 * copies, so a changed parameter reaches the particles at the next reset. The life cycle itself
 * runs in shared templates, which call back into spawn and the particle's update methods.
 */
#include "SceneGraph/ParticleSystemVer1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/VertexBuffer.h"
#include "SceneGraph/ParticleBlockReader.h"
#include "SceneGraph/ParticleEmitterShape.h"
#include "SceneGraph/ParticleFileFields.h"
#include "SceneGraph/ParticleSystemSteps.h"

namespace SceneGraph {

using namespace ParticleFields;

namespace {

// A spread this small draws nothing: the start value is exact.
constexpr float NoSpread = 0.001f;

// The spread is tested before scaling, in the units of the file. With initial 90, variation 10 and
// a factor of pi / 180 the result lies between about 1.396 and 1.745, which is 80 to 100 degrees.
// A spread below the limit uses up no random number.
float drawScaled(float initial, float variation, float factor)
{
    if (std::fabs(variation) < NoSpread)
        return initial * factor;
    return particleRandom((initial - variation) * factor, (initial + variation) * factor);
}

} // namespace

// Only the drawn value carries the factor. The start value and variation stay unscaled, so
// drawSpline can draw again from them without applying the factor twice.
SplineKeyVer1::SplineKeyVer1(float time_, float initial_, float variation_, bool offset_, float factor)
    : time(time_), initial(initial_), variation(variation_), offset(offset_)
{
    value = particleRandom((initial - variation) * factor, (initial + variation) * factor);
}

// Starts with a flat curve at zero from 0 to 1 of the life, so a parameter switched to its spline
// already has keys to adjust, as the system's constructor does for the colours.
ParticleParamVer1::ParticleParamVer1()
{
    splineKeys.emplace_back(0.0f, 0.0f, 0.0f, false, factor);
    splineKeys.emplace_back(1.0f, 0.0f, 0.0f, false, factor);
    for (const SplineKeyVer1& key : splineKeys)
        curve.addKey(key.time, key.value);
    curve.CalculateGradient(false);
}

void ParticleParamVer1::drawValue()
{
    value = drawScaled(initial, variation, factor);
}

// Both rates are per unit of the dt given to step: dValue changes the value and d2Value changes
// dValue.
void ParticleParamVer1::drawDerivatives()
{
    dValue = drawScaled(d, dVariation, factor);
    d2Value = drawScaled(d2, d2Variation, factor);
}

void ParticleParamVer1::drawSpline()
{
    for (SplineKeyVer1& key : splineKeys)
        key.value = particleRandom((key.initial - key.variation) * factor, (key.initial + key.variation) * factor);
    // The key count alone decides whether the curve is rebuilt. Code that changes key times must
    // therefore clear the curve first, as both readers do, or the old times would stay.
    if (curve.keys.empty() || curve.keys.size() != splineKeys.size())
    {
        curve.clear();
        for (const SplineKeyVer1& key : splineKeys)
            curve.addKey(key.time, key.value);
    }
    else
    {
        // Filled once; afterwards only the values change, times stay.
        for (std::size_t i = 0; i < splineKeys.size(); ++i)
        {
            curve.keys[i].value = splineKeys[i].value;
            // The second value is overwritten too, or it would keep the number of an earlier draw.
            curve.keys[i].secondValue = splineKeys[i].value;
        }
    }
    curve.CalculateGradient(false);
    // The parameter already holds the curve's first value when it is read before the first step.
    value = splineKeys.empty() ? 0.0f : splineKeys.front().value;
}

// The spline comes last because it overwrites the value drawn from the start range. The rates are
// drawn even when a spline is followed, and so still take their place in the random sequence.
void ParticleParamVer1::instantiate()
{
    drawValue();
    drawDerivatives();
    if (hasSpline)
        drawSpline();
}

// A spline looks only at t, the rates only at dt. The value moves by the old rate before the rate
// changes: from value 0, rate 10 and second rate -4, a dt of 0.5 gives value 5 and rate 8, and the
// next gives 9 and 6.
void ParticleParamVer1::step(float dt, float t)
{
    if (hasSpline)
    {
        value = curve.getValue(t);
        return;
    }
    value += dValue * dt;
    dValue += d2Value * dt;
}

// A spline's gradient is per unit of normalised life, while the rate is per unit of dt.
float ParticleParamVer1::slope(float t) const
{
    return hasSpline ? curve.getGradient(t) : dValue;
}

// The start values and rates are zeroed first, so a missing attribute reads as 0. The scale s goes
// into the stored numbers; factor is applied later, at each draw.
void ParticleParamVer1::readXml(const TiXmlElement* element, float s)
{
    if (element == nullptr)
        return;
    value = initial = variation = dValue = d = dVariation = d2Value = d2 = d2Variation = 0.0f;
    hasSpline = false;
    Core::ReadXmlAttribute(element, "initial", initial);
    Core::ReadXmlAttribute(element, "variation", variation);
    Core::ReadXmlAttribute(element, "d", d);
    Core::ReadXmlAttribute(element, "dVariation", dVariation);
    Core::ReadXmlAttribute(element, "d2", d2);
    Core::ReadXmlAttribute(element, "d2Variation", d2Variation);
    initial *= s;
    variation *= s;
    d *= s;
    dVariation *= s;
    d2 *= s;
    d2Variation *= s;
    // These draws happen whether or not a spline follows, so moving them below the early returns
    // would change the random sequence.
    drawValue();
    drawDerivatives();

    const TiXmlElement* spline = element->FirstChildElement("spline");
    if (spline == nullptr)
        return;
    const TiXmlElement* first = spline->FirstChildElement("key");
    // Without keys there is no curve to follow: the rates stay in charge.
    if (first == nullptr)
        return;
    splineKeys.clear();
    curve.clear();
    hasSpline = true;
    Core::ReadXmlAttribute(spline, "yRemoval", yRemoval);

    // The keys are counted in a pass of their own because even spacing needs the total before the
    // first key is made.
    int n = 0;
    for (const TiXmlElement* key = first; key != nullptr; key = key->NextSiblingElement("key"))
        ++n;
    // The first key decides for all of them. If it has a time, a later key without one repeats the
    // time before it; if it has none, times on later keys are ignored.
    const bool timed = first->Attribute("time") != nullptr;
    const float spacing = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    float keyTime = 0.0f, keyInitial = 0.0f, keyVariation = 0.0f; // carried to the next key
    float evenTime = 0.0f;
    int index = 0;
    for (const TiXmlElement* key = first; key != nullptr; key = key->NextSiblingElement("key"), ++index)
    {
        if (timed)
        {
            Core::ReadXmlAttribute(key, "time", keyTime);
        }
        else
        {
            // Four untimed keys fall at 0, 0.333, 0.667 and 1. The last is set to 1 outright, as
            // the summed spacing may miss it by rounding; a single key also lands at 1.
            keyTime = index == n - 1 ? 1.0f : evenTime;
            evenTime += spacing;
        }
        // The carried numbers are already scaled, so they are divided back to file units before
        // the read; a scale of 0 divides by 1 instead.
        float readInitial = keyInitial / (s != 0.0f ? s : 1.0f), readVariation = keyVariation / (s != 0.0f ? s : 1.0f);
        if (Core::ReadXmlAttribute(key, "initial", readInitial))
            keyInitial = readInitial * s;
        if (Core::ReadXmlAttribute(key, "variation", readVariation))
            keyVariation = readVariation * s;
        bool offset = false;
        readBool(key, "offset", offset);
        splineKeys.emplace_back(keyTime, keyInitial, keyVariation, offset, factor);
    }
    // The curve was cleared above, so this rebuilds it with the new times. It also draws each key
    // again, replacing the values drawn when the keys were made.
    drawSpline();
}

// After the name and a flag come either six floats, for the start value and rates, or yRemoval, a
// key count and the keys. False means the data ended early or the count was impossible.
bool ParticleParamVer1::readBinary(Core::MemoryReader& reader, float s)
{
    reader.ReadString(); // the parameter's name: the position says which it is
    const int splineFlag = reader.ReadInt();
    if (reader.failed())
        return false;
    if (splineFlag == 0)
    {
        initial = reader.ReadFloat() * s;
        variation = reader.ReadFloat() * s;
        d = reader.ReadFloat() * s;
        dVariation = reader.ReadFloat() * s;
        d2 = reader.ReadFloat() * s;
        d2Variation = reader.ReadFloat() * s;
        // Nothing is drawn and hasSpline stays as it was unless all six numbers were read.
        if (reader.failed())
            return false;
        hasSpline = false;
        drawValue();
        drawDerivatives();
        return true;
    }
    yRemoval = reader.ReadFloat();
    const int count = reader.ReadInt();
    if (reader.failed())
        return false;
    // Three floats a key: a count the data cannot hold is a broken file.
    const long long remaining = static_cast<long long>(reader.size()) - reader.position();
    // With 30 bytes left, 2 keys (24 bytes) pass and 3 (36) are refused. The wider type keeps the
    // product from overflowing.
    if (count < 0 || static_cast<long long>(count) * 12 > remaining)
    {
        Core::LogError("ParticleParam", "bad spline key count " + std::to_string(count));
        return false;
    }
    hasSpline = true;
    splineKeys.clear();
    curve.clear();
    for (int i = 0; i < count; ++i)
    {
        const float keyTime = reader.ReadFloat();
        const float keyInitial = reader.ReadFloat() * s;
        const float keyVariation = reader.ReadFloat() * s;
        splineKeys.emplace_back(keyTime, keyInitial, keyVariation, false, factor);
    }
    drawSpline();
    return !reader.failed();
}

// The rate has to be drawn first, because startFrames stores it as the previous rate for the first
// averaged step.
void ParticleVer1::initFrames()
{
    params[ParamFps].instantiate();
    startFrames(params[ParamFps].value);
}

// The parameters share one random sequence, so the order of both lists, with the frame rate drawn
// between them, decides which numbers each one gets. The direction set here is replaced by
// spawnLegacyParticle once init has returned.
void ParticleVer1::init()
{
    travelled = FPoint(0.0f, 0.0f);
    direction = 0.0f;
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        params[i].instantiate();
    initFrames();
    for (int i : {ParamYSize, ParamV, ParamSpin})
        params[i].instantiate();
}

// A range of one frame has nothing to advance, so its rate is not stepped either. Otherwise the
// rate steps first, and advanceFrames averages the new rate with the last one.
void ParticleVer1::stepFrames(float dt, float t)
{
    if (firstFrame == lastFrame)
        return;
    params[ParamFps].step(dt, t);
    advanceFrames(params[ParamFps].value, dt);
}

// The age was moved on before this call, so t belongs to the end of the step. Speed and spin are
// left alone, since x and y give the position here.
void ParticleVer1::updateCurves(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        params[i].step(dt, t);
    stepFrames(dt, t);
    params[ParamYSize].step(dt, t);
}

void ParticleVer1::updateVelocity(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        params[i].step(dt, t);
    stepFrames(dt, t);
    params[ParamYSize].step(dt, t);
    // The particle travels at the speed and turn left by the previous step, and only then are
    // these two stepped; swapping the order would change every path. X and y are not stepped, as
    // the sprite is placed from the travelled distance in this mode.
    travel(params[ParamV].value, params[ParamSpin].value, dt);
    params[ParamV].step(dt, t);
    params[ParamSpin].step(dt, t);
}

ParticleSystemVer1::ParticleSystemVer1() : ParticleSystemKind(1)
{
    params[ParamX].dVariation = 300.0f;
    params[ParamY].dVariation = 300.0f;
    params[ParamSize].initial = 5.0f;
    // The factors are set before anything below is drawn. Reset copies them into the particles
    // along with the parameters, so their angles are scaled as well.
    params[ParamAngle].factor = ParticleDegToRad;
    params[ParamSpin].factor = ParticleDegToRad;
    for (int i : {ParamRed, ParamGreen, ParamBlue, ParamAlpha})
    {
        ParticleParamVer1& p = params[i];
        p.hasSpline = true;
        // By default the colour channels and alpha stay at 255 through the whole life.
        for (SplineKeyVer1& key : p.splineKeys)
            key.initial = 255.0f;
        p.curve.clear();
        p.drawSpline();
    }
    for (ParticleParamVer1& p : params)
    {
        p.drawValue();
        p.drawDerivatives();
    }
}

// The caller owns the returned system.
AbstractParticleSystem* ParticleSystemVer1::clone() const
{
    auto* copy = new ParticleSystemVer1(*this);
    copy->group.clear();
    return copy;
}

void ParticleSystemVer1::upload()
{
    uploadParticleTexture(texturePath);
}

void ParticleSystemVer1::release()
{
    releaseParticleTexture(texturePath);
}

void ParticleSystemVer1::loadTexture(const std::string& pictureName)
{
    loadLegacyTexture(*this, group, pictureName);
}

// The count is clamped to 0..MaxParticles, so -5 gives an empty system. Particles added by growing
// hold no copies of the system's parameters until a reset.
void ParticleSystemVer1::setParticleCount(int n)
{
    numOfParticles = std::max(0, std::min(n, MaxParticles));
    particles.resize(static_cast<std::size_t>(numOfParticles));
}

void ParticleSystemVer1::reset()
{
    // Each particle takes its own copies of the parameters.
    resetLegacyParticles(*this, lastSheetFrame(texture, frameWidth, frameHeight), [this](ParticleVer1& p) {
        // This runs just before the spawn, whose init draws from these copies. The last frame is
        // worked out from the present texture and frame size, so both must be set before a reset.
        for (int k = 0; k < ParamCount; ++k)
            p.params[k] = params[k];
    });
}

// Called by the reset and at each rebirth. The shape is built from the settings every time, so a
// changed emitter applies from the next birth on.
void ParticleSystemVer1::spawn(ParticleVer1& p, int index)
{
    EmitterShape shape = emitterShapeOf(*this);
    // This kind has no mask emitter: a mask type emits from a point.
    if (shape.type == EmitterType::Mask)
        shape.type = EmitterType::Point;
    spawnLegacyParticle(*this, p, index, shape, [&p] { p.init(); });
}

void ParticleSystemVer1::Update(float dt)
{
    updateLegacyParticles(*this, dt);
}

void ParticleSystemVer1::Finish()
{
    state = legacyFinishState(state);
}

// Only the middle of the key's range moves, in units before the factor; its variation stays. No
// curve is redrawn here, so living particles keep theirs.
void ParticleSystemVer1::moveParamKey(const std::string& paramName, int keyIndex, float x)
{
    for (int i = 0; i < ParamCount; ++i)
    {
        if (paramName != ParticleParamNames[i])
            continue;
        auto& keys = params[i].splineKeys;
        if (keyIndex >= 0 && static_cast<std::size_t>(keyIndex) < keys.size())
            keys[static_cast<std::size_t>(keyIndex)].initial = x;
        return;
    }
}

void ParticleSystemVer1::drawSprites(bool asSprites)
{
    Render::RenderDeviceInterface* device = Render::device;
    int W = 1, H = 1;
    if (texture != nullptr)
    {
        texture->Bind(0, 0);
        // At least 1, because both sizes are divided by below.
        W = std::max(1, texture->GetBitmapRect().width);
        H = std::max(1, texture->GetBitmapRect().height);
    }
    else
    {
        device->EnableTexturing(false); // plain quads in the particles' colours
    }
    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    const int capacity = static_cast<int>(buffer.GetVertices().size() / 4);
    const Color c = device->GetColor();
    int k = 0;
    for (ParticleVer1& p : particles)
    {
        // Skipped particles use no quad: k counts the quads written, not the particles visited, so
        // the buffer is filled without gaps. Once it is full, the remaining particles are not
        // drawn.
        if (!p.alive || p.age < 0.0f)
            continue;
        if (k >= capacity)
            break;
        const Color colour = legacyColour(p, c, alphaMultiplier);
        const LegacySprite sprite = placeLegacySprite(p, *this, [&p] {
            const float t = p.normalisedAge();
            return FPoint(p.params[ParamX].slope(t), p.params[ParamY].slope(t));
        });
        float u1 = 0.0f, u2 = 1.0f, vBottom = 0.0f, vTop = 1.0f;
        if (isAnimation)
            frameCell(p.frame, frameWidth, frameHeight, W, H, u1, u2, vBottom, vTop);
        // The first form takes a scale of the picture, the second a size. A half width of 16 on a
        // picture 64 wide gives a scale of 32 / 64 = 0.5, or a width of 32.
        const float size = sprite.halfWidth, hs = sprite.halfHeight;
        if (asSprites)
            buffer.SetSprite(k, sprite.x, sprite.y, static_cast<float>(W), static_cast<float>(H), 2.0f * size / W,
                             2.0f * hs / H, sprite.angle, colour, u1, u2, vBottom, vTop);
        else
            buffer.SetRotatedRect(k, sprite.x, sprite.y, 2.0f * size, 2.0f * hs, sprite.angle, colour, u1, u2,
                                  vBottom, vTop);
        ++k;
    }
    // The quads must be drawn before texturing is switched back on for the untextured case.
    drawParticleQuads(k);
    if (texture == nullptr)
        device->EnableTexturing(true);
}

void ParticleSystemVer1::Draw()
{
    if (state == SystemState::Waiting || state == SystemState::Finished || Render::device == nullptr)
        return;
    // The blend mode goes back to 0 afterwards, so it does not leak into whatever is drawn next.
    Render::device->SetBlendMode(additive ? 2 : 0);
    drawSprites(true);
    Render::device->SetBlendMode(0);
}

// Leaves the blend mode as the caller has set it.
void ParticleSystemVer1::drawSecond()
{
    if (state == SystemState::Waiting || state == SystemState::Finished || Render::device == nullptr)
        return;
    drawSprites(false);
}

// The search does not stop at a match: if several children carry the name, each is read and the
// last one wins.
void ParticleSystemVer1::readParams(const TiXmlElement* element, const std::string& paramName,
                                    ParticleParamVer1& param, float scale)
{
    if (element == nullptr)
        return;
    for (const TiXmlElement* child = element->FirstChildElement("Param"); child != nullptr;
         child = child->NextSiblingElement("Param"))
    {
        const char* text = child->Attribute("name");
        if (text != nullptr && paramName == text)
            param.readXml(child, scale);
    }
}

bool ParticleSystemVer1::LoadXml(const TiXmlElement* element)
{
    if (element == nullptr)
        return false;
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha, ParamSpin,
                  ParamV})
        readParams(element, ParticleParamNames[i], params[i], 1.0f);

    readLeadXml(*this, element);
    std::string word;
    // The word is decoded into a copy, so an unknown word leaves the emitter type unchanged too.
    EmitterType type = emitterType;
    // This kind has no mask emitter: "mask" leaves the type as it is.
    if (Core::ReadXmlAttribute(element, "emitterType", word) && emitterFromWord(word, type)
        && type != EmitterType::Mask)
        emitterType = type;
    readShapeAndSpriteXml(*this, element);
    // Each parameter read draws random numbers: fps and ySize come after the
    // others, and must stay there.
    readParams(element, ParticleParamNames[ParamFps], params[ParamFps], 1.0f);
    readParams(element, ParticleParamNames[ParamYSize], params[ParamYSize], 1.0f);
    reportParticleLoadStep();
    return true;
}

// The binary form has no field names, so the order of the reads is the format itself and must not
// change.
bool ParticleSystemVer1::LoadBinary(Core::MemoryReader& reader)
{
    readLeadBinary(*this, reader);
    if (!readTextureBinary(*this, reader))
        return false;
    const int type = reader.ReadInt();
    if (endedShort(reader, name))
        return false;
    // Values 0 to 3 run from Point to Ellipse. Another number is logged and the old type kept, but
    // loading goes on.
    if (type >= 0 && type <= 3)
        emitterType = static_cast<EmitterType>(type);
    else
        Core::globalLog.Error("Unknown emitter type " + Core::IntToString(type));
    readAnglesBinary(*this, reader);
    // Each shape has its own sizes here.
    const float lineLength = reader.ReadFloat();
    // All six sizes are read whatever the shape, which keeps the reader in step for the sprite
    // fields; then only those of the current type are stored.
    const float rectWidth = reader.ReadFloat();
    const float rectHeight = reader.ReadFloat();
    const float ellipseRHor = reader.ReadFloat();
    const float ellipseRVert = reader.ReadFloat();
    const float ellipseThickness = reader.ReadFloat();
    if (emitterType == EmitterType::Line)
        shapeSize1 = lineLength;
    else if (emitterType == EmitterType::Rect)
    {
        shapeSize1 = rectWidth;
        shapeSize2 = rectHeight;
    }
    else if (emitterType == EmitterType::Ellipse)
    {
        shapeSize1 = ellipseRHor;
        shapeSize2 = ellipseRVert;
        shapeSize3 = ellipseThickness;
    }
    readSpriteBinary(*this, reader);
    const auto readParam = [&reader](ParticleParamVer1& param) { return param.readBinary(reader, 1.0f); };
    // The parameters come last, and a failure in them fails the whole load without reporting a
    // progress step.
    if (!readLegacyParamsBinary(reader, name, params, readParam))
        return false;
    reportParticleLoadStep();
    return true;
}

} // namespace SceneGraph
