// A data object for trees in tests, benchmarks and samples: a name (its one
// text) and child objects (its children), shown through ZYLINavigateObject,
// and the data events of ZYLIDataEvents, which it publishes when told to
// (Modify, Delete, Create). Test code only.
#ifndef ZYLTreeTestObject_h
#define ZYLTreeTestObject_h

#include "ZYLImplementationAdapter.h"
#include "ZYLNotifications.h"

#include <string>
#include <vector>

#define ZYLTreeTestEventKind(Cls)                  \
  class Cls : public ZYLNotification {            \
    ZYLNamedNotification(Cls, ZYLNotification);   \
                                                  \
   public:                                        \
    Cls() : ZYLNotification(0) {}                 \
  }

ZYLTreeTestEventKind(ZYLTreeTestModifyNotification);
ZYLTreeTestEventKind(ZYLTreeTestDeleteNotification);

class ZYLTreeTestObject : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  explicit ZYLTreeTestObject(const char* iName = "");
  ~ZYLTreeTestObject() override;

  // A new object held by its handle.
  static ZYLHandler<ZYLTreeTestObject> Make(const char* iName);

  void SetName(const char* iName) { _Name = iName ? iName : ""; }
  using ZYLImplementationAdapter::GetName;  // the linkable names stay callable
  const std::string& GetName() const { return _Name; }
  void SetChildren(const std::vector<ZYLBaseUnknown_var>& iChildren) { _Children = iChildren; }
  void AddChild(const ZYLBaseUnknown_var& iChild) { _Children.push_back(iChild); }
  const std::vector<ZYLBaseUnknown_var>& GetChildrenObjects() const { return _Children; }

  // ZYLINavigateObject: new lists (the caller deletes them).
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();
  // ZYLIDataEvents.
  const char* GetModifyNotification() { return ZYLTreeTestModifyNotification::ClassName(); }
  const char* GetDeleteNotification() { return ZYLTreeTestDeleteNotification::ClassName(); }
  const char* GetCreateNotification() { return ZYLCreateNotification::ClassName(); }

  // Publish the object's data events (this object as publisher).
  void Modify();
  void Delete();
  // A creation event of iCreated published by this object.
  void Create(const ZYLBaseUnknown_var& iCreated);

 private:
  std::string _Name;
  std::vector<ZYLBaseUnknown_var> _Children;
};

#endif
