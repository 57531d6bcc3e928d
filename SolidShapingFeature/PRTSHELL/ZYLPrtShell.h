// The shell feature's implementation (late type "Shell"): it hollows the
// solid before it in its body, open at the faces of its "FaceList", with
// walls of the inner and outer thicknesses of its "IntOffset" and
// "ExtOffset" parameters (ZYLIShell, ZYLIShape). The build hands the
// solid, -inner, outer and the faces of every element of the list to the
// shell operator; an element without faces adds none. Each face the
// operator made of a face of the solid is then reported in the shell's
// report as created from that face under MfKeyOutsideThickness or
// MfKeyInsideThickness, by the wall its distance from that face puts it
// in (the former skin: the outer wall without outer thickness, else the
// inner one).
// Lifetime: a data extension of the feature, no data of its own.
// Failures: the build's errors become the feature's update error, raised
// (no input solid: the connexity error of the report).
#ifndef ZYLPrtShell_h
#define ZYLPrtShell_h

#include "ZYLIShellFeatures.h"
#include "ZYLPrtFormFeature.h"

class ZYLBody;
class ZYLGeoFactory;

class ZYLPrtShell : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  void ModifyIntOffset(double iValue);
  void ModifyExtOffset(double iValue);
  double GetIntOffset();
  double GetExtOffset();
  void AddFaceToRemove(const ZYLISpecObject_var& iFace);
  void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace);
  ZYLPrtFaceFeatures* GetShellSpec();
  ZYLBody* CreateShell(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal);

 protected:
  const char* ImplName() const override { return "ZYLPrtShell"; }

 private:
  void ReportWalls(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLBody* iResult, ZYLKRNJournalList* iJournal,
                   double iInner, double iOuter);
};

#endif
