// The link of a feature value (kind tk_external) to an object that may live
// in another document. The value keeps the name under which the pointing
// document's link table knows the object (the saved, "light" name) and the
// index of that entry, and, once resolved, the object itself and its
// symbolic link (both counted; the owner is registered among the link's
// inverse links while the object is held).
//
// While an object is held by a value whose owner is a feature extension
// (of a kind of "FeatExt"), the pointed feature's extended count is one
// higher (ZYLSpecObject::GetExtendedCount).
//
// Names and indexes come from the link manager of the pointing document (the
// document of the owner's container). A document without link manager gives
// none: an object set directly is held and answered, a name alone cannot be
// resolved (GetExternalObject answers an empty handler and traces the
// failed bind on "SpecLinks"), and SetExternalName keeps nothing.
//
// Link counting: every named or resolved value holds a link reference on its
// entry (ZYLSpecAddRefForLink); setting another object or name moves it,
// unsetting gives it back. While the undo records copy or restore values
// (SetUndoCopying) no new reference is taken, old ones are still released
// by sets and nothing by unsets. Nothing here throws.
#ifndef ZYLSpecExternal_h
#define ZYLSpecExternal_h

#include "ZYLSequence.h"
#include "ZYLSpecRoot.h"
#include "ZYLUnicodeString.h"

#include <memory>

class ZYLSpecObject;
class ZYLSpecAttribute;

class ZYLSpecExternal : public ZYLSpecRoot {
  ZYLDeclareClass;

 public:
  // The flavour with which GetExternalObject answers what it holds without
  // resolving anything.
  static constexpr int NoBindFlavour = 100;

  // An empty value of iOwner (index -1).
  explicit ZYLSpecExternal(ZYLSpecObject* iOwner);
  // A copy of iSource for a new owner: the same object, or the same name
  // (its saved name and index kept when both owners name from one document).
  ZYLSpecExternal(const ZYLSpecExternal& iSource, ZYLSpecAttribute* iAttribute, ZYLSpecObject* iOwner);
  // A value read back from storage: the saved name (when not empty) and the
  // index, no object, no owner; no link reference is taken.
  ZYLSpecExternal(const _SEQUENCE_octet& iSavedName, int32_t iIndex);
  // The same; the complete name is not kept.
  ZYLSpecExternal(const _SEQUENCE_octet& iExternalName, const _SEQUENCE_octet& iSavedName, int32_t iIndex);
  ~ZYLSpecExternal() override;
  ZYLSpecExternal(const ZYLSpecExternal&) = delete;
  ZYLSpecExternal& operator=(const ZYLSpecExternal&) = delete;

  // Set: an object or a saved name is held.
  uint8_t TestAttributeValue() const;
  // The object, resolved from the saved name when needed (see above);
  // NoBindFlavour answers what is held without resolving.
  const ZYLBaseUnknown_var& GetExternalObject(int iFlavour = 0);
  // Points at iObject (null: nothing changes).
  void SetExternalObject(ZYLBaseUnknown* iObject, uint8_t iFlag = 0);
  // Points at the object of a complete name (empty: nothing changes).
  void SetExternalName(const _SEQUENCE_octet& iCompleteName);
  // The complete name of the pointed object (empty without link manager).
  _SEQUENCE_octet GetExternalName() const;
  // Copies the saved name (when one is held) and answers the index.
  int32_t GetSaveNameAndIndex(_SEQUENCE_octet& oSavedName) const;
  // Drops object and name; the index becomes -1.
  void UnsetAttributeValue(int iUnused = 0);
  // Drops the resolved object, keeping name and index for the next bind.
  void ResetLink();
  void SetAttr(ZYLSpecAttribute* iAttribute);
  void SetOwner(ZYLSpecObject* iOwner);
  ZYLSpecObject* GetOwner() const { return _owner; }
  // Writes the value's description on "SpecError"; answers an empty text.
  ZYLUnicodeString DumpValue() const;
  int GetSizeInBytes() const;
  // UnsetAttributeValue, then marked removed.
  void PhysicalRemove(int iFlag = 0);
  void remove(int iFlag = 0, int iNotify = 1);
  // The process-wide flag of the undo records (see above).
  static void SetUndoCopying(int iOn);
  static int IsUndoCopying();

 private:
  // The saved name and index of the held object (or of iCompleteName):
  // 0 on success, 1 when the link table refused, 2 without link manager.
  int ComputeSaveNameAndIndex(const _SEQUENCE_octet* iCompleteName);
  // Holds iObject and its symbolic link, the owner registered there.
  void Hold(const ZYLBaseUnknown_var& iObject);
  // Forgets the object and its link, the owner's registration removed.
  void Drop();

  ZYLSpecAttribute* _attribute = nullptr;  // not counted
  ZYLSpecObject* _owner = nullptr;         // not counted
  std::unique_ptr<_SEQUENCE_octet> _savedName;
  int32_t _index = -1;
  ZYLBaseUnknown_var _object;
  ZYLBaseUnknown_var _symbolicLink;  // ZYLISymbolicLink of _object
};

#endif
