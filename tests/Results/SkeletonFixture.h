#pragma once
// Fixtures for the skeletal figures: pictures that note the alpha they are
// drawn at (no device needed), a three-bone figure whose animations each
// test writes, and an animator loaded from such text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Results/SkeletonAnimator.h"
#include "WidgetKinds/KindsTestSupport.h"

// What the tracing pictures drew, as "id alpha" with the alpha 0..255.
inline std::vector<std::string>& DrawLog()
{
    static std::vector<std::string> log;
    return log;
}

// A w x h picture that draws nothing but a line in DrawLog.
class TracingPicture : public Render::Texture
{
public:
    TracingPicture(const std::string& id_, int w, int h) : id(id_)
    {
        bitmapWidth_ = textureWidth_ = w;
        bitmapHeight_ = textureHeight_ = h;
    }
    void Bind(int, int) override {}
    void DrawAt(const IPoint&) override { DrawLog().push_back(id + " " + std::to_string(Render::TopColor().alpha)); }

    std::string id;
};

// The tracing picture filed under the id (kept by the registry).
inline TracingPicture* FileTracingPicture(const std::string& id, int w = 10, int h = 10)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (textures.Contains(id))
        return static_cast<TracingPicture*>(textures.Get(id));
    auto* picture = new TracingPicture(id, w, h);
    textures.Add(id, picture, id, "SkeletonTest");
    return picture;
}

// What one draw call put in DrawLog.
template <class Draw>
std::vector<std::string> Traced(Draw draw)
{
    DrawLog().clear();
    draw();
    return DrawLog();
}

// "Body" (the root, pictures "plain" and "smile") carries "Head" (turned
// 10 degrees, pictures "a" and "b"), which carries "Mouth" (pictures
// "shut", "open" and the particle "puff"); all three are drawn in tree
// order. The pictures are tracing ones with ids "sk-" + name.
inline std::string FigureXml(const std::string& animations)
{
    for (const char* id : {"sk-plain", "sk-smile", "sk-a", "sk-b", "sk-shut", "sk-open"})
        FileTracingPicture(id);
    return R"(<Figure><Skeleton>
  <Bone name="Body">
    <position x="0" y="0"/><attributes x="0" y="0" globalAngle="0" textureFirst="plain"/>
    <TextureChanger><texture name="plain" textureId="sk-plain"/>
      <texture name="smile" textureId="sk-smile"/></TextureChanger>
    <Childs><Bone name="Head" group="Face">
      <position x="5" y="40"/><attributes x="2" y="3" globalAngle="10" textureFirst="a"/>
      <TextureChanger><texture name="a" textureId="sk-a"/><texture name="b" textureId="sk-b"/></TextureChanger>
      <Childs><Bone name="Mouth" group="Face">
        <position x="1" y="-4"/><attributes x="0" y="0" globalAngle="0" textureFirst="shut"/>
        <TextureChanger><texture name="shut" textureId="sk-shut"/><texture name="open" textureId="sk-open"/>
          <particle name="puff" particleId="Puff"/></TextureChanger>
      </Bone></Childs>
    </Bone></Childs>
  </Bone></Skeleton>
  <DrawOrder><Bone nameBone="Body"/><Bone nameBone="Head"/><Bone nameBone="Mouth"/></DrawOrder>
  <SkeletalAnimations>)" +
           animations + "</SkeletalAnimations></Figure>";
}

// A "OneBoneAnimation" of the bone whose angle runs through the given
// "step" elements, with flat x and y and any further children.
inline std::string AngleTrack(const std::string& bone, const std::string& angleSteps, const std::string& more = "")
{
    return "<OneBoneAnimation nameBone='" + bone + "'><angle>" + angleSteps + "</angle><x/><y/>" + more +
           "</OneBoneAnimation>";
}

// A "texture" child of texture steps, each "name@time".
inline std::string TextureSteps(const std::vector<std::string>& steps)
{
    std::string text = "<texture>";
    for (const std::string& step : steps) {
        const auto at = step.find('@');
        text += "<step name='" + step.substr(0, at) + "' time='" + step.substr(at + 1) + "'/>";
    }
    return text + "</texture>";
}

// A bone texture message ("Change Bone's Texture" or "Program Change
// Bone's Texture") for the bone, naming the picture.
inline Message TextureMessage(const std::string& kind, const std::string& bone, const std::string& picture)
{
    Message message(kind, bone);
    message.getVariables().setString("textureName", picture);
    return message;
}

// An animator loaded from the figure with the given animations; the XML
// stays alive with it.
struct LoadedFigure
{
    explicit LoadedFigure(const std::string& animations) : xml(FigureXml(animations))
    {
        loaded = animator.Load(xml.root());
    }
    Bone& bone(const std::string& name) { return *animator.GetBone(name); }
    std::string picture(const std::string& name) { return bone(name).GetTextureChanger()->GetCurrentName(); }
    // Updates of dt, as many as given.
    void run(int updates, float dt)
    {
        for (int i = 0; i < updates; ++i)
            animator.Update(dt);
    }

    XmlText xml;
    SkeletonAnimator animator;
    bool loaded = false;
};

// A game state with one player standing in for the program's while it
// lives, so failed checks are counted.
class CountedChecks
{
public:
    CountedChecks() : saved(gameInfo)
    {
        EXPECT_TRUE(info.AddNewPlayer("Ann"));
        gameInfo = &info;
    }
    ~CountedChecks() { gameInfo = saved; }
    CountedChecks(const CountedChecks&) = delete;
    CountedChecks& operator=(const CountedChecks&) = delete;

    int count() const { return info.getLocalInt("NumOfAssert", 0); }

    GameInfo info;

private:
    GameInfo* saved;
};
