/*
 * Loads a list of sprite layers and drives them through their phases together. Start puts all of
 * them into appearing at once, whereas hiding is only noted as a request that Update carries out
 * when the slowest layer is in. The layers share the splash's position through the transform set
 * in Draw.
 */
#include "Results/CompleteLevelEffect.h"

#include <algorithm>

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/DescriptionFile.h"

void CompleteLevelEffect::Load(const std::string& fileName, IPoint position_)
{
    position = position_;
    DescriptionFile document(fileName, "CompleteLevelEffect");
    if (!document.root())
        return;
    layers.clear();
    const Core::XmlNode* effect = document.section("CompleteLevelEffect");
    if (!effect) {
        Core::LogError(fileName, "no \"CompleteLevelEffect\" element: the splash has no sprites");
        return;
    }
    for (const Core::XmlNode* sprite = effect->first_node("OneParticle"); sprite;
         sprite = sprite->next_sibling("OneParticle"))
        layers.push_back(std::make_shared<CompleteLevelLayer>(sprite, fileName));
}

void CompleteLevelEffect::Start(int kind)
{
    if (kind == kAppear) {
        // A new appearance cancels a hide still waiting, which would otherwise begin as soon as
        // all layers are in again.
        hideRequested = false;
        for (const auto& layer : layers)
            layer->StartPhase(CompleteLevelLayer::Appearing);
    } else if (kind == kHide) {
        hideRequested = true;
    }
}

void CompleteLevelEffect::Update(float dt)
{
    const bool allShown =
        std::all_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->IsShown(); });
    // The request is dropped as it is served, so one request starts hiding once. An empty list
    // counts as all shown.
    if (allShown && hideRequested) {
        hideRequested = false;
        for (const auto& layer : layers)
            layer->StartPhase(CompleteLevelLayer::Hiding);
    }
    // Runs after the phase change, so this dt already counts towards the hide pause.
    for (const auto& layer : layers)
        layer->Update(dt);
}

void CompleteLevelEffect::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    for (const auto& layer : layers)
        layer->Draw();
    Render::device->PopMatrix();
}

bool CompleteLevelEffect::IsFinished() const
{
    // Idle is not Hidden, so the answer is false after Reset as long as there are layers.
    return std::all_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->IsHidden(); });
}

void CompleteLevelEffect::Reset()
{
    hideRequested = false;
    for (const auto& layer : layers)
        layer->Reset();
}
