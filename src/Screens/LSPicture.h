#pragma once
// The picture a load-screen object names by "texID": a described picture,
// or a picture file of that path as the resource manager takes it. An id
// that is neither is logged and gives no picture, so that the part it
// belongs to is left undrawn while the object itself still runs.
#include <string>

namespace Render {
class Texture;
}

// `what` names the part in the log line ("the farmer's head"). An empty id
// gives no picture and no line: a missing attribute is the reader's to report.
Render::Texture* LoadScreenPicture(const std::string& id, const std::string& what);
