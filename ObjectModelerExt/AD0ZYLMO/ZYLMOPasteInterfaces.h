// Interfaces of the paste of previous-generation applicative data into
// containers: the paste a container applies to the elements pasted into it,
// and the conversion an element makes of itself, one operation per kind of
// element (selectable element, non-selectable element, set, graph element
// of the space, graph element of a drawing).
//
// Lists: every operation answers a new list of the objects produced, by
// value (the caller's); the elements and the target are only read.
#ifndef ZYLMOPasteInterfaces_h
#define ZYLMOPasteInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"

// What a container makes of the elements pasted into it.
class ZYLIApplicativeLGXToNGXPaste : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIApplicativeLGXToNGXPaste);

 public:
  // The objects produced for the elements, in element order.
  virtual ZYLListValZYLBaseUnknown_var ApplicativeLGXToNGXPaste(const ZYLListValZYLBaseUnknown_var& iElements,
                                                                const ZYLIContainer_var& iTarget) = 0;
};
ZYLDeclareHandler(ZYLIApplicativeLGXToNGXPaste);
template <class T>
class TIEZYLIApplicativeLGXToNGXPaste : public ZYLTie<ZYLIApplicativeLGXToNGXPaste, T> {
 public:
  using ZYLTie<ZYLIApplicativeLGXToNGXPaste, T>::ZYLTie;
  ZYLForward(ApplicativeLGXToNGXPaste, ZYLListValZYLBaseUnknown_var,
             (const ZYLListValZYLBaseUnknown_var& iElements, const ZYLIContainer_var& iTarget), (iElements, iTarget))
};

// The conversion an element makes of itself when pasted, per kind.
class ZYLIApplicativeLGXToNGXDuplicate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIApplicativeLGXToNGXDuplicate);

 public:
  virtual ZYLListValZYLBaseUnknown_var Duplicate_Elem_Select(const ZYLBaseUnknown_var& iElement,
                                                             const ZYLIContainer_var& iTarget) = 0;
  virtual ZYLListValZYLBaseUnknown_var Duplicate_Elem_non_Select(const ZYLBaseUnknown_var& iElement,
                                                                 const ZYLIContainer_var& iTarget) = 0;
  virtual ZYLListValZYLBaseUnknown_var Duplicate_Set(const ZYLBaseUnknown_var& iElement,
                                                     const ZYLIContainer_var& iTarget) = 0;
  virtual ZYLListValZYLBaseUnknown_var Duplicate_Graph_Space(const ZYLBaseUnknown_var& iElement,
                                                             const ZYLIContainer_var& iTarget) = 0;
  virtual ZYLListValZYLBaseUnknown_var Duplicate_Graph_Draw(const ZYLBaseUnknown_var& iElement,
                                                            const ZYLIContainer_var& iTarget) = 0;
};
ZYLDeclareHandler(ZYLIApplicativeLGXToNGXDuplicate);
template <class T>
class TIEZYLIApplicativeLGXToNGXDuplicate : public ZYLTie<ZYLIApplicativeLGXToNGXDuplicate, T> {
 public:
  using ZYLTie<ZYLIApplicativeLGXToNGXDuplicate, T>::ZYLTie;
#define ZYLForwardDuplicate(Method)                                                                \
  ZYLForward(Method, ZYLListValZYLBaseUnknown_var,                                                 \
             (const ZYLBaseUnknown_var& iElement, const ZYLIContainer_var& iTarget), (iElement, iTarget))
  ZYLForwardDuplicate(Duplicate_Elem_Select)
  ZYLForwardDuplicate(Duplicate_Elem_non_Select)
  ZYLForwardDuplicate(Duplicate_Set)
  ZYLForwardDuplicate(Duplicate_Graph_Space)
  ZYLForwardDuplicate(Duplicate_Graph_Draw)
#undef ZYLForwardDuplicate
};

#endif
