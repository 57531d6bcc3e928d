/*
 * Finds the part being edited, from the active object of the current editor, and the body that the
 * part's current feature is or belongs to; both answers are empty handlers when a step on the way
 * gives nothing.
 */
#include "PrtCfgPart.h"

#include "ZYLApplicationFrame.h"
#include "ZYLPathElement.h"
#include "ZYLSpecObject.h"

ZYLISpecObject_var PrtCfgEditedPart() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLISpecObject_var();
  const ZYLPathElement path(editor->GetUIActiveObject());
  ZYLBaseUnknown* found = path.SearchObject(ZYLIPrtPart::ClassName());
  if (!found) return ZYLISpecObject_var();
  ZYLISpecObject_var part(found);
  // The search's reference goes at once: the path holds the part.
  found->Release();
  return part;
}

ZYLIMechanicalTool_var PrtCfgCurrentBody(ZYLIPrtPart* iPart) {
  ZYLSpecObject* current = iPart ? iPart->GetCurrentFeature() : nullptr;
  if (!current) return ZYLIMechanicalTool_var();
  auto* object = static_cast<ZYLBaseUnknown*>(current);
  if (ZYLIMechanicalTool_var body{object}) return body;
  ZYLIMechanicalFeature_var mechanical(object);
  // Looks one level up only: a father that is not itself a body gives an empty result.
  ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  return father ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(father)) : ZYLIMechanicalTool_var();
}
