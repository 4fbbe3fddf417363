#pragma once
// One bone of a skinned mesh: a weak link to the scene node that moves it
// and the content that clones share (inverse bind matrix and vertex weights).
#include "SceneGraph/SceneNode.h"
#include "math/Matrix4.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace SceneGraph {

class BoneContent {
public:
    struct Weight {
        int vertex = 0;
        float weight = 0.0f;
    };
    struct Content {
        Matrix4 offsetMatrix; // inverse bind transform, as stored in the file
        std::vector<Weight> weights;
    };

    BoneContent() : content_(new Content) {}
    explicit BoneContent(const Matrix4& offset) : content_(new Content) { content_->offsetMatrix = offset; }
    virtual ~BoneContent() = default;

    // Same node link, same shared content.
    virtual boost::shared_ptr<BoneContent> clone() const { return boost::shared_ptr<BoneContent>(new BoneContent(*this)); }

    void setNode(const SceneNodeWeak& node) { node_ = node; }
    SceneNodeWeak node() const { return node_; }
    void addWeight(int vertex, float weight) { content_->weights.push_back({vertex, weight}); }
    void setOffsetMatrix(const Matrix4& m) { content_->offsetMatrix = m; }
    const Matrix4& offsetMatrix() const { return content_->offsetMatrix; }
    const std::vector<Weight>& weights() const { return content_->weights; }
    const boost::shared_ptr<Content>& content() const { return content_; }

private:
    SceneNodeWeak node_;
    boost::shared_ptr<Content> content_;
};

typedef boost::shared_ptr<BoneContent> BoneContentPtr;

} // namespace SceneGraph
