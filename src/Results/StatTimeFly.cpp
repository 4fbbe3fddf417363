/*
 * Flies short texts along a path and plays two sounds on timers. Load reads the path, the speed
 * and the timers, so it has to run before Start, which builds the pieces from them. Times are kept
 * as seconds multiplied by timeScale: a piece waits while its progress is below 0 and is finished
 * at 1 or earlier. Update advances and drops the pieces, and Draw derives place, turn, scale and
 * alpha from that one progress. Start leaves the sound timers as they are.
 */
#include "Results/StatTimeFly.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Results/StatEffect.h"
#include "Results/StatElementReader.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

const int kMainPieces = 2;
const float kMainPieceGap = 0.1f; // seconds between the two main pieces
const int kDigitsPerPiece = 4;
const float kDigitScatter = 25.0f; // pixels, for every path point
const float kMainPieceEnd = 0.2f;  // a main piece is gone at this progress
const float kSkipStep = 10.0f;     // seconds: past every piece and sound
const char* const kFont = "Stat_Money";
const int kCentred = 2;

// Plays the sample once when the timer is past 0, then parks it far beyond.
void PlayWhenDue(float& timer, const char* sample)
{
    // The parked value lies above the upper bound, so the timer can go on growing in Update
    // without playing again.
    if (timer > 0.0f && timer < 1000.0f) {
        timer = 1001.0f;
        StatEffect::PlayOnce(sample);
    }
}

// 20.944 x 0.15 is pi, so this is half a sine wave: 1 at the start, a peak of 1.2 at 0.075 and
// back to 1 at 0.15, where it joins the constant without a jump.
float MainScale(float p) { return p < 0.15f ? 1.0f + math::Sin(p * 20.944f) / 5.0f : 1.0f; }

// It pops in, bounces and vanishes within the first fifth of the path.
float MainAlpha(float p)
{
    float alpha = 1.0f;
    if (p > 0.16f)
        alpha = (0.2f - p) * 25.0f;
    else if (p < 0.04f)
        alpha = p * 25.0f;
    return math::clamp(0.0f, 1.0f, alpha);
}

// It shows from 0.16 on and fades out over the last tenth of the path.
float DigitAlpha(float p)
{
    // The rise from 0.16 to 0.2 mirrors the fall in MainAlpha, so digits replace the main piece:
    // at 0.18 both stand at 0.5, before the digit's own alphaFactor.
    float alpha = 0.0f;
    if (p > 0.9f)
        alpha = (1.0f - p) * 10.0f;
    else if (p > 0.16f)
        alpha = (p - 0.16f) * 25.0f;
    return math::clamp(0.0f, 1.0f, alpha);
}

} // namespace

void StatTimeFly::Load(const Core::XmlNode* element)
{
    StatElementReader reader(element, "TrainTime");
    const float pause = reader.RequiredFloat("pause");
    timeScale = reader.RequiredFloat("timeScale");
    const float effTime = reader.RequiredFloat("eff_time");
    xPoints = reader.ReadPoints("SplineX");
    yPoints = reader.ReadPoints("SplineY");
    scaledPause = pause * timeScale;
    soundTimer = -scaledPause;
    // effTime is already in scaled time and is not multiplied again. With a pause of 1, a
    // timeScale of 0.5 and an eff_time of 0.25 the timer starts at -0.75 and passes 0 after 1.5
    // seconds.
    counterTimer = -scaledPause - effTime;
}

void StatTimeFly::FillCurve(GUI::KeySpline& curve, const std::vector<FPoint>& points, float scatter)
{
    curve.clear();
    for (const FPoint& point : points)
        curve.addKey(point.x, scatter > 0.0f ? point.y + RandomFloatBetween(-scatter, scatter) : point.y);
}

void StatTimeFly::Start()
{
    Clear();
    const std::string prefix = Core::ResourceManagerImpl::Instance().GetText("MoneyPrefix")->getText();
    for (int v = 0; v < kMainPieces; ++v) {
        auto main = std::make_unique<StatFlyPiece>();
        main->text = prefix;
        FillCurve(main->xCurve, xPoints, 0.0f);
        FillCurve(main->yCurve, yPoints, 0.0f);
        main->progress = -(scaledPause + float(v) * kMainPieceGap * timeScale);
        main->spin = RandomFloatBetween(-200.0f, 200.0f);
        // Kept in a local because the move in the next line empties main, and the digits need the
        // same start.
        const float progress = main->progress;
        // Main pieces go to the front and digits to the back, so Draw puts the digits over both
        // main pieces.
        pieces.insert(pieces.begin(), std::move(main));

        for (int d = 0; d < kDigitsPerPiece; ++d) {
            auto digit = std::make_unique<StatFlyPiece>();
            digit->isDigit = true;
            digit->text = Core::IntToString(RandomBetween(1, 10));
            FillCurve(digit->xCurve, xPoints, kDigitScatter);
            FillCurve(digit->yCurve, yPoints, kDigitScatter);
            digit->progress = progress;
            digit->spin = RandomFloatBetween(-500.0f, 500.0f);
            digit->alphaFactor = RandomFloatBetween(0.5f, 0.8f);
            pieces.push_back(std::move(digit));
        }
    }
    // The gradients are worked out once the curves have all their keys.
    for (const std::unique_ptr<StatFlyPiece>& piece : pieces) {
        piece->xCurve.CalculateGradient(false);
        piece->yCurve.CalculateGradient(false);
    }
}

void StatTimeFly::Update(float dt)
{
    for (auto it = pieces.begin(); it != pieces.end();) {
        StatFlyPiece& piece = **it;
        piece.progress += dt * timeScale;
        // Both limits lie where the alpha has come down to 0, so a piece is dropped unseen.
        const bool gone = piece.progress > 1.0f || (!piece.isDigit && piece.progress > kMainPieceEnd);
        it = gone ? pieces.erase(it) : it + 1;
    }
    counterTimer += dt * timeScale;
    PlayWhenDue(counterTimer, "StatisticCounter");
    soundTimer += dt * timeScale;
    PlayWhenDue(soundTimer, "StatisticsTimeFly");
}

void StatTimeFly::Draw()
{
    if (!Render::device)
        return;
    for (const std::unique_ptr<StatFlyPiece>& piece : pieces) {
        const float p = piece->progress;
        if (p < 0.0f)
            continue;
        const float scale = piece->isDigit ? 0.75f : MainScale(p);
        const float alpha = piece->isDigit ? DigitAlpha(p) * piece->alphaFactor : MainAlpha(p);
        Render::PushAlpha(alpha);
        Render::device->PushMatrix();
        // Moving first, then turning and scaling, makes the text spin and swell about its own
        // origin instead of about the screen's.
        Render::device->Translate(math::Vector3(piece->xCurve.getValue(p), piece->yCurve.getValue(p), 0.0f));
        // spin is the turn over a whole path; a main piece with 200 gets to 40 before it goes at
        // 0.2.
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), piece->spin * p);
        Render::device->ScaleUniform(scale);
        Render::SetCurrentFont(kFont);
        Render::PrintString(IPoint(0, 0), piece->text, 1.0f, kCentred, true, true);
        Render::device->PopMatrix();
        Render::PopAlpha();
    }
}

void StatTimeFly::Skip() { Update(kSkipStep); }

void StatTimeFly::Clear() { pieces.clear(); }
