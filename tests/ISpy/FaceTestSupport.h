#pragma once
// Face models for the customer tests: a one-bone figure whose animations
// are named by the test, each a second long, drawn with a 10 x 10 picture.
#include <memory>
#include <string>
#include <vector>

#include "ISpy/CustomerFace.h"
#include "ItemTestSupport.h"

inline std::string FaceModelXml(const std::vector<std::string>& animations)
{
    std::string xml = "<Customer><Skeleton><Bone name='Head'><position x='0' y='0'/>"
                      "<attributes x='0' y='0' globalAngle='0' textureFirst='face'/>"
                      "<TextureChanger><texture name='face' textureId='face.png'/></TextureChanger></Bone>"
                      "</Skeleton><DrawOrder><Bone nameBone='Head'/></DrawOrder><SkeletalAnimations>";
    for (const std::string& name : animations)
        xml += "<SkeletalAnimation name='" + name +
               "' time='1'><OneBoneAnimation nameBone='Head'><angle><step time='0' angle='0'/>"
               "<step time='1' angle='3'/></angle><x/><y/></OneBoneAnimation></SkeletalAnimation>";
    return xml + "</SkeletalAnimations></Customer>";
}

// A face of those animations, as the desk builds one from its "Face".
class FaceModel
{
public:
    explicit FaceModel(const std::vector<std::string>& animations, const std::string& path = "faces/test.xml")
        : element("<Face path='" + path + "' scale='1' y='10'/>"), model(FaceModelXml(animations)),
          face(std::make_unique<CustomerFace>(element.root(), model.root()))
    {
        // Released, as a place's start leaves it.
        face->skeleton.EndProgrammable();
    }
    // The current animation (after a blend, the one blended into) run to its
    // end, without asking for a mood.
    void finish()
    {
        face->skeleton.Update(1.5f);
        face->skeleton.Update(1.5f);
    }

    PictureXml element;
    PictureXml model;
    std::unique_ptr<CustomerFace> face;
};
