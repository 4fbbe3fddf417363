#pragma once
// The level intro screen, the widget "ISpyLoadScreen" of the layer of that
// name (type word "ISpyLoadScreen"): a picture of the farm as far as the
// player has come, on which the level's one or two texts are nailed on
// letter by letter. It shrinks into view, holds once every letter is on,
// and grows and fades away while the level shows beneath it; the level
// transition asks it whether it is shown and whether it has finished.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "GUI/Widget.h"
#include "ISpy/IntroPage.h"
#include "ISpy/IntroTextPlate.h"
#include "SceneGraph/SplinePath.h"

class ISpyLoadScreen : public GUI::Widget
{
public:
    enum State { Prepared = 0, Appearing = 1, Lettering = 2, Shown = 3, Disappearing = 4, Finished = 5 };

    explicit ISpyLoadScreen(const std::string& name);
    // The element is not read: the pages and texts come from their file.
    ISpyLoadScreen(const std::string& name, const Core::XmlNode* element);

    // "FirstStartLayer" reads the intros, "Init" (data: the level id)
    // prepares the level, "Appear" and "Disappear" start their phases; any
    // other message is ignored.
    void AcceptMessage(const Message& message) override;
    void Update(float dt) override;
    void Draw() override;
    void MouseDoubleClick(IPoint) override {}
    void MouseWheel(int) override {}

    // "LevelIntros.xml": one page per "iter", the texts of each "level". A
    // file that cannot be read leaves both as they were, with a log line.
    void LoadIntros();
    // The page of the player's garden iteration (6 once the game is
    // finished; the page before stays when none matches) and a plate per
    // text of the level; a level without texts shows the page alone.
    void PrepareLevel(const std::string& levelId);
    void Appear();
    void Disappear();

    bool IsShown() const { return state == Shown; }
    bool IsFinished() const { return state == Finished; }

    // ---- state, in declaration order
    int state = Prepared;
    std::vector<std::shared_ptr<IntroPage>> pages; // in file order
    std::map<std::string, std::vector<std::string>> texts; // level id -> text ids
    std::shared_ptr<IntroPage> currentPage;
    std::vector<std::shared_ptr<IntroTextPlate>> plates;
    float alpha = 0.0f;
    float scale = 0.0f;
    float clock = 0.0f;
    SceneGraph::SplinePath<float> appearCurve;
    GUI::KeySpline disappearCurve;

private:
    // The page (when there is one) and the plates, grown about the screen's
    // middle.
    void drawScaled(float size);
};
