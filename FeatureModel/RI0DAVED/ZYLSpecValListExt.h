// The base of every list value (kind 25): a value root with a current
// position (the cursor) and the list operations.
//
// Layout: the value-root header, the current position (0 at construction,
// not copied) and the keep-holes flag (0 at construction, copied): when it
// is set, removing a member of an object list leaves an empty entry instead
// of closing the gap (the feature sets it while it unsets a list member by
// member; the stream keeps it).
//
// Cursor: positions run from 1 to GetListSize; 0 is before the first
// element and size + 1 after the last. Walking forward is Beginning then
// Next while it answers true; backward is End then Previous while it answers
// true. The base's insertions answer 0 (lists of scalars take no features).
//
// Dump format of every list: "Empty" without elements, else "N=<count> <"
// followed by the elements separated by "," and ">".
#ifndef ZYLSpecValListExt_h
#define ZYLSpecValListExt_h

#include "ZYLSpecValRoot.h"

class ZYLSpecValListExt : public ZYLSpecValRoot {
 public:
  int GetType() const override { return tk_list; }
  int GetListSize() const override = 0;

  // Empties the list.
  virtual void RemoveAll() = 0;
  virtual int GetCurrentPosition() const { return _current; }
  // Stores the position unchecked.
  virtual void SetCurrentPositionIndex(int iPosition) { _current = iPosition; }
  virtual void Beginning() { _current = 0; }
  virtual void End() { _current = GetListSize() + 1; }
  // Unless after the last element, one step forward; true while on an element.
  virtual int Next();
  // Unless before the first element, one step back; true while not before it.
  virtual int Previous();
  // The cursor on the first position of the feature (0 when absent).
  virtual void SetCurrentPosition(ZYLSpecObject*) {}
  virtual int InsertBeforeCurrent(ZYLSpecObject*) { return 0; }
  virtual int InsertAfterCurrent(ZYLSpecObject*) { return 0; }
  void RemoveCurrent() { RemovePosition(_current); }

  int GetKeepHoles() const { return _keepHoles; }
  void SetKeepHoles(int iOn) { _keepHoles = iOn ? 1 : 0; }

 protected:
  ZYLSpecValListExt() = default;
  // The cursor is not copied; the keep-holes flag is.
  ZYLSpecValListExt(const ZYLSpecValListExt& iOther) : ZYLSpecValRoot(iOther), _keepHoles(iOther._keepHoles) {}
  // A list with the given header and keep-holes flag (counter untouched).
  ZYLSpecValListExt(const Header& iHeader, int iKeepHoles)
      : ZYLSpecValRoot(iHeader), _keepHoles(iKeepHoles ? 1 : 0) {}
  // The shared dump format, each element's text given by iText(i), i = 1..count.
  template <class Text>
  static ZYLUnicodeString DumpList(int iCount, Text iText) {
    if (iCount <= 0) return ZYLUnicodeString("Empty");
    ZYLUnicodeString count;
    count.BuildFromNum(iCount);
    ZYLUnicodeString s = ZYLUnicodeString("N=") + count + ZYLUnicodeString(" <");
    for (int i = 1; i <= iCount; ++i) {
      if (i > 1) s += ZYLUnicodeString(",");
      s += iText(i);
    }
    return s + ZYLUnicodeString(">");
  }
  // The position a read at iPosition designates: iPosition, or for 0 the
  // current position; 0 when that lies outside 1..size.
  int ReadPosition(int iPosition) const {
    const int pos = iPosition == 0 ? _current : iPosition;
    return pos >= 1 && pos <= GetListSize() ? pos : 0;
  }

  int _current = 0;

 private:
  uint8_t _keepHoles = 0;
};

#endif
