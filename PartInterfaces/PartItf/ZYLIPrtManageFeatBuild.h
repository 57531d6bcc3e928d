// The transient build state of a solid feature, between its shape step
// (which makes the feature's own body) and its boolean step (which combines
// it with the solid the feature modifies), and between a feature and the
// commands that preview it: whether the report and boolean step is wanted,
// the body just built, the shape step's journal, the operands, the bodies
// of a pattern, the sketch's placement and, when the shape step computed
// the boolean itself (both mode), its body and journal. Nothing of it is
// stored with the document.
// Ownership: the current journal and the boolean body are never owned; the
// boolean journal is owned by the state from SetBooleanJournal until
// GetBooleanJournal hands it out, and deleted by ShapeIsNotUpToDate (or the
// state's end) while the state still owns it.
#ifndef ZYLIPrtManageFeatBuild_h
#define ZYLIPrtManageFeatBuild_h

#include "ZYLBaseUnknown.h"
#include "ZYLBody.h"
#include "ZYLDictionary.h"
#include "ZYLMathTransformation.h"
#include "ZYLUnicodeString.h"

class ZYLKRNJournalList;

using ZYLBody_var = ZYLHandler<ZYLBody>;

class ZYLIPrtManageFeatBuild : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtManageFeatBuild);

 public:
  // True when the report and boolean step is wanted (ReportNecessity).
  virtual unsigned char BuildNecessity() = 0;
  virtual void ReportIsNecessary() = 0;
  virtual void ReportIsNotNecessary() = 0;
  virtual unsigned char ReportNecessity() = 0;
  // Changes no answer: the shape is always rebuilt (ShapeNecessity).
  virtual void ShapeIsUpToDate() = 0;
  // Forgets the transient state: body, current journal, operands, both
  // mode, boolean body and the boolean journal (deleted when still owned).
  // Keeps the report flag, the bodies of a pattern and the placement.
  virtual void ShapeIsNotUpToDate() = 0;
  virtual unsigned char ShapeNecessity() = 0;
  virtual void SetBody(ZYLBody_var iBody) = 0;
  virtual ZYLBody_var GetBody() = 0;
  virtual void SetCurrentJournal(ZYLKRNJournalList* iJournal) = 0;
  virtual ZYLKRNJournalList* GetCurrentJournal() = 0;
  virtual void SetOperand(ZYLListValZYLBaseUnknown_var& iOperands, ZYLListValZYLUnicodeString& iKeys) = 0;
  virtual void GetOperand(ZYLListValZYLBaseUnknown_var& oOperands, ZYLListValZYLUnicodeString& oKeys) = 0;
  virtual void SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies) = 0;
  virtual ZYLListValZYLBaseUnknown_var GetMultiBody() = 0;
  virtual void SetBodyToPattern(ZYLBody_var iBody) = 0;
  virtual ZYLBody_var GetBodyToPattern() = 0;
  virtual void SetLocalSketchTransfo(ZYLMathTransformation iTransfo) = 0;
  virtual ZYLMathTransformation GetLocalSketchTransfo() = 0;
  virtual void SetBothMode(int iMode) = 0;
  virtual int IsBothMode() = 0;
  virtual void SetBooleanBody(ZYLBody* iBody) = 0;
  virtual ZYLBody* GetBooleanBody() = 0;
  // The state owns the journal from now on (one held before is not
  // deleted: its owner is whoever fetched it, or nobody wanted it freed).
  virtual void SetBooleanJournal(ZYLKRNJournalList* iJournal) = 0;
  // Hands the journal's ownership to the caller.
  virtual ZYLKRNJournalList* GetBooleanJournal() = 0;
};
ZYLDeclareHandler(ZYLIPrtManageFeatBuild);

template <class T>
class TIEZYLIPrtManageFeatBuild : public ZYLTie<ZYLIPrtManageFeatBuild, T> {
 public:
  using ZYLTie<ZYLIPrtManageFeatBuild, T>::ZYLTie;
  unsigned char BuildNecessity() override { return this->Target()->BuildNecessity(); }
  void ReportIsNecessary() override { this->Target()->ReportIsNecessary(); }
  void ReportIsNotNecessary() override { this->Target()->ReportIsNotNecessary(); }
  unsigned char ReportNecessity() override { return this->Target()->ReportNecessity(); }
  void ShapeIsUpToDate() override { this->Target()->ShapeIsUpToDate(); }
  void ShapeIsNotUpToDate() override { this->Target()->ShapeIsNotUpToDate(); }
  unsigned char ShapeNecessity() override { return this->Target()->ShapeNecessity(); }
  void SetBody(ZYLBody_var iBody) override { this->Target()->SetBody(iBody); }
  ZYLBody_var GetBody() override { return this->Target()->GetBody(); }
  void SetCurrentJournal(ZYLKRNJournalList* iJournal) override { this->Target()->SetCurrentJournal(iJournal); }
  ZYLKRNJournalList* GetCurrentJournal() override { return this->Target()->GetCurrentJournal(); }
  void SetOperand(ZYLListValZYLBaseUnknown_var& iOperands, ZYLListValZYLUnicodeString& iKeys) override {
    this->Target()->SetOperand(iOperands, iKeys);
  }
  void GetOperand(ZYLListValZYLBaseUnknown_var& oOperands, ZYLListValZYLUnicodeString& oKeys) override {
    this->Target()->GetOperand(oOperands, oKeys);
  }
  void SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies) override { this->Target()->SetMultiBody(iBodies); }
  ZYLListValZYLBaseUnknown_var GetMultiBody() override { return this->Target()->GetMultiBody(); }
  void SetBodyToPattern(ZYLBody_var iBody) override { this->Target()->SetBodyToPattern(iBody); }
  ZYLBody_var GetBodyToPattern() override { return this->Target()->GetBodyToPattern(); }
  void SetLocalSketchTransfo(ZYLMathTransformation iTransfo) override { this->Target()->SetLocalSketchTransfo(iTransfo); }
  ZYLMathTransformation GetLocalSketchTransfo() override { return this->Target()->GetLocalSketchTransfo(); }
  void SetBothMode(int iMode) override { this->Target()->SetBothMode(iMode); }
  int IsBothMode() override { return this->Target()->IsBothMode(); }
  void SetBooleanBody(ZYLBody* iBody) override { this->Target()->SetBooleanBody(iBody); }
  ZYLBody* GetBooleanBody() override { return this->Target()->GetBooleanBody(); }
  void SetBooleanJournal(ZYLKRNJournalList* iJournal) override { this->Target()->SetBooleanJournal(iJournal); }
  ZYLKRNJournalList* GetBooleanJournal() override { return this->Target()->GetBooleanJournal(); }
};

#endif
