#pragma once
// A scene's frame measured against its floor: the engine's 2D draws of one
// frame recorded as the device makes them, their triangles put into window
// pixels with their pictures, sampling and blends, and replayed by the floor
// (bare OpenGL, one buffer, one draw call a run of one picture and blend)
// in the same context. Lines and points are left out, and of a draw with
// several texture stages only the first picture is drawn.
#include "Platform/GLDevice.h"
#include "floor/FloorRenderer.h"

#include <string>

namespace bench {

class FloorReplay : public Platform::DrawRecorder {
public:
    void recorded(const Platform::RecordedDraw& draw) override;

    const floorbench::FloorFrame& frame() const { return frame_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int skipped() const { return skipped_; } // draws of lines and points

private:
    void addVertex(const Platform::RecordedDraw& draw, int index, const float transform[16]);

    floorbench::FloorFrame frame_ = {false, {}, {}};
    int width_ = 0, height_ = 0, skipped_ = 0;
};

} // namespace bench
