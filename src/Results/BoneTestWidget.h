#pragma once
// The developer screen of the customers' skeletal figures: one customer of
// the faces folder drawn large and playing the animation chosen, beside the
// bone test lists (customers, animations, the drawing order to switch bones
// on and off, the bones), the timeline of the chosen bone's texture steps
// in the chosen animation, and a button that plays the level-complete
// splash. Edits change the figure's skeleton file in memory only; choosing
// a customer reads it afresh.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "Editors/EditorButton.h"
#include "GUI/Widget.h"
#include "Results/AnimNameList.h"
#include "Results/AvatarsNameList.h"
#include "Results/BoneNameList.h"
#include "Results/BoneVisibleList.h"
#include "Results/CompleteLevelEffect.h"
#include "Results/SkeletonAnimator.h"
#include "Results/TextureStepTimeline.h"

class BoneTestWidget : public GUI::Widget
{
public:
    // The lists' columns, each 100 wide from its left edge.
    static constexpr int kCustomersX = 0;
    static constexpr int kAnimationsX = 100;
    static constexpr int kDrawnX = 200;
    static constexpr int kBonesX = 300;
    static constexpr int kColumnWidth = 100;

    // "faces" names the folder of the customers' skeleton files ("faces"),
    // "splash" the level-complete splash's file; the children "figure"
    // ("x", "y", "scale"), "timeline" and "splash" place them, "button" is
    // the splash button's cell.
    BoneTestWidget(const std::string& name, const Core::XmlNode* element);
    ~BoneTestWidget() override;

    void Draw() override;
    void Update(float dt) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    // What the lists send ("Select Customer", "Select Animation", "New
    // Animation", "Select Bone", "Change Bone Visible"), "Add Point" for the
    // timeline, and "PlaySplash".
    void AcceptMessage(const Message& message) override;

    // Reads the customer's skeleton file afresh; false (and logged) when
    // there is no such customer or its file cannot be read.
    bool SelectCustomer(const std::string& customerName);
    // The figure's drawing-order entry of the bone, or null.
    const DrawOrderEntry* DrawnEntry(const std::string& boneName) const;

    // ---- state
    std::vector<std::string> customers;            // in name order
    std::map<std::string, std::string> facesFiles; // customer -> file
    std::string customer;
    std::string animation;
    std::string bone;
    TiXmlDocument figureFile; // the customer's skeleton file as edited
    std::unique_ptr<SkeletonAnimator> animator;
    bool figureLoaded = false;
    IPoint figurePosition;
    float figureScale = 1.0f;
    std::unique_ptr<AvatarsNameList> customerList;
    std::unique_ptr<AnimNameList> animationList;
    std::unique_ptr<BoneVisibleList> drawnList;
    std::unique_ptr<BoneNameList> boneList;
    IPoint timelinePosition;
    std::unique_ptr<TextureStepTimeline> timeline;
    CompleteLevelEffect splash;
    EditorButton splashButton;
    // The lists are made again once the click that changed the figure is over.
    bool listsStale = false;

private:
    // ---- the figure's file (BoneTestWidgetFigure.cpp)
    // The animator made afresh from the edited file; the chosen animation
    // plays in a loop.
    void rebuildFigure();
    TiXmlElement* animationElement(const std::string& animationName);
    TiXmlElement* boneAnimationElement(const std::string& animationName, const std::string& boneName, bool make);
    std::string firstPicture(const std::string& boneName);
    void addAnimation();
    void setDrawn(const std::string& boneName, bool draw);
    // The timeline's steps into the chosen bone's track of the chosen animation.
    void storeTimeline();
    void rebuildTimeline();

    void rebuildLists();
    void refreshLists();
    // The list whose column holds x, or none; its column's left edge.
    BoneNameList* nameListAt(int x, int& left);
};
