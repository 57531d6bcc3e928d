// What the face-face and tritangent fillet commands share about their
// faces: the journal record of a face property (the part's null reference
// for no face), the scripting code of a boundary mode, the face slots of a
// reopened fillet that no longer resolve, and the highlight of the set
// faces.
//
// Stateless free functions; errors of the platform pass through.
#ifndef ZYLPrtFacePicks_h
#define ZYLPrtFacePicks_h

#include <functional>
#include <initializer_list>
#include <vector>

#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISpecObject.h"

class ZYLPrtModifyCmd;
class ZYLMMUIStateCommand;
class ZYLDialogAgent;
class ZYLPathElementAgent;

inline constexpr const char* ZYLMOFaceFilletName = "ZYLMOFaceFillet";
inline constexpr const char* ZYLMOTritangentFilletName = "ZYLMOTritangentFillet";

// An agent of the panel's events of those class names, repeating.
ZYLDialogAgent* ZYLPrtEventAgent(const char* iName, std::initializer_list<const char*> iEvents);
// An agent of picked faces named "Face" (with the behaviour of the agents
// the user drives when iUserDriven).
ZYLPathElementAgent* ZYLPrtFaceAgent(bool iUserDriven = true);

// Records a property taking one face reference (null face: the part's
// null reference) while a macro is recorded.
void ZYLPrtJournalFace(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                       const ZYLISpecObject_var& iFace);
// The scripting value of a boundary relimitation mode: 3 and 4 exchanged.
int ZYLPrtBoundaryCode(int iMode);

// One face slot of a fillet: its face and how to clear it (the caller also
// takes its line out of the panel).
struct ZYLPrtFaceSlot {
  ZYLISpecObject_var face;
  std::function<void()> clear;
};
// The repair of a reopened fillet: each set face that no longer resolves
// is shown in the command's display and cleared; the sick features of the
// fillet's update error are taken out of it. Answers the count cleared.
int ZYLPrtRepairFaces(ZYLPrtModifyCmd& iCommand, const ZYLISpecObject_var& iFillet,
                      const std::vector<ZYLPrtFaceSlot>& iSlots);
// Puts each set face into the command's highlighted set (a naming
// report's internal error skips that face).
void ZYLPrtHighlightFaces(ZYLMMUIStateCommand& iCommand, const std::vector<ZYLISpecObject_var>& iFaces);

// Takes a feature made by a failed creation out of the current part.
void ZYLPrtRemoveFeature(const ZYLISpecObject_var& iFeature);
// 1 when the feature's father is a body (a mechanical tool).
int ZYLPrtInsideABody(const ZYLISpecObject_var& iFeature);
// Shows one of a shape-mode fillet and its input shape (its master for
// slave geometry), hiding the other: iEditing shows the input.
void ZYLPrtSwapShown(const ZYLISpecObject_var& iFillet, bool iEditing);
// Hides the object (show attribute 0) or shows it (1) and notifies the
// display.
void ZYLPrtSetShown(const ZYLISpecObject_var& iObject, int iShow);

#endif
