// The scripting base of the pattern features: ZYLMmPatternExt (late types
// "RectPattern" and "CircPattern", ZYLMOPattern): the item copied, the live
// rotation angle, and the switching off and on of instance positions in
// the pattern's site (made on first use). A position switched off is
// stored with state 0, the state the pattern's own commands store and the
// build leaves out; ActivatePosition drops every entry of the position.
// Positions are not checked against the pattern's size.
//
// The circular, rectangular and user pattern objects derive from it and
// hold their repartitions (ZYLMmRepartitionExts.h): a repartition keeps a
// plain pointer to the pattern object that made it, which the object
// clears when it dies (Orphan); an orphan answers E_FAIL.
// A missing part interface, item or angle gives E_FAIL, outputs untouched.
#ifndef ZYLMmPatternExt_h
#define ZYLMmPatternExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmRepartitionBase;

class ZYLMmPatternExt : public ZYLMmTransformationFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmPatternExt();
  ~ZYLMmPatternExt() override;
  HRESULT get_ItemToCopy(ZYLMOBase** oItem);
  HRESULT put_ItemToCopy(ZYLMOBase* iItem);
  HRESULT get_RotationAngle(ZYLMOAngle** oAngle);
  HRESULT ActivatePosition(int32_t iFirst, int32_t iSecond);
  HRESULT DesactivatePosition(int32_t iFirst, int32_t iSecond);

 protected:
  // The repartition in ioSlot (made with iMake on first demand, one
  // reference held by the slot) asked for I into the caller's output.
  template <class I, class Make>
  HRESULT HandOut(ZYLMmRepartitionBase*& ioSlot, I** oOutput, Make&& iMake);
  // Orphans and lets go of a slot's repartition (destructors).
  static void Drop(ZYLMmRepartitionBase*& ioSlot);
  // A feature's scripting object as ZYLMOBase into the caller's output:
  // the conversion's status, E_FAIL when it gives none.
  static HRESULT HandOutObject(const ZYLISpecObject_var& iFeature, ZYLMOBase** oObject);
};

#endif
