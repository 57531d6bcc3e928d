/*
 * Holds in memory what one step of a feature's build leaves for another: body, journals, operands,
 * pattern bodies and sketch placement. Plain setters and getters store or return a field as it is.
 * The boolean journal is different: SetBooleanJournal makes the state its owner, GetBooleanJournal
 * passes ownership to the caller, and DropBooleanJournal deletes it only while the state still
 * owns it.
 */
#include "ZYLPrtManageFeatBuildExt.h"

#include "ZYLDictionary.h"
#include "ZYLKRNJournal.h"

ZYLDefineInterface(ZYLIPrtManageFeatBuild,
                   {0x7c1e5a40, 0x93d2, 0x4b6f, {0x8e, 0x21, 0x3a, 0x5c, 0x7d, 0x90, 0x13, 0x01}});

ZYLImplementClass(ZYLPrtManageFeatBuildExt, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "PartInterfaces");

ZYLPrtManageFeatBuildExt::ZYLPrtManageFeatBuildExt() = default;

ZYLPrtManageFeatBuildExt::~ZYLPrtManageFeatBuildExt() { DropBooleanJournal(); }

// The members already have their in-class defaults when the assignment runs, so its
// DropBooleanJournal finds a null pointer and deletes nothing.
ZYLPrtManageFeatBuildExt::ZYLPrtManageFeatBuildExt(const ZYLPrtManageFeatBuildExt& iOther) : ZYLBaseUnknown() {
  *this = iOther;
}

ZYLPrtManageFeatBuildExt& ZYLPrtManageFeatBuildExt::operator=(const ZYLPrtManageFeatBuildExt& iOther) {
  // Without this test a self-assignment would delete an owned journal and lose the pointer.
  if (this == &iOther) return *this;
  // Must come before the journal fields are overwritten: afterwards the pointer to a journal this
  // state still owns would be lost.
  DropBooleanJournal();
  _reportFlag = iOther._reportFlag;
  _body = iOther._body;
  _currentJournal = iOther._currentJournal;
  _operands = iOther._operands;
  _operandKeys = iOther._operandKeys;
  _multiBodies = iOther._multiBodies;
  _bodyToPattern = iOther._bodyToPattern;
  _localSketchTransfo = iOther._localSketchTransfo;
  _bothMode = iOther._bothMode;
  _booleanBody = iOther._booleanBody;
  // The copy sees the journal but never owns it.
  _booleanJournal = iOther._booleanJournal;
  _journalHandedOut = 1;
  return *this;
}

void ZYLPrtManageFeatBuildExt::DropBooleanJournal() {
  if (_booleanJournal && !_journalHandedOut) delete _booleanJournal;
  _booleanJournal = nullptr;
}

// Goes through the virtual ReportNecessity, so an override there changes both answers.
unsigned char ZYLPrtManageFeatBuildExt::BuildNecessity() { return ReportNecessity(); }
void ZYLPrtManageFeatBuildExt::ReportIsNecessary() { _reportFlag = ReportWanted; }
void ZYLPrtManageFeatBuildExt::ReportIsNotNecessary() { _reportFlag = ReportNotWanted; }
unsigned char ZYLPrtManageFeatBuildExt::ReportNecessity() { return _reportFlag == ReportWanted; }
void ZYLPrtManageFeatBuildExt::ShapeIsUpToDate() {}

// Drops what belongs to the last shape; the report flag, the multi-bodies, the body to pattern and
// the sketch placement stay for the next build.
void ZYLPrtManageFeatBuildExt::ShapeIsNotUpToDate() {
  _body = nullptr;
  _currentJournal = nullptr;
  _operands.RemoveAll();
  _operandKeys.RemoveAll();
  _bothMode = 0;
  _booleanBody = nullptr;
  DropBooleanJournal();
}

unsigned char ZYLPrtManageFeatBuildExt::ShapeNecessity() { return 1; }
void ZYLPrtManageFeatBuildExt::SetBody(ZYLBody_var iBody) { _body = iBody; }
ZYLBody_var ZYLPrtManageFeatBuildExt::GetBody() { return _body; }
void ZYLPrtManageFeatBuildExt::SetCurrentJournal(ZYLKRNJournalList* iJournal) { _currentJournal = iJournal; }
ZYLKRNJournalList* ZYLPrtManageFeatBuildExt::GetCurrentJournal() { return _currentJournal; }

void ZYLPrtManageFeatBuildExt::SetOperand(ZYLListValZYLBaseUnknown_var& iOperands, ZYLListValZYLUnicodeString& iKeys) {
  _operands = iOperands;
  _operandKeys = iKeys;
}

// Both lists are replaced, not appended to: after ShapeIsNotUpToDate the caller gets them back
// empty.
void ZYLPrtManageFeatBuildExt::GetOperand(ZYLListValZYLBaseUnknown_var& oOperands, ZYLListValZYLUnicodeString& oKeys) {
  oOperands = _operands;
  oKeys = _operandKeys;
}

void ZYLPrtManageFeatBuildExt::SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies) { _multiBodies = iBodies; }
ZYLListValZYLBaseUnknown_var ZYLPrtManageFeatBuildExt::GetMultiBody() { return _multiBodies; }
void ZYLPrtManageFeatBuildExt::SetBodyToPattern(ZYLBody_var iBody) { _bodyToPattern = iBody; }
ZYLBody_var ZYLPrtManageFeatBuildExt::GetBodyToPattern() { return _bodyToPattern; }
void ZYLPrtManageFeatBuildExt::SetLocalSketchTransfo(ZYLMathTransformation iTransfo) { _localSketchTransfo = iTransfo; }
ZYLMathTransformation ZYLPrtManageFeatBuildExt::GetLocalSketchTransfo() { return _localSketchTransfo; }
void ZYLPrtManageFeatBuildExt::SetBothMode(int iMode) { _bothMode = iMode; }
int ZYLPrtManageFeatBuildExt::IsBothMode() { return _bothMode; }
void ZYLPrtManageFeatBuildExt::SetBooleanBody(ZYLBody* iBody) { _booleanBody = iBody; }
ZYLBody* ZYLPrtManageFeatBuildExt::GetBooleanBody() { return _booleanBody; }

void ZYLPrtManageFeatBuildExt::SetBooleanJournal(ZYLKRNJournalList* iJournal) {
  _booleanJournal = iJournal;
  _journalHandedOut = 0;
}

// Even a call that just looks at the pointer moves ownership to the caller; a null answer leaves
// the flag alone.
ZYLKRNJournalList* ZYLPrtManageFeatBuildExt::GetBooleanJournal() {
  if (_booleanJournal) _journalHandedOut = 1;
  return _booleanJournal;
}
ZYLBindInterface(ZYLIPrtManageFeatBuild, ZYLPrtManageFeatBuildExt);
