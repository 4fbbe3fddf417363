#pragma once
// Streaming animations for the person tests, made on the fly in the
// process's fixture folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Animation/AnimationFixtures.h"
#include "Core/XmlUtils.h"
#include "Render/StreamingAnimation.h"
#include "WidgetKinds/KindsTestSupport.h"

// Frames are 16 x 16 with a box of one grey level, `width` x 8 pixels,
// `innerX` from the frame's left and 2 from its top: the box's lower-left
// corner lies at (innerX, 6) from where the animation is drawn, or at
// (16 - innerX - width, 6) mirrored.
inline std::shared_ptr<Render::StreamingAnimation> OneColour(const std::string& id, int level, int innerX = 2,
                                                             int width = 8, int frames = 1)
{
    const std::string base = (fixtures::ProcessFolder() / ("person-" + id)).string();
    std::filesystem::create_directories(base + "_anim");
    std::string index =
        "<Frames count='" + std::to_string(frames) + "' frameWidth='16' frameHeight='16' fpsFactor='1'>";
    for (int i = 0; i < frames; ++i) {
        index += "<frame name='f" + std::to_string(i) + "' innerX='" + std::to_string(innerX) +
                 "' innerY='2' width='" + std::to_string(width) + "' height='8'/>";
        fixtures::WriteFile(base + "_anim/f" + std::to_string(i) + "c.jpg",
                            fixtures::MakeJpeg(width, 8, 3, (unsigned char)level));
        fixtures::WriteFile(base + "_anim/f" + std::to_string(i) + "a.jpg", fixtures::MakeJpeg(width, 8, 1, 255));
    }
    std::ofstream(base + "_anim/index.xml") << index << "</Frames>";
    XmlText element("<Anim id='" + id + "' path='" + base + "'><playback fps='8'/></Anim>");
    auto animation = std::make_shared<Render::StreamingAnimation>(element.root());
    animation->load();
    return animation;
}

