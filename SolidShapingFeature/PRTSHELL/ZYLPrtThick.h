// The thickness feature's implementation (late type "Thickness"): it moves
// the faces of its "FaceList" of the solid before it in its body by the
// signed value of its "Thickness" parameter (ZYLIThick, ZYLIShape). The
// build hands the solid and, for every element of the list, its faces
// with that value to the thickness operator.
// With the environment variable "MULTI_RSUR" defined when the library is
// loaded (ZYLPrtMultiRsur 1), a face added to the list that is a reference
// surface is handed a tangency propagation of the part's registry, to be
// resolved with automatic rescue of its initial cells.
// Lifetime: a data extension of the feature, no data of its own.
// Failures: as the shell's (ZYLPrtShell.h).
#ifndef ZYLPrtThick_h
#define ZYLPrtThick_h

#include "ZYLIShellFeatures.h"
#include "ZYLPrtFormFeature.h"

class ZYLBody;
class ZYLGeoFactory;

// 1 when "MULTI_RSUR" was defined at load, else 0.
extern int ZYLPrtMultiRsur;

class ZYLPrtThick : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  void ModifyOffset(double iValue);
  double GetOffset();
  void AddFaceToThicken(const ZYLISpecObject_var& iFace);
  void WithdrawFaceToThicken(const ZYLISpecObject_var& iFace);
  ZYLPrtFaceFeatures* GetThickSpec();
  ZYLBody* CreateThickness(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal);

 protected:
  const char* ImplName() const override { return "ZYLPrtThick"; }
};

#endif
