// What the part workbench reads of the frame and the part: the part the
// current editor works on, the part's current body, and the building of the
// workbench's access tree (PrtCfgAccessTree.cpp).
#ifndef PrtCfgPart_h
#define PrtCfgPart_h

#include "ZYLCmdAccess.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"

#include <memory>

// The part feature found in the current editor's active path; empty when
// there is no editor or no part in its path.
ZYLISpecObject_var PrtCfgEditedPart();

// The part's current body: its current feature when that is a body, else
// the body its current feature belongs to; empty when neither.
ZYLIMechanicalTool_var PrtCfgCurrentBody(ZYLIPrtPart* iPart);

// The workbench "PrtCfg" with its toolbars and menu bar "PartMenu": the
// previous layout when iOldLayout, else the current one, with the
// "OpenFeature" and "AxisSystem" starters when asked.
std::unique_ptr<ZYLCmdWorkbench> PrtCfgBuildAccessTree(bool iOldLayout, bool iOpenFeature, bool iAxisSystem);

#endif
