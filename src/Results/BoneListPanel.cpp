/*
 * Fills the lists' background column through the editors' rectangle drawing.
 */
#include "Results/BoneListPanel.h"

#include "Editors/EditorDrawing.h"

void DrawBoneListPanel(const Color& colour) { FillEditorRect(IRect(0, 0, 100, 768), colour); }
