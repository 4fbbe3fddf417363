/*
 * Builds, draws and hit-tests one line of the object column. Points and boxes are relative to the
 * column's origin, so the caller converts a screen point first.
 */
#include "Editors/GroupPairRecord.h"

#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const int kDrawnWidth = 250;
const int kHitWidth = 200;
const int kHeight = 20;

} // namespace

void GroupPairRecord::BuildLabel()
{
    marked = false;
    label.clear();
    if (!item)
        return;
    // An object "lamp01" named Lamp and Light reads "lamp01(Lamp;Light;)"; one without names reads
    // "lamp01()".
    label = item->objectId + "(";
    for (const std::string& name : item->GetTextSlot(0))
        label += name + ";";
    label += ")";
}

void GroupPairRecord::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(x), float(y), 0.0f));
    // Cuts off a label longer than the line. The clip is set after the translation and removed
    // before the matrix is popped.
    Render::device->PushClipRect(IRect(0, 0, kDrawnWidth, kHeight), true, true, true, true);
    FillEditorRect(IRect(0, 0, kDrawnWidth, kHeight), marked ? Color(255, 125, 125, 255) : Color(255, 255, 255, 255));
    Render::SetCurrentFont("DialogTextBold");
    Render::PrintString(IPoint(1, 1), label, 1.0f, 0, false, false);
    Render::device->PopClipRect();
    Render::device->PopMatrix();
}

bool GroupPairRecord::Mark(IPoint point)
{
    marked = Contains(point);
    return marked;
}

bool GroupPairRecord::Contains(IPoint point) const
{
    return IRect(x, y, kHitWidth, kHeight).Contains(point);
}
