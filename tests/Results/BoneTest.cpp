// A bone of the figure: how it reads its element, the messages it takes or
// passes down, its alpha fade, and the points of its frame.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "SkeletonFixture.h"

namespace {

// Builds the message that adds a shift to the rotation point of the bone it names.
Message MoveRotationPoint(const std::string& bone, IPoint by)
{
    Message message("Change Rotation Point", bone);
    message.getVariables().setPoint("shift", by);
    return message;
}

TEST(Bone, ABoneIsReadWithItsWholeSubtree)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& body = figure.bone("Body");
    Bone& head = figure.bone("Head");
    EXPECT_EQ(body.GetGroup(), "Common");
    EXPECT_EQ(head.GetGroup(), "Face");
    EXPECT_EQ(head.GetParent(), &body);
    // A null parent marks the root of the figure.
    EXPECT_EQ(body.GetParent(), nullptr);
    EXPECT_EQ(head.position, IPoint(5, 40));
    EXPECT_EQ(head.GetRotationPoint(), IPoint(2, 3));
    EXPECT_EQ(head.globalAngle, 10.0f);
    EXPECT_EQ(figure.picture("Head"), "a") << "\"textureFirst\" is shown";
    EXPECT_TRUE(head.GetTextureChanger()->IsFadeDone()) << "at once";
    ASSERT_EQ(body.children.size(), 1u);
    EXPECT_EQ(body.FindBone("Mouth"), &figure.bone("Mouth"));
    // The search starts at the bone itself and goes down, so a parent is not found from its child.
    EXPECT_EQ(head.FindBone("Body"), nullptr) << "only the subtree is searched";
}

TEST(Bone, MissingPartsAndUnknownFirstPicturesAreLoggedAndSkipped)
{
    FileTracingPicture("sk-a");
    GlobalLogCapture log;
    // Two faults in one bone: no position element, and a first picture "hand" where the changer
    // knows just "fist". Neither stops the read; the position falls back to (0, 0) and no picture
    // is current.
    XmlText xml("<Bone name='Arm'><attributes globalAngle='5' textureFirst='hand'/>"
                "<TextureChanger><texture name='fist' textureId='sk-a'/></TextureChanger></Bone>");
    Bone arm(xml.root(), nullptr);
    EXPECT_NE(log.logged().find("missing \"position\""), std::string::npos) << log.logged();
    EXPECT_NE(log.logged().find("the bone has no picture \"hand\""), std::string::npos) << log.logged();
    EXPECT_EQ(arm.position, IPoint(0, 0));
    EXPECT_EQ(arm.GetTextureChanger()->GetCurrentPicture(), nullptr);
    // A bone without a current picture can still be drawn, and then adds nothing.
    EXPECT_EQ(Traced([&] { arm.Draw(); }), std::vector<std::string>{});

    XmlText bare("<Bone name='Stub'/>");
    Bone stub(bare.root(), nullptr);
    // Every missing part is logged by its own name. The texture changer exists all the same, only
    // empty, so the code after the read can use it without a null check.
    for (const char* missing : {"\"attributes\"", "\"TextureChanger\"", "\"globalAngle\"", "\"textureFirst\""})
        EXPECT_NE(log.logged().find("missing " + std::string(missing)), std::string::npos) << missing;
    EXPECT_EQ(stub.GetTextureChanger()->textures.size(), 0u);
}

TEST(Bone, RotationPointMessagesAddUpAtTheNamedBoneOnly)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& root = *figure.animator.GetRoot();
    // The messages enter at the root and travel down to the bone they name. Each adds its shift to
    // what is there, so two of (1, 0) give (2, 0), while the bones passed on the way keep their
    // points.
    root.AcceptMessage(MoveRotationPoint("Mouth", IPoint(1, 0)));
    root.AcceptMessage(MoveRotationPoint("Mouth", IPoint(1, 0)));
    EXPECT_EQ(figure.bone("Mouth").GetRotationPoint(), IPoint(2, 0));
    EXPECT_EQ(figure.bone("Head").GetRotationPoint(), IPoint(2, 3));
    EXPECT_EQ(root.GetRotationPoint(), IPoint(0, 0));

    GlobalLogCapture log;
    // A message that lacks its "shift" reaches the bone but moves nothing and is logged.
    root.AcceptMessage(Message("Change Rotation Point", "Body"));
    EXPECT_EQ(root.GetRotationPoint(), IPoint(0, 0));
    EXPECT_NE(log.logged().find("without a point \"shift\""), std::string::npos) << log.logged();
}

TEST(Bone, AProgrammableBoneKeepsThePicturesOfItsWholeSubtree)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& root = *figure.animator.GetRoot();
    // This message names no bone, so the bone that gets it takes it for itself. The children's
    // flags stay false; they are guarded because their texture messages have to pass through the
    // root.
    root.AcceptMessage(Message("Start Programmable Animation"));
    EXPECT_TRUE(root.programmable);
    EXPECT_FALSE(figure.bone("Head").programmable) << "the message does not travel";

    // Both are stopped at the root, the one for the root itself and the one for a bone two levels
    // down.
    root.AcceptMessage(TextureMessage("Change Bone's Texture", "Body", "smile"));
    root.AcceptMessage(TextureMessage("Change Bone's Texture", "Mouth", "open"));
    EXPECT_EQ(figure.picture("Body"), "plain");
    EXPECT_EQ(figure.picture("Mouth"), "shut");

    // The "Program" form of the message passes the guard, so the owner of the programmed animation
    // can still change pictures.
    root.AcceptMessage(TextureMessage("Program Change Bone's Texture", "Mouth", "open"));
    EXPECT_EQ(figure.picture("Mouth"), "open");

    root.AcceptMessage(Message("End Programmable Animation"));
    root.AcceptMessage(TextureMessage("Change Bone's Texture", "Body", "smile"));
    EXPECT_EQ(figure.picture("Body"), "smile");
    // A programmable bone further down only guards its own subtree.
    figure.bone("Head").AcceptMessage(Message("Start Programmable Animation"));
    // The root lets both through now. The one for the mouth is stopped at the head above it, so
    // the mouth keeps "open" from before; the body lies above the guard and changes.
    root.AcceptMessage(TextureMessage("Change Bone's Texture", "Mouth", "shut"));
    root.AcceptMessage(TextureMessage("Change Bone's Texture", "Body", "plain"));
    EXPECT_EQ(figure.picture("Mouth"), "open");
    EXPECT_EQ(figure.picture("Body"), "plain");
}

TEST(Bone, TextureMessagesCrossfadeOverAQuarterSecond)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& head = figure.bone("Head");
    figure.animator.GetRoot()->AcceptMessage(TextureMessage("Change Bone's Texture", "Head", "b"));
    const BoneTextureFade& fade = head.GetTextureChanger()->GetFade();
    EXPECT_EQ(fade.fadeTime, 0.25f);
    // Half of the 0.25 s fade is done. Both alphas are then the sine and cosine of 45 degrees,
    // 0.7071, so their squares add up to 1, and each picture is drawn with 0.7071 * 255 = 180.
    head.Update(0.125f);
    EXPECT_NEAR(fade.IncomingAlpha(), 0.70710678f, 1e-5f);
    EXPECT_NEAR(fade.OutgoingAlpha(), 0.70710678f, 1e-5f);
    EXPECT_EQ(Traced([&] { head.Draw(); }), (std::vector<std::string>{"sk-a 180", "sk-b 180"}));

    GlobalLogCapture log;
    // A name the bone does not know leaves the picture as it is, here "b", which is current
    // although its fade is still running.
    figure.animator.GetRoot()->AcceptMessage(TextureMessage("Change Bone's Texture", "Head", "frown"));
    EXPECT_EQ(figure.picture("Head"), "b");
    EXPECT_NE(log.logged().find("the bone has no picture \"frown\""), std::string::npos);
    figure.animator.GetRoot()->AcceptMessage(Message("Change Bone's Texture", "Head"));
    EXPECT_NE(log.logged().find("without a \"textureName\""), std::string::npos);
}

TEST(Bone, TheAlphaClimbsBackToExactlyOpaque)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& head = figure.bone("Head");
    // The second argument is the time of a whole climb from 0 to 1, not of the rest of the way:
    // 0.2 + 0.3 / 0.5 = 0.8 after one update, and the next would reach 1.4 and is held at 1. The
    // first draw shows 0.2 * 255 = 51.
    head.SetAlpha(0.2f, 0.5f);
    EXPECT_EQ(Traced([&] { head.Draw(); }), std::vector<std::string>{"sk-a 51"});
    const float expected[] = {0.8f, 1.0f, 1.0f};
    for (float alpha : expected) {
        head.Update(0.3f);
        EXPECT_NEAR(head.alpha, alpha, 1e-6f);
    }
    EXPECT_EQ(head.alpha, 1.0f);

    // With a climb time of 0 the step would be 0 / 0, so this case must end at 1 without that
    // division.
    head.SetAlpha(0.0f, 0.0f); // back at once
    head.Update(0.0f);
    EXPECT_EQ(head.alpha, 1.0f);
}

TEST(Bone, DrawParametersAreAnsweredToTheirOwnQueryOnly)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& head = figure.bone("Head");
    // Both answers are sums: the position (5, 40) plus the shift gives (5.5, 39), and the bone's
    // own 10 degrees plus 20 from the animation plus 3 extra give 33.
    head.shift = FPoint(0.5f, -1.0f);
    head.animAngle = 20.0f;
    head.SetExtraAngle(3.0f);
    Message answer = head.GetDrawParameters(Message("Get Draw Parametres"));
    // Message names are matched letter by letter, so the spellings used here are part of the
    // protocol. A query spelled in another way gets a message with an empty publisher.
    EXPECT_TRUE(answer.is("Draw Paramteres"));
    EXPECT_EQ(answer.getVariables().getFPoint("position"), FPoint(5.5f, 39.0f));
    EXPECT_EQ(answer.getVariables().getPoint("rotPosition"), IPoint(2, 3));
    EXPECT_EQ(answer.getVariables().getFloat("rotAngle"), 33.0f);
    EXPECT_EQ(head.GetDrawParameters(Message("Get Draw Parameters")).getPublisher(), "");
}

TEST(Bone, TheFirstBoneOfANameKeepsItDepthFirst)
{
    // Two bones named "Twin": the one under "Left" comes first, before the
    // later sibling "Twin" of the root's children.
    const auto bone = [](const std::string& name, const std::string& childs) {
        return "<Bone name='" + name + "'><position x='0' y='0'/><attributes globalAngle='0' textureFirst='a'/>"
               "<TextureChanger><texture name='a' textureId='sk-a'/></TextureChanger><Childs>" +
               childs + "</Childs></Bone>";
    };
    FileTracingPicture("sk-a");
    XmlText xml(bone("Root", bone("Left", bone("Twin", "")) + bone("Twin", "")));
    Bone root(xml.root(), nullptr);
    std::map<std::string, Bone*> bones;
    // Registering must not overwrite a name already in the map. Four bones give three entries, and
    // the "Twin" under "Left" is met before its namesake.
    root.RegisterBones(bones);
    EXPECT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones.at("Twin")->GetParent()->GetName(), "Left");
    // A search by name has to agree with the map, or the two ways to a bone would lead to
    // different ones.
    EXPECT_EQ(root.FindBone("Twin"), bones.at("Twin"));
}

TEST(Bone, PointsOfABoneFrameFollowTheComposedTransform)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& head = figure.bone("Head");
    head.globalAngle = 90.0f;
    // The head turns about (2, 3) of its frame and stands at (5, 40).
    const FPoint inParent = head.ToParent(FPoint(12, 3));
    // The point lies 10 to the right of the pivot (2, 3). The quarter turn puts it 10 above, at
    // (2, 13), and the bone's position (5, 40) then moves it to (7, 53).
    EXPECT_NEAR(inParent.x, 2 + 5, 1e-4f);
    EXPECT_NEAR(inParent.y, 13 + 40, 1e-4f);
    Bone& mouth = figure.bone("Mouth");
    const FPoint there = mouth.ToSkeleton(FPoint(7, -2));
    // The mouth hangs on the turned head, so the way back must undo each bone's transform in the
    // opposite order.
    const FPoint back = mouth.FromSkeleton(there);
    EXPECT_NEAR(back.x, 7, 1e-4f);
    EXPECT_NEAR(back.y, -2, 1e-4f);

    // A point of the mouth's 10 x 10 picture that no other picture covers.
    const FPoint inside = mouth.ToSkeleton(FPoint(5, 2));
    EXPECT_TRUE(figure.animator.HitTest(inside.ToIPoint()));
    // Hiding the picture takes the bone out of the hit test only. The pointer move after it still
    // hands the bone the point in its own frame.
    mouth.GetTextureChanger()->SetVisible(false);
    EXPECT_FALSE(figure.animator.HitTest(inside.ToIPoint())) << "a hidden picture is not hit";
    figure.animator.MouseMove(inside.ToIPoint());
    EXPECT_EQ(mouth.mousePoint, IPoint(5, 2));
    EXPECT_FALSE(figure.animator.HitTest(IPoint(-100, -100)));
}

} // namespace
