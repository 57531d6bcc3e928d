// The default paste of previous-generation applicative data into a
// container (every container: a data extension of the late type
// "ZYLContainer" answering ZYLIApplicativeLGXToNGXPaste). Each element is
// sorted by the numeric types of its entity (lectyp, read with the element's
// own model current, put back afterwards): primary 40 a
// selectable element, 130 a non-selectable one, 0 with secondary 30 a set,
// 29 a graph element of the space, 96 one of a drawing. An element that
// answers ZYLIApplicativeLGXToNGXDuplicate converts itself; otherwise the
// default of its kind applies: nothing for a selectable element, the
// element itself for a non-selectable one, the set's members pasted into
// the same target through the target's own paste (so an application's
// override applies; a member is its entity's plug, found by record number
// in the set's model), nothing for graph elements. Elements of any other
// type, and objects without entity, produce nothing.
//
// Sets: the sets being pasted are kept process-wide while their members
// are pasted; a set met again inside its own paste (a set holding itself,
// directly or not) and a set nested more than ZYLMOPasteMaxSetDepth levels
// deep are skipped (traced), so a paste always ends.
//
// Traces: channel "UAXCCP" (standard error), levels 1 (start and end), 3
// (counts), 102 (details), written only when the channel is on.
//
// Lifetime: no state of its own; each call releases every handler it made.
// Failures: nothing is thrown; an element that cannot be handled is traced
// and the paste goes on with the next.
#ifndef ZYLApplicativeContainerPaste_h
#define ZYLApplicativeContainerPaste_h

#include "ZYLMOPasteInterfaces.h"

// Deepest nesting of sets whose members are pasted.
inline constexpr int ZYLMOPasteMaxSetDepth = 256;

class ZYLApplicativeContainerPaste : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLApplicativeContainerPaste();
  ~ZYLApplicativeContainerPaste() override;

  ZYLListValZYLBaseUnknown_var ApplicativeLGXToNGXPaste(const ZYLListValZYLBaseUnknown_var& iElements,
                                                        const ZYLIContainer_var& iTarget);

 private:
  ZYLApplicativeContainerPaste(const ZYLApplicativeContainerPaste&) = delete;
  ZYLApplicativeContainerPaste& operator=(const ZYLApplicativeContainerPaste&) = delete;

  ZYLListValZYLBaseUnknown_var Paste_Elem_Select(const ZYLBaseUnknown_var& iElement, const ZYLIContainer_var& iTarget);
  ZYLListValZYLBaseUnknown_var Paste_Elem_non_Select(const ZYLBaseUnknown_var& iElement,
                                                     const ZYLIContainer_var& iTarget);
  ZYLListValZYLBaseUnknown_var Paste_Set(const ZYLBaseUnknown_var& iSet, const ZYLIContainer_var& iTarget);
  ZYLListValZYLBaseUnknown_var Paste_Graph_Space(const ZYLBaseUnknown_var& iElement, const ZYLIContainer_var& iTarget);
  ZYLListValZYLBaseUnknown_var Paste_Graph_Draw(const ZYLBaseUnknown_var& iElement, const ZYLIContainer_var& iTarget);
};

// Kinds of pasted elements.
inline constexpr int ZYLMOPasteNotApplicative = 0;
inline constexpr int ZYLMOPasteElemSelect = 1;
inline constexpr int ZYLMOPasteElemNonSelect = 2;
inline constexpr int ZYLMOPasteSet = 3;
inline constexpr int ZYLMOPasteGraphSpace = 4;
inline constexpr int ZYLMOPasteGraphDraw = 5;
inline constexpr int ZYLMOPasteNotAnElement = 999;

// The kind of an element of the database from its primary and secondary
// types (ZYLMOPasteNotApplicative for any other type).
int ZYLMOPasteKind(int iPrimary, int iSecondary);

#endif
