/*
 * Owns one text at a time: ShowMoney builds it, Update advances it and frees it at its end, and
 * Draw shows it while active is set.
 */
#include "Interface/LetterTextHolder.h"

#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"

void LetterTextHolder::ShowMoney(int amount, IPoint position, float delay)
{
    text.reset();
    auto& resources = Core::ResourceManagerImpl::Instance();
    const std::string shown = "-" + resources.GetText("MoneyPrefix")->getText() + std::to_string(amount) +
                              resources.GetText("MoneySuffix")->getText();
    // The delay becomes a negative start time: 0.5 starts the text at -0.5.
    text = std::make_unique<LetterText>(shown, position, IPoint(0, 0), -delay, 1.0f);
    text->SetFont("BigMoney");
    // Replaces the kind 1 curves the constructor has just filled.
    text->InitCurves(kind);
    text->SetAlign(2);
    active = true;
}

void LetterTextHolder::Update(float dt)
{
    if (!active || !text)
        return;
    text->Update(dt);
    if (text->IsFinished()) {
        text.reset();
        active = false;
    }
}

void LetterTextHolder::Draw()
{
    if (active && text)
        text->Draw();
}

void LetterTextHolder::Clear()
{
    if (!active)
        return;
    active = false;
    text.reset();
}
