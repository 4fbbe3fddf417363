#pragma once
// Base of the model readers: a path in, a model or nothing out.
#include <boost/shared_ptr.hpp>

#include <string>

namespace SceneGraph {

class ModelNode;

class ContentProvider {
public:
    virtual ~ContentProvider() = default;
    virtual boost::shared_ptr<ModelNode> load(const std::string& path) = 0;
};

} // namespace SceneGraph
