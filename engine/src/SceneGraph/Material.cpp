/*
 * Copies a material member by member, so both copies share one texture.
 */
#include "SceneGraph/Material.h"

namespace SceneGraph {

boost::shared_ptr<Material> Material::clone() const { return boost::shared_ptr<Material>(new Material(*this)); }

} // namespace SceneGraph
