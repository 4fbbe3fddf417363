#pragma once
// One bone of a customer's skeletal figure: placed, turned and shifted in
// its parent's frame, showing one picture of its own, and carrying its
// children with it. The bone owns its subtree.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "Results/BoneTextureChanger.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class OneBoneAnimation;

class Bone
{
public:
    // From a "Bone" element with its "Childs", recursively.
    Bone(const Core::XmlNode* element, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    virtual void AcceptMessage(const Message& message);
    virtual void Notify(int value);
    virtual bool HitTest(IPoint point);
    virtual void MouseMove(IPoint point);
    // The picture's crossfade, and the alpha climbing back to opaque.
    virtual void Update(float dt);
    // The current picture at the bone's alpha, in the bone's frame.
    virtual void Draw();
    virtual ~Bone();

    void AddChild(const Core::XmlNode* element);
    // Every bone of the subtree of that name, each in its composed frame.
    void DrawByName(const std::string& boneName);
    void DrawTree();
    void DrawGroup(const std::string& groupName);
    // Red cross hairs through the rotation point of the named bone.
    void DrawMarked(const std::string& boneName);
    void UpdateTree(float dt);
    // Bones named in the map take that bone animation's current pose.
    void ApplyAnimation(const std::map<std::string, OneBoneAnimation>& animations);
    // The first bone of a name, a bone before its children, keeps it.
    void RegisterBones(std::map<std::string, Bone*>& bones);
    void BroadcastMessage(const Message& message);
    void NotifyTree(int value);
    // Whether the current picture of a bone of the subtree is opaque under
    // the point, given in this bone's parent frame.
    bool HitTestTree(IPoint point);
    // Records the pointer in each bone's own frame.
    void MouseMoveTree(IPoint point);

    // Moves the drawing into this bone's frame (two matrix levels);
    // flipAnim turns the animated angle the other way.
    void PushTransform(bool flipAnim);
    void PopTransform();
    // A point of this bone's frame in its parent's frame, and back.
    FPoint ToParent(const FPoint& point) const;
    FPoint FromParent(const FPoint& point) const;
    // A point of this bone's frame in the root's parent frame, and back.
    FPoint ToSkeleton(const FPoint& point) const;
    FPoint FromSkeleton(const FPoint& point) const;

    Message GetDrawParameters(const Message& query) const;
    Bone* FindBone(const std::string& boneName);
    IPoint GetGlobalPosition() const;
    float TotalAngle() const { return globalAngle + animAngle + extraAngle; }

    const std::string& GetName() const { return name; }
    const std::string& GetGroup() const { return group; }
    Bone* GetParent() const { return parent; }
    BoneTextureChanger* GetTextureChanger() const { return textureChanger.get(); }
    IPoint GetRotationPoint() const { return rotationPoint; }
    float GetYBound() const { return yBound; }
    void SetAnimAngle(float value) { animAngle = value; }
    void SetExtraAngle(float value) { extraAngle = value; }
    // Drops to alpha and fades back to opaque over fadeTime seconds.
    void SetAlpha(float value, float fadeTime);
    // An empty name hides the picture; any other shows a texture of that id.
    void SetTextureByName(const std::string& textureId);
    void ShowFirstTexture();
    void SetTextureScale(float scale);
    int GetTextureWidth() const;
    int GetTextureHeight() const;

    float extraAngle = 0.0f;
    float alpha = 1.0f;
    float fadeSpeed = 1.0f;
    float yBound = 0.0f;
    std::vector<std::unique_ptr<Bone>> children;
    Bone* parent = nullptr;
    std::string name;
    std::string group = "Common";
    std::unique_ptr<BoneTextureChanger> textureChanger;
    IPoint position;
    IPoint rotationPoint;
    FPoint shift;
    float globalAngle = 0.0f;
    float animAngle = 0.0f;
    IPoint mousePoint;
    bool programmable = false;

private:
    // Passes the message down to the children, in order.
    void passOn(const Message& message);
    // The picture change of a texture message addressed to this bone.
    void takeTexture(const Message& message);
    bool pictureUnder(const FPoint& point) const;
    // The tree walks on points of the parent's frame, unrounded.
    bool hitTestTree(const FPoint& point);
    void mouseMoveTree(const FPoint& point);
};
