/*
 * Swaps a literal between two stored states as a transaction is undone and redone. Refuse writes
 * the old state and Redo the new one, and the refused flag makes them alternate: after one Refuse,
 * a second goes to Problem until Redo has run.
 */
#include "ZYLSpecChangeLit.h"

#include "ZYLTrace.h"

#include <string>

ZYLSpecChangeLit::ZYLSpecChangeLit(ZYLSpecLiteral* iLiteral, int iKind, const ZYLSpecLiteral::Datas& iOld,
                                   const ZYLSpecLiteral::Datas& iNew)
    : _literal(iLiteral), _kind(iKind), _old(iOld), _new(iNew) {}

void ZYLSpecChangeLit::Problem(const char* iLine) const {
  ZYLTrace& undo = UndoTracer();
  // Tested before Dump, so the text is built only when it will be written.
  if (!undo.IsActive()) return;
  undo.TraPut(1, iLine);
  undo.TraPut(1, Dump().ConvertToChar());
}

void ZYLSpecChangeLit::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused() || !_literal) {
    Problem("Problem in ZYLSpecChangeLit::Redo...\n");
    return;
  }
  _literal->PutBack(_kind, _new);
  Touch(ioModified, _literal);
  SetRefused(0);
}

void ZYLSpecChangeLit::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused() || !_literal) {
    Problem("Problem in ZYLSpecChangeLit::Refuse...\n");
    return;
  }
  _literal->PutBack(_kind, _old);
  Touch(ioModified, _literal);
  SetRefused(1);
}

ZYLUnicodeString ZYLSpecChangeLit::Dump() const {
  const std::string line = "=========================================\n";
  std::string text = line + "ZYLSpecModification : ZYLSpecChangeLit\n";
  // The name may be missing, because Problem also dumps records without a literal.
  text += "Literal concernee : " + (_literal ? _literal->GetName().Std() : std::string()) + ", type " +
          std::to_string(static_cast<unsigned>(_kind)) + "\n";
  text += line;
  return ZYLUnicodeString(text.c_str());
}
