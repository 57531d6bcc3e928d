// The build state of a solid feature (ZYLIPrtManageFeatBuild), held in
// memory only: see ZYLIPrtManageFeatBuild.h for what each field means.
// Lifetime: the feature's extension, made on the first query; empty again
// after every build (ShapeIsNotUpToDate).
// Ownership: a boolean journal stored and never handed out is deleted by
// ShapeIsNotUpToDate or by the destructor; a copy of a state shares the
// journal's pointer without owning it. No failure is raised.
#ifndef ZYLPrtManageFeatBuildExt_h
#define ZYLPrtManageFeatBuildExt_h

#include <cstdint>

#include "ZYLIPrtManageFeatBuild.h"

class ZYLPrtManageFeatBuildExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtManageFeatBuildExt();
  ~ZYLPrtManageFeatBuildExt() override;
  ZYLPrtManageFeatBuildExt(const ZYLPrtManageFeatBuildExt& iOther);
  ZYLPrtManageFeatBuildExt& operator=(const ZYLPrtManageFeatBuildExt& iOther);

  unsigned char BuildNecessity();
  void ReportIsNecessary();
  void ReportIsNotNecessary();
  virtual unsigned char ReportNecessity();
  void ShapeIsUpToDate();
  void ShapeIsNotUpToDate();
  unsigned char ShapeNecessity();
  void SetBody(ZYLBody_var iBody);
  ZYLBody_var GetBody();
  void SetCurrentJournal(ZYLKRNJournalList* iJournal);
  ZYLKRNJournalList* GetCurrentJournal();
  void SetOperand(ZYLListValZYLBaseUnknown_var& iOperands, ZYLListValZYLUnicodeString& iKeys);
  void GetOperand(ZYLListValZYLBaseUnknown_var& oOperands, ZYLListValZYLUnicodeString& oKeys);
  void SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies);
  ZYLListValZYLBaseUnknown_var GetMultiBody();
  void SetBodyToPattern(ZYLBody_var iBody);
  ZYLBody_var GetBodyToPattern();
  void SetLocalSketchTransfo(ZYLMathTransformation iTransfo);
  ZYLMathTransformation GetLocalSketchTransfo();
  void SetBothMode(int iMode);
  int IsBothMode();
  void SetBooleanBody(ZYLBody* iBody);
  ZYLBody* GetBooleanBody();
  void SetBooleanJournal(ZYLKRNJournalList* iJournal);
  ZYLKRNJournalList* GetBooleanJournal();

 private:
  // Deletes the boolean journal when the state still owns it, then forgets it.
  void DropBooleanJournal();

  // Report flag values.
  static constexpr int32_t ReportWanted = 0;
  static constexpr int32_t ReportNotWanted = 1;

  int32_t _reportFlag = ReportWanted;
  ZYLBody_var _body;
  ZYLKRNJournalList* _currentJournal = nullptr;
  ZYLListValZYLBaseUnknown_var _operands;
  ZYLListValZYLUnicodeString _operandKeys;
  ZYLListValZYLBaseUnknown_var _multiBodies;
  ZYLBody_var _bodyToPattern;
  ZYLMathTransformation _localSketchTransfo;
  int32_t _bothMode = 0;
  ZYLBody* _booleanBody = nullptr;
  ZYLKRNJournalList* _booleanJournal = nullptr;
  int32_t _journalHandedOut = 0;
};

#endif
