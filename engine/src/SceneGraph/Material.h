#pragma once
// Surface of a mesh: the four colours and power of the lighting equation and
// an optional texture that the resource manager owns.
#include "Render/DeviceTexture.h"

#include <boost/shared_ptr.hpp>

namespace SceneGraph {

class Material {
public:
    virtual ~Material() = default;
    virtual boost::shared_ptr<Material> clone() const;

    void setAmbient(float r, float g, float b, float a) { set(ambient, r, g, b, a); }
    void setDiffuse(float r, float g, float b, float a) { set(diffuse, r, g, b, a); }
    void setSpecular(float r, float g, float b, float a) { set(specular, r, g, b, a); }
    void setEmissive(float r, float g, float b, float a) { set(emissive, r, g, b, a); }
    void setPower(float p) { power = p; }
    // Textures are the resource manager's: pass a pointer whose deleter does nothing.
    void setTexture(const boost::shared_ptr<Render::DeviceTexture>& t) { texture = t; }

    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float emissive[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float power = 0.0f;
    boost::shared_ptr<Render::DeviceTexture> texture;

private:
    static void set(float* c, float r, float g, float b, float a)
    {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = a;
    }
};

} // namespace SceneGraph
