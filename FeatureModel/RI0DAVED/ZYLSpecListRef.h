// The undo record of one change of a list held as a spec root (ZYLSpecList):
// the addition, replacement or removal of one member, with the update stamps
// of the attribute and of its owner before and after the change.
//
// Layout: the list (counted), the attribute (counted), the old and new
// elements (each counted, may be null), the four stamps (-1: not restored)
// and the position: 0 = the new element was appended; > 0 = the element at
// that position was replaced or removed; < 0 = the new element was inserted
// at minus that position.
//
// Undo (Refuse) and redo run once each in turn, as the refused flag says;
// both restore the stamps and append the owner to the list of modified
// features. An attribute removed from its feature (IsNull) leaves the list
// alone. Misuse (undo with no members list, redo with neither a position
// nor a new element) writes a line on the "UndoRedo" channel and changes no
// member.
#ifndef ZYLSpecListRef_h
#define ZYLSpecListRef_h

#include "ZYLSpecModification.h"

#include <cstdint>

class ZYLSpecList;
class ZYLSpecRoot;

class ZYLSpecListRef final : public ZYLSpecModification {
 public:
  ZYLSpecListRef(ZYLSpecList* iList, ZYLSpecAttribute* iAttribute, ZYLSpecRoot* iOldElement,
                 ZYLSpecRoot* iNewElement, int32_t iOldAttributeStamp, int32_t iNewAttributeStamp,
                 int32_t iOldOwnerStamp, int32_t iNewOwnerStamp, int iPosition);
  ~ZYLSpecListRef() override;

  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  // Also written on the "UndoRedo" channel.
  ZYLUnicodeString Dump() const override;

 private:
  // Restores the stamps (those that are not -1) and notes the owner.
  void Restore(int32_t iAttributeStamp, int32_t iOwnerStamp, ZYLListPtrZYLSpecObject* ioModified);
  // iDropping loses the attribute's inverse link, iTaking records it.
  void Relink(ZYLSpecRoot* iDropping, ZYLSpecRoot* iTaking);
  bool Active() const;

  ZYLSpecList* _list;
  ZYLSpecAttribute* _attribute;
  ZYLSpecRoot* _old;
  ZYLSpecRoot* _new;
  int32_t _oldAttributeStamp;
  int32_t _newAttributeStamp;
  int32_t _oldOwnerStamp;
  int32_t _newOwnerStamp;
  int _position;
};

#endif
