/*
 * Logs a request for a spline segment that does not exist, showing an empty path's count of -1 as
 * 0.
 */
#include "SceneGraph/SplinePath.h"

#include <string>

#include "Core/Log.h"

namespace SceneGraph {

void ReportSplineSegmentError(int index, int segments)
{
    Core::LogError("Spline", "segment " + std::to_string(index) + " does not exist (the spline has "
                                 + std::to_string(segments < 0 ? 0 : segments) + " segments)");
}

} // namespace SceneGraph
