#pragma once
// Chief header of the render namespace: the device, its buffers and the
// drawing primitives.
#include "Render/DeviceTexture.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Target.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"
#include "Render/VertexBuffer.h"
