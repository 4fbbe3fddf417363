#include "ISpy/ISpyItemCoin.h"

#include "App/GameInfo.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "ISpy/ISpyTuning.h"
#include "MM/Manager.h"

namespace {

const int kCoinsOfAFind = 5;
// The stack is laid this far left of and below the picture's middle.
const IPoint kStackShift(39, 13);

} // namespace

bool ISpyItemCoin::MouseDown(const IPoint& point)
{
    if (!TakesClick(point))
        return false;
    if (TutorialStepIs("") && gameInfo && !gameInfo->HintWasShowed("TrainISpyCoins"))
        ToLevelWidget(Message("ShowTutorial", "TrainISpyCoins"));
    state = Gone;
    noShadow = true;
    const IPoint centre = Centre();
    RunEffect(centre, "FindCoin");
    // A tuning without the value (or with one that is no number) is logged
    // by the reader and pays 0; the stack still flies.
    const int amount = ISpyTuning::Int("Money_Field_Coin");
    if (field) {
        ISpyMoneyCounter& panel = field->GetMoneyCounter();
        const IPoint at = centre + IPoint(GetFieldOffsetX(), 0) - kStackShift;
        panel.AddCoins(-1, amount, kCoinsOfAFind, at.x, at.y);
        panel.AddCoinMoney(amount);
    }
    MM::Manager::Instance().PlaySample("ISpyCoinFound", false);
    if (field && field->clickModerator)
        field->clickModerator->Reset();
    return true;
}
