// Notifications of the object modeler: what happened to documents, features,
// attributes and objects. Most classes are identified by name (IsA answers
// the class name, IsAKindOf walks the C++ bases by name); a few have a
// metaclass of their own.
#ifndef ZYLNotifications_h
#define ZYLNotifications_h

#include "ZYLNotification.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <cstring>

class ZYLDocument;
// Only pointers to these two classes are used here, so declaring them is enough; code that calls
// into them needs their full definitions.
class ZYLIDocDescriptor;

// Identity of a name-identified notification class, inside its body.
#define ZYLNamedNotification(Cls, Base)                                   \
 public:                                                                  \
  static const char* ClassName() { return #Cls; }                         \
  const char* IsA() const override { return #Cls; }                       \
  int IsAKindOf(const char* iName) const override {                       \
    if (!iName) return 0;                                                 \
    if (std::strcmp(iName, #Cls) == 0) return 1;                          \
    return Base::IsAKindOf(iName);                                        \
  }                                                                       \
                                                                          \
 private:                                                                 \
  static_assert(true, "")

// ---------------------------------------------------------------------------
// Document notifications.
// ---------------------------------------------------------------------------

class ZYLDocumentNotification : public ZYLNotification {
  // The macro ends in a private section, so the class must open its own public section after it.
  ZYLNamedNotification(ZYLDocumentNotification, ZYLNotification);

 public:
  ZYLDocumentNotification() : ZYLNotification(0) {}
  ~ZYLDocumentNotification() override { _document = nullptr; }
  // Keeps the bare pointer: no reference is taken and nothing is released in the destructor, so
  // the document must outlive every use of GiveDocument.
  void FeedDocument(ZYLDocument* iDocument) { _document = iDocument; }
  ZYLDocument* GiveDocument() const { return _document; }

 private:
  ZYLDocument* _document = nullptr;
};

// The generated class adds only its name to the base. Asked for "ZYLDocumentNotification",
// IsAKindOf of such a class fails its own comparison, then matches in the base and answers 1.
#define ZYLDocumentNotificationKind(Cls)                  \
  class Cls : public ZYLDocumentNotification {            \
    ZYLNamedNotification(Cls, ZYLDocumentNotification);   \
  }

ZYLDocumentNotificationKind(ZYLCreateDocumentNotification);
ZYLDocumentNotificationKind(ZYLInitializeDocumentNotification);
ZYLDocumentNotificationKind(ZYLRemoveDocumentNotification);
ZYLDocumentNotificationKind(ZYLLinkAdditionNotification);
ZYLDocumentNotificationKind(ZYLLinkDeletionNotification);
ZYLDocumentNotificationKind(ZYLEditorModificationNotification);

// The two names are fed separately and start as default strings, so a receiver can rely on them
// only once the sender has called both Feed methods.
class ZYLNameModificationNotification : public ZYLDocumentNotification {
  ZYLNamedNotification(ZYLNameModificationNotification, ZYLDocumentNotification);

 public:
  void FeedOldName(const ZYLUnicodeString& iName) { _oldName = iName; }
  void FeedNewName(const ZYLUnicodeString& iName) { _newName = iName; }
  ZYLUnicodeString GiveOldName() const { return _oldName; }
  ZYLUnicodeString GiveNewName() const { return _newName; }

 private:
  ZYLUnicodeString _oldName;
  ZYLUnicodeString _newName;
};

// ---------------------------------------------------------------------------
// Feature and object notifications.
// ---------------------------------------------------------------------------

class ZYLSpecNotification : public ZYLNotification {
  // Derived classes that name this one as their macro base answer 1 to
  // IsAKindOf("ZYLSpecNotification"), which tells a receiver that GivePath is there.
  ZYLNamedNotification(ZYLSpecNotification, ZYLNotification);

 public:
  ZYLSpecNotification() : ZYLNotification(0), _Path(new ZYLListValZYLBaseUnknown_var) {}
  // A copy owns a copy of the path.
  ZYLSpecNotification(const ZYLSpecNotification& iOther)
      : ZYLNotification(iOther), _Path(new ZYLListValZYLBaseUnknown_var(*iOther._Path)) {}
  // Replaces the contents of the list already owned instead of the pointer, so the two
  // notifications never share a list and a pointer from an earlier GivePath stays valid.
  ZYLSpecNotification& operator=(const ZYLSpecNotification& iOther) {
    if (this != &iOther) *_Path = *iOther._Path;
    return *this;
  }
  ~ZYLSpecNotification() override { delete _Path; }
  // Appends at the end without looking for duplicates, so feeding an object twice lists it twice.
  void FeedPath(const ZYLBaseUnknown_var& iObject) { _Path->Append(iObject); }
  // The notification's own list, not a copy: the caller must not delete it, changes made through
  // it are seen by later readers, and it dies with the notification.
  ZYLListValZYLBaseUnknown_var* GivePath() const { return _Path; }

 private:
  // Owned and never null: both constructors allocate it, and the declared copy operations keep the
  // language from adding a move that would empty it. FeedPath and the copies therefore dereference
  // it unchecked.
  ZYLListValZYLBaseUnknown_var* _Path;
};

// Base of the notifications about one object.
class ZYLObjectSpecNotification : public ZYLSpecNotification {
 public:
  // Records the object but leaves the path empty; a derived class or the sender has to feed it.
  explicit ZYLObjectSpecNotification(const ZYLBaseUnknown_var& iObject) : _object(iObject) {}
  ZYLBaseUnknown_var GetObjectW() const { return _object; }

 private:
  ZYLBaseUnknown_var _object;
};

class ZYLCreationNotification : public ZYLObjectSpecNotification {
  // Names ZYLSpecNotification as base because ZYLObjectSpecNotification, the direct C++ base, has
  // no name of its own to match.
  ZYLNamedNotification(ZYLCreationNotification, ZYLSpecNotification);

 public:
  using ZYLObjectSpecNotification::ZYLObjectSpecNotification;
};

// The path starts empty here too, so a receiver finds the object through GetObjectW unless the
// sender has called FeedPath.
class ZYLDeleteNotification : public ZYLObjectSpecNotification {
  ZYLNamedNotification(ZYLDeleteNotification, ZYLSpecNotification);

 public:
  using ZYLObjectSpecNotification::ZYLObjectSpecNotification;
};

class ZYLModifNotification : public ZYLObjectSpecNotification {
  ZYLNamedNotification(ZYLModifNotification, ZYLSpecNotification);

 public:
  explicit ZYLModifNotification(const ZYLBaseUnknown_var& iObject) : ZYLObjectSpecNotification(iObject) {
    // The object becomes the first path entry, also in the classes derived from this one. A sender
    // that feeds it again gets it twice.
    FeedPath(iObject);
  }
};

class ZYLCompoNotification : public ZYLModifNotification {
  ZYLNamedNotification(ZYLCompoNotification, ZYLModifNotification);

 public:
  explicit ZYLCompoNotification(const ZYLBaseUnknown_var& iObject) : ZYLModifNotification(iObject), _feature(iObject) {}

 private:
  ZYLBaseUnknown_var _feature;
};

class ZYLAttrNotification : public ZYLModifNotification {
  ZYLNamedNotification(ZYLAttrNotification, ZYLModifNotification);

 public:
  // The base constructor has already stored the attribute and put it in the path, so GetAttribute,
  // GetObjectW and the first path entry start as the same object.
  explicit ZYLAttrNotification(const ZYLBaseUnknown_var& iAttribute)
      : ZYLModifNotification(iAttribute), _attribute(iAttribute) {}
  ZYLBaseUnknown_var GetAttribute() const { return _attribute; }

 private:
  ZYLBaseUnknown_var _attribute;
};

// Inheriting the constructors keeps the one-object form and its path feeding. Base must be the
// direct C++ base, since it serves both for that and for the next step of IsAKindOf.
#define ZYLObjectNotificationKind(Cls, Base)   \
  class Cls : public Base {                    \
    ZYLNamedNotification(Cls, Base);           \
                                               \
   public:                                     \
    using Base::Base;                          \
  }

ZYLObjectNotificationKind(ZYLCompoValNotification, ZYLCompoNotification);
ZYLObjectNotificationKind(ZYLCompoStructNotification, ZYLCompoNotification);
// Asked for "ZYLModifNotification", this class compares its own name, ZYLCompoStructNotification,
// ZYLCompoNotification and then ZYLModifNotification, where it answers 1.
ZYLObjectNotificationKind(ZYLCompoStructAddNotification, ZYLCompoStructNotification);
ZYLObjectNotificationKind(ZYLCompoStructRemoveNotification, ZYLCompoStructNotification);
ZYLObjectNotificationKind(ZYLAttrValNotification, ZYLAttrNotification);
ZYLObjectNotificationKind(ZYLAttrStructNotification, ZYLAttrNotification);
ZYLObjectNotificationKind(ZYLAttrStructAddNotification, ZYLAttrStructNotification);
ZYLObjectNotificationKind(ZYLAttrStructRemoveNotification, ZYLAttrStructNotification);

// Derives straight from ZYLNotification and has no path, unlike ZYLCreationNotification, so a
// receiver must not treat the two alike.
class ZYLCreateNotification : public ZYLNotification {
  ZYLNamedNotification(ZYLCreateNotification, ZYLNotification);

 public:
  explicit ZYLCreateNotification(ZYLBaseUnknown_var iObject) : ZYLNotification(0), _object(iObject) {}
  ZYLBaseUnknown_var GetCreatedObject() const { return _object; }

 private:
  ZYLBaseUnknown_var _object;
};

enum ZYLCCPStatus : int32_t { ZYLCCPCut = 0, ZYLCCPCopy = 1, ZYLCCPPaste = 2 };

// Has a path like that of ZYLSpecNotification but does not derive from it: code that handles paths
// through that class does not cover this one.
class ZYLCCPNotification : public ZYLNotification {
  ZYLNamedNotification(ZYLCCPNotification, ZYLNotification);

 public:
  explicit ZYLCCPNotification(ZYLCCPStatus iStatus)
      : ZYLNotification(0), _status(iStatus), _Path(new ZYLListValZYLBaseUnknown_var) {}
  // Allocates a second list because each destructor deletes its own; copying the pointer would
  // delete one list twice.
  ZYLCCPNotification(const ZYLCCPNotification& iOther)
      : ZYLNotification(iOther), _status(iOther._status), _Path(new ZYLListValZYLBaseUnknown_var(*iOther._Path)) {}
  ZYLCCPNotification& operator=(const ZYLCCPNotification& iOther) {
    if (this != &iOther) {
      _status = iOther._status;
      *_Path = *iOther._Path;
    }
    return *this;
  }
  ~ZYLCCPNotification() override { delete _Path; }
  ZYLCCPStatus GiveStatus() const { return _status; }
  void FeedPath(const ZYLBaseUnknown_var& iObject) { _Path->Append(iObject); }
  ZYLListValZYLBaseUnknown_var* GivePath() const { return _Path; }

 private:
  ZYLCCPStatus _status;
  ZYLListValZYLBaseUnknown_var* _Path;
};

class ZYLBoxInteractionNotification : public ZYLNotification {
  ZYLNamedNotification(ZYLBoxInteractionNotification, ZYLNotification);

 public:
  ZYLBoxInteractionNotification() : ZYLNotification(0) {}
  void AppendDocDescriptor(const ZYLIDocDescriptor* const& iDescriptor) {
    // The list holds non-const pointers, hence the cast; GetDocDescriptor gives the constness
    // back. The descriptor itself is neither copied nor owned.
    _descriptors.Append(const_cast<ZYLIDocDescriptor*>(iDescriptor));
    ++_count;
  }
  int32_t GetDocDescriptorCount() const { return _count; }
  // 1-based; null out of range.
  const ZYLIDocDescriptor* GetDocDescriptor(int32_t iPosition) const {
    // The range test must come before the list access. With two descriptors, positions 1 and 2
    // reach the list, while 0 and 3 give null.
    return iPosition < 1 || iPosition > _count ? nullptr : _descriptors[iPosition];
  }
  void Empty() {
    _descriptors.RemoveAll();
    _count = 0;
  }

 private:
  ZYLListPtr<ZYLIDocDescriptor> _descriptors;
  // Must equal the size of _descriptors, as it is the bound GetDocDescriptor checks: whatever
  // changes the list has to change it too, as AppendDocDescriptor and Empty do.
  int32_t _count = 0;
};

// ---------------------------------------------------------------------------
// Notifications with a metaclass of their own.
// ---------------------------------------------------------------------------

class ZYLSaveLoadNotification : public ZYLNotification {
  // A class declared this way needs its matching ZYLImplementClassNoCreate line in
  // ZYLNotifications.cpp.
  ZYLDeclareClass;

 public:
  ZYLSaveLoadNotification() : ZYLNotification(0) {}
  void Feed(ZYLDocument* iDocument) { _document = iDocument; }
  ZYLDocument* GetDoc() const { return _document; }
  void SetSaveNotification(uint8_t iSave) { _save = iSave; }
  // Answers the stored byte unchanged, so test it against zero and not against 1: a value of 2
  // comes back as 2.
  uint8_t IsASaveNotification() const { return _save; }

 private:
  ZYLDocument* _document = nullptr;
  uint8_t _save = 0;
};

class ZYLEditNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  // The text is not copied, so the caller's buffer must stay alive and unchanged while receivers
  // may read it. With no arguments the text is null, which readers of GetText must allow for.
  ZYLEditNotification(char* iText = nullptr, ZYLBaseUnknown_var iData = NULL_var)
      : ZYLNotification(0), _text(iText), _data(iData) {}
  // Only forgets the pointer; freeing the buffer remains the business of whoever supplied it.
  ~ZYLEditNotification() override { _text = nullptr; }
  char* GetText() const { return _text; }
  ZYLBaseUnknown_var GetData() const { return _data; }

 private:
  char* _text;
  ZYLBaseUnknown_var _data;
};

class ZYLNavigSONotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLNavigSONotification(void* iSet = nullptr) : ZYLNotification(0), _set(iSet) {}
  ~ZYLNavigSONotification() override { _set = nullptr; }
  void* GetXSO() const { return _set; }
  void PutXSO(void* iSet) { _set = iSet; }

 private:
  // Untyped and not owned: sender and receiver must agree on the real type, and the set must
  // outlive the notification's use.
  void* _set;
};

#endif
