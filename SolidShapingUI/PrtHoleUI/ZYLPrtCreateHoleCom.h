// The hole creation command and the hole's edition.
//
// ZYLPrtCreateHoleCom: the user picks the support of the hole (a planar
// face, a plane or a reference surface), possibly after a point, a line or
// one or two edges that position it; the support pick creates the hole
// through the part factory by the first case that applies (from the point;
// from the line where it meets the support, the line then its direction;
// with the edges as constraints; at the support alone), journals the call
// while a macro is recorded, sets the top limit on the support when the hole
// is the first solid feature of its body (or the body removes), and runs the
// hole modify command on it. A pick that cannot be made a feature
// ("PrtInt3"), a line that misses the support or a support or line without
// its geometry ("PrtInp1"), or any error after the factory made the hole:
// the error is shown, the picks are emptied, a hole the attempt made is
// removed again, and a new support is awaited. Cancel or an interruption
// undoes what the command made.
//
// ZYLPrtEditHole (the "Hole" type's ZYLIEdit) runs ZYLPrtEditHoleCom: the
// hole modify command in edit mode on the hole.
//
// Lifetime: the commands own their agents and their modify command
// (destroyed later by the platform).
#ifndef ZYLPrtCreateHoleCom_h
#define ZYLPrtCreateHoleCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIEdit.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyHoleCom.h"

class ZYLPrtCreateHoleCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateHoleCom();
  ~ZYLPrtCreateHoleCom() override;
  ZYLPrtCreateHoleCom(const ZYLPrtCreateHoleCom&) = delete;
  ZYLPrtCreateHoleCom& operator=(const ZYLPrtCreateHoleCom&) = delete;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean CreateHole(void*);
  ZYLBoolean EndCondition(void* iType);
  ZYLBoolean HasFailed(void*);
  // The picked point in the part's own axis system (single precision when
  // the part is edited in place), and where a line meets a planar support;
  // the latter raises "PrtInp1" when the support or the line has no
  // geometry of its kind or the line misses the support.
  static void HolePositionEnContexte(const ZYLMathPoint& iPoint, ZYLMathPoint& oPoint);
  static void IntersectLineWithSupport(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iLine,
                                       ZYLMathPoint& oPoint);

  ZYLPrtModifyHoleCom* GetModifyCommand() const { return _modify; }
  ZYLINewHole* GetHole() const { return _hole.Get(); }

 private:
  ZYLINewHole_var _hole;
  ZYLFeatureImportAgent* _support;
  ZYLFeatureImportAgent* _point;
  ZYLFeatureImportAgent* _line;
  ZYLFeatureImportAgent* _edge1;
  ZYLFeatureImportAgent* _edge2;
  ZYLDialogAgent* _error;
  ZYLPrtModifyHoleCom* _modify;
  unsigned char _failed = 0;
};

class ZYLPrtEditHoleCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditHoleCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditHoleCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyHoleCom* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtModifyHoleCom* _modify;
};

class ZYLPrtEditHole : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtEditHole();
  ~ZYLPrtEditHole() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

#endif
