// The notifications a model object dispatches through its model events
// (ZYLIModelEvents) so that its views follow it: an object created under a
// parent, modified (with the class identifier of what changed and a flag),
// deleted, or one of its graphic attributes changed.
//
// Lifetime: each notification holds a reference on the objects it names, so
// build it while they live. A model notification is dispatched synchronously
// (nothing queues it); its creator releases it, or it lives on the stack.
#ifndef ZYLModelNotifications_h
#define ZYLModelNotifications_h

#include "ZYLNotification.h"
#include "ZYLPathElement.h"

// Base of the model notifications: the object the change is about.
class ZYLModelNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLModelNotification(ZYLBaseUnknown* iObject = nullptr);
  ~ZYLModelNotification() override;
  // The object (not counted for the caller).
  ZYLBaseUnknown* GetObject() const { return _object.Get(); }

 private:
  ZYLBaseUnknown_var _object;
};

// iObject was created below iParent.
class ZYLCreate : public ZYLModelNotification {
  ZYLDeclareClass;

 public:
  ZYLCreate(ZYLBaseUnknown* iObject = nullptr, ZYLBaseUnknown* iParent = nullptr);
  ~ZYLCreate() override;
  ZYLBaseUnknown* GetParent() const { return _parent.Get(); }

 private:
  ZYLBaseUnknown_var _parent;
};

// iObject changed; iClassId tells what kind of change (usually the class
// identifier of ZYLModify itself), iFlag 1 asks the views to rebuild.
class ZYLModify : public ZYLModelNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLModify(ZYLBaseUnknown* iObject = nullptr);
  ZYLModify(ZYLBaseUnknown* iObject, const CLSID& iClassId, int iFlag);
  ~ZYLModify() override;
  const CLSID& GetClassIdentifier() const { return _classId; }
  int GetFlag() const { return _flag; }

 private:
  CLSID _classId{};
  int _flag = 0;
};

// iObject is being deleted (dispatched before it goes).
class ZYLDelete : public ZYLModelNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLDelete(ZYLBaseUnknown* iObject = nullptr);
  ~ZYLDelete() override;
};

// A graphic attribute of an object changed: the object (as pointer and as
// handler), the graphic-properties interface concerned, the attribute kind
// and the path of the sub-element concerned (empty: the whole object).
class ZYLModifyAttribut : public ZYLModify {
  ZYLDeclareClass;

 public:
  ZYLModifyAttribut(ZYLBaseUnknown* iObject, const ZYLBaseUnknown_var& iHandler, const IID& iInterface,
                    int iAttributeKind, const ZYLPathElement& iPath);
  ~ZYLModifyAttribut() override;
  ZYLBaseUnknown* GetHandler() const { return _handler.Get(); }
  const IID& GetInterface() const { return _interface; }
  int GetAttributeKind() const { return _kind; }
  const ZYLPathElement& GetPath() const { return _path; }

 private:
  ZYLBaseUnknown_var _handler;
  IID _interface{};
  int _kind = 0;
  ZYLPathElement _path;
};

// A manipulator put on (ZYLAddManipulatorOnPath) or taken off
// (ZYLRemoveManipulatorOnPath) the objects of a path, for the reps built
// through an interface: the path (held), the manipulator (identity only)
// and the interface.
class ZYLManipulatorOnPath : public ZYLModelNotification {
  ZYLDeclareClass;

 public:
  ZYLManipulatorOnPath(ZYLPathElement* iPath = nullptr, ZYLBaseUnknown* iManipulator = nullptr,
                       const IID& iInterface = IID{});
  ~ZYLManipulatorOnPath() override;
  ZYLPathElement* GetPath() const { return _path.Get(); }
  ZYLBaseUnknown* GetManipulator() const { return _manipulator; }
  const IID& GetInterface() const { return _interface; }

 private:
  ZYLHandler<ZYLPathElement> _path;
  ZYLBaseUnknown* _manipulator;
  IID _interface;
};

class ZYLAddManipulatorOnPath : public ZYLManipulatorOnPath {
  ZYLDeclareClass;

 public:
  using ZYLManipulatorOnPath::ZYLManipulatorOnPath;
};

class ZYLRemoveManipulatorOnPath : public ZYLManipulatorOnPath {
  ZYLDeclareClass;

 public:
  using ZYLManipulatorOnPath::ZYLManipulatorOnPath;
};

#endif
