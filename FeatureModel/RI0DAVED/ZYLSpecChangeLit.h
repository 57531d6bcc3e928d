// The undo record of a change of a literal (ZYLSpecLiteral): its real,
// integer or string value, its valuated flag and its rights. It keeps the
// literal's whole variable content before and after the change; its kind
// selects which value is written back (7 or 21 real, 17 or 28 integer, 18
// string, another kind none), the valuated flag and the rights always are.
//
// Made by the literal's setters before they change anything, owned by the
// transaction it is registered in. It counts no reference on the literal
// (the container keeps the literal as long as its transactions).
// Refuse or Redo called in the wrong state, or without literal, changes
// nothing: a line and the record's dump go to "UndoRedo" when it is on.
#ifndef ZYLSpecChangeLit_h
#define ZYLSpecChangeLit_h

#include "ZYLSpecLiteral.h"
#include "ZYLSpecModification.h"

class ZYLSpecChangeLit final : public ZYLSpecModification {
 public:
  ZYLSpecChangeLit(ZYLSpecLiteral* iLiteral, int iKind, const ZYLSpecLiteral::Datas& iOld,
                   const ZYLSpecLiteral::Datas& iNew);
  ~ZYLSpecChangeLit() override = default;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;
  int GetKind() const { return _kind; }

 private:
  // The wrong-state report of Refuse or Redo.
  void Problem(const char* iLine) const;
  ZYLSpecLiteral* _literal;  // not counted
  int _kind;
  ZYLSpecLiteral::Datas _old;
  ZYLSpecLiteral::Datas _new;
};

#endif
