/*
 * Exercises the node tree, the name registry and the cloning of models on trees built by hand,
 * without loading a file. The tests on update, bounds and cloning start from Rig, change a
 * transform, an animation time or the tree, call update and compare world positions or boxes.
 * update(0) advances no time but still works out the pose, so setCurrentTime alone decides where
 * the animated arm stands.
 */
#include "SceneGraph/MeshNode.h"
#include "SceneGraph/ModelNode.h"
#include "SceneGraph/SoftwareSkinnedMesh.h"

#include <gtest/gtest.h>

using namespace SceneGraph;

namespace {

// Sets the current transform along with the local one, so that a node stands at its rest pose
// before the first update. The result of addChild is ignored: a node whose name is taken is still
// returned, but it is not in the parent's list.
template <class T = SceneNode>
boost::shared_ptr<T> makeNode(const std::string& name, const SceneNodePtr& parent, const Matrix4& local)
{
    boost::shared_ptr<T> node(new T(name, parent));
    node->setLocalTransform(local);
    node->setCurrentTransform(local);
    if (parent)
        parent->addChild(node);
    return node;
}

boost::shared_ptr<MeshNode> meshNodeWithPoint(const std::string& name, const SceneNodePtr& parent,
                                              const Matrix4& local, const math::Vector3& point)
{
    boost::shared_ptr<MeshNode> node = makeNode<MeshNode>(name, parent, local);
    MeshPtr mesh = createMesh(1, 0);
    boost::shared_ptr<MeshData> data(new MeshData(1, 0));
    MeshVertex v;
    v.position = point;
    data->addVertex(v);
    mesh->setMeshData(data);
    node->addMesh(mesh);
    return node;
}

// model -> "root" (x + 10) -> "arm" (y + 5) -> "hand", a mesh node (z + 1),
// with a skinned mesh on "hand" whose bone follows "arm", and an animation
// that moves "arm".
struct Rig {
    ModelNodePtr model{new ModelNode("rig")};
    SceneNodePtr root, arm;
    boost::shared_ptr<MeshNode> hand;
    boost::shared_ptr<SoftwareSkinnedMesh> skin;
    KeyFramedAnimationPtr lift;

    Rig()
    {
        root = makeNode("root", model, Matrix4::Translation(10, 0, 0));
        model->children(); // the model's own children map is the mesh-node list
        arm = makeNode("arm", root, Matrix4::Translation(0, 5, 0));
        hand = meshNodeWithPoint("hand", arm, Matrix4::Translation(0, 0, 1), math::Vector3(1, 1, 1));
        skin = createSoftwareSkinnedMesh(1, 0);
        // The bone points at arm, a node outside the mesh, so a clone has to find its own arm for
        // it.
        BoneContentPtr bone(new BoneContent);
        bone->setNode(arm);
        skin->addBone(bone);
        hand->addMesh(skin);
        root->setParent(SceneNodeWeak(model));
        model->addTopNode(root);
        // Fills the model's children with the mesh nodes below root, which is how hand comes to be
        // listed there. Mesh nodes added later need another call.
        model->collectMeshNodes(root);
        model->rebuildRegistry();

        // Ten ticks at ten a second last one second, and the keys raise arm from y 5 to y 15; at
        // 0.5 it stands at y 10.
        lift.reset(new KeyFramedAnimation("lift", 10, 10));
        KeyFramedAnimationChannelPtr channel(new KeyFramedAnimationChannel("arm", lift));
        channel->addPositionKey(0, math::Vector3(0, 5, 0));
        channel->addPositionKey(10, math::Vector3(0, 15, 0));
        channel->finish();
        lift->addChannel(arm, channel);
        model->addAnimation(lift);
    }
};

// A name without a node gives a position no test expects, so the comparison fails with a readable
// message instead of following a null pointer. Entries can be null, because a failed findNode
// leaves one behind.
math::Vector3 worldOf(const ModelNodePtr& model, const std::string& name)
{
    auto it = model->registry().find(name);
    return it == model->registry().end() || !it->second ? math::Vector3(-999, -999, -999)
                                                         : it->second->worldTransform().GetTranslation();
}

} // namespace

TEST(SceneNodes, ChildNamesAreUniqueAndSearchGoesByNameOrder)
{
    SceneNodePtr top(new SceneNode("top", SceneNodeWeak()));
    SceneNodePtr first = makeNode("b", top, Matrix4());
    SceneNodePtr second(new SceneNode("b", top));
    EXPECT_FALSE(top->addChild(second));
    EXPECT_EQ(top->children().at("b"), first);

    // "x" exists under "a" and under "b": the branch first in name order wins.
    SceneNodePtr a = makeNode("a", top, Matrix4());
    SceneNodePtr xUnderB = makeNode("x", first, Matrix4());
    // This x lies one level deeper than the one under b and still wins, so the search finishes a
    // branch before it goes to the next.
    SceneNodePtr xUnderA = makeNode("x", makeNode("deep", a, Matrix4()), Matrix4());
    EXPECT_EQ(top->findNode("x"), xUnderA);
    EXPECT_EQ(top->findNode("nothing"), SceneNodePtr());
}

TEST(ModelNodes, RegistryKeepsTheFirstNodeOfANameAndRemembersMisses)
{
    ModelNodePtr model(new ModelNode("m"));
    SceneNodePtr t1 = makeNode("t1", model, Matrix4());
    SceneNodePtr t2 = makeNode("t2", SceneNodePtr(), Matrix4());
    SceneNodePtr dupInT1 = makeNode("dup", t1, Matrix4());
    makeNode("dup", t2, Matrix4());
    EXPECT_TRUE(model->addTopNode(t2));
    model->children();
    // A second t1 is accepted, because the first one was added as a child of the model and not
    // with addTopNode. The three names are then t2, its child dup and t1.
    EXPECT_TRUE(model->addTopNode(SceneNodePtr(new SceneNode("t1", SceneNodeWeak()))));
    model->rebuildRegistry();
    EXPECT_EQ(model->registry().size(), 3u) << "t1 here is the childless second node";

    ModelNodePtr other(new ModelNode("o"));
    other->addTopNode(t1);
    other->addTopNode(t2);
    EXPECT_FALSE(other->addTopNode(SceneNodePtr(new SceneNode("t1", SceneNodeWeak()))));
    other->rebuildRegistry();
    EXPECT_EQ(other->findNode("dup"), dupInT1);
    // This lookup leaves the empty entry that the next line counts, so the order matters, and code
    // that walks the registry has to allow for null nodes.
    EXPECT_EQ(other->findNode("missing"), SceneNodePtr());
    EXPECT_EQ(other->registry().count("missing"), 1u) << "a miss leaves an empty entry";
}

TEST(ModelNodes, UpdateResetsToBindAnimatesAndChainsWorldTransforms)
{
    Rig rig;
    ASSERT_EQ(rig.model->children().count("hand"), 1u);
    rig.model->setLocalTransform(Matrix4::Translation(100, 0, 0));

    rig.model->update(0);
    EXPECT_EQ(worldOf(rig.model, "hand"), math::Vector3(110, 5, 1));

    rig.lift->setCurrentTime(0.5);
    rig.model->update(0);
    EXPECT_EQ(worldOf(rig.model, "hand"), math::Vector3(110, 10, 1)) << "stopped, it still poses";

    // Without animations every current transform still returns to its bind.
    rig.arm->setCurrentTransform(Matrix4::Translation(0, 99, 0));
    ModelNodePtr still(new ModelNode("still"));
    still->addTopNode(rig.root);
    still->update(0);
    EXPECT_EQ(rig.arm->currentTransform(), Matrix4::Translation(0, 5, 0));
}

TEST(ModelNodes, BoundsOnlyGrow)
{
    Rig rig;
    rig.model->update(0);
    // The point's own coordinates are expected although hand stands at (10, 5, 1): the bounds
    // leave node transforms out.
    EXPECT_EQ(rig.model->bounds().max, math::Vector3(1, 1, 1));
    meshNodeWithPoint("finger", rig.hand, Matrix4(), math::Vector3(-3, 0, 0));
    rig.model->collectMeshNodes(rig.root);
    rig.model->update(0);
    EXPECT_EQ(rig.model->bounds().min, math::Vector3(-3, 0, 0));
    EXPECT_EQ(rig.model->bounds().max, math::Vector3(1, 1, 1));

    // A mesh node without meshes has an empty box, which must not spread the bounds.
    makeNode<MeshNode>("empty", rig.root, Matrix4());
    rig.model->collectMeshNodes(rig.root);
    rig.model->update(0);
    EXPECT_EQ(rig.model->bounds().min, math::Vector3(-3, 0, 0));
}

TEST(ModelNodes, CloneIsIndependentAndKeepsIntermediateTransforms)
{
    Rig rig;
    rig.lift->setCurrentTime(0.5);
    ModelNodePtr copy = rig.model->cloneModel();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->typeMask(), 16);
    EXPECT_EQ(copy->name(), "rig");

    copy->setLocalTransform(Matrix4::Translation(0, 0, 50));
    copy->update(0);
    rig.model->update(0);
    // The copy was made with lift at 0.5 and takes that time along, hence y 10; z is 1 from hand
    // plus 50 from the model.
    EXPECT_EQ(worldOf(copy, "hand"), math::Vector3(10, 10, 51)) << "the mesh node stays under its arm";
    EXPECT_EQ(worldOf(rig.model, "hand"), math::Vector3(10, 10, 1)) << "moving the clone leaves the source";

    // Every link of the copy points into the copy.
    SceneNodePtr hand = copy->children().at("hand");
    EXPECT_EQ(hand, copy->registry().at("hand"));
    EXPECT_NE(hand, rig.hand);
    EXPECT_EQ(hand->parent().lock(), copy->registry().at("arm"));
    auto meshNode = boost::dynamic_pointer_cast<MeshNode>(hand);
    ASSERT_EQ(meshNode->meshes().size(), 2u);
    auto skin = boost::dynamic_pointer_cast<SkinnedMesh>(meshNode->meshes()[1]);
    ASSERT_TRUE(skin);
    EXPECT_NE(skin, rig.skin);
    EXPECT_EQ(skin->bones()[0]->node().lock(), copy->registry().at("arm"));
    EXPECT_EQ(skin->meshData(), rig.skin->meshData()) << "mesh data is shared";
    AnimationPtr lift = copy->animation("lift");
    ASSERT_TRUE(lift);
    EXPECT_NE(lift, rig.lift);
    ASSERT_EQ(lift->bindings().size(), 1u);
    // A binding left on the source's arm would make the clone animate the source.
    EXPECT_EQ(lift->bindings().begin()->first.lock(), copy->registry().at("arm"));

    // Animating the copy does not move the source.
    dynamic_cast<KeyFramedAnimation&>(*lift).setCurrentTime(1.0);
    copy->update(0);
    rig.model->update(0);
    EXPECT_EQ(worldOf(copy, "hand"), math::Vector3(10, 15, 51));
    EXPECT_EQ(worldOf(rig.model, "hand"), math::Vector3(10, 10, 1));
}
