// Techno directories: the objects that stand for folders inside techno
// links. Each folder path has at most one directory in the process: roots
// (no father) are kept in the registry _TechnoDirList, the others in their
// father's children.
//
// Layout: name (last path component), complete path, children (created on
// the first child; not counted), father (null for a root).
// Lifetime: a directory carries one reference from its creation, held by
// the registry structure; remove gives it up (with its whole subtree of
// directories). Holders of an interface pointer keep it alive after that.
// Techno files count one reference on their father directory.
// Failures: Find answers null for a path that is not registered; nothing
// raises. The registries have no lock: the application's thread only.
#ifndef ZYLTechnoDir_h
#define ZYLTechnoDir_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLString.h"

class ZYLTechnoDir : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The registered directory of iPath, created with its missing ancestors.
  static ZYLTechnoDir* Create(const ZYLString& iPath);
  // The child iName of iFather (a root when iFather is null), created when
  // missing.
  static ZYLTechnoDir* Create(const ZYLString& iName, ZYLTechnoDir* iFather);
  // The registered directory of iPath, or null; creates nothing.
  static ZYLTechnoDir* Find(const ZYLString& iPath);
  static ZYLTechnoDir* Find(const ZYLString& iName, ZYLTechnoDir* iFather);
  // Removes every directory.
  static void RemoveAll();
  // The roots (null while there is none).
  static const ZYLRawCollPV* GetRoots() { return _TechnoDirList; }

  ~ZYLTechnoDir() override;
  int IsNull() const override { return 0; }

  virtual ZYLString GetCompletePath() const { return _completePath; }
  virtual ZYLString GetName() const { return _name; }
  // Non-zero when iPath is the complete path.
  virtual int IsNamed(const ZYLString& iPath) const { return _completePath == iPath ? 1 : 0; }
  virtual ZYLTechnoDir* GetFatherDirectory() const { return _father; }
  // Removes the directory and its subtree, deepest first, and gives up the
  // registry's reference. A second call does nothing.
  virtual void remove();
  // The first child of that name, or null.
  virtual ZYLTechnoDir* FindChild(const ZYLString& iName) const;
  // The children (null while there is none).
  const ZYLRawCollPV* GetChildren() const { return _children; }

 protected:
  // Not registered: empty names, no father.
  ZYLTechnoDir();
  // From a complete path: the father is created from its folder part.
  explicit ZYLTechnoDir(const ZYLString& iPath);
  // From a name and a father (a root when iFather is null).
  ZYLTechnoDir(const ZYLString& iName, ZYLTechnoDir* iFather);
  ZYLTechnoDir(const ZYLTechnoDir&) = delete;
  ZYLTechnoDir& operator=(const ZYLTechnoDir&) = delete;

  virtual void AddChild(ZYLTechnoDir* iChild);
  virtual void RemoveChild(ZYLTechnoDir* iChild);

 private:
  void Register();

  ZYLString _name;
  ZYLString _completePath;
  ZYLRawCollPV* _children = nullptr;
  ZYLTechnoDir* _father = nullptr;
  bool _registered = false;

  static ZYLRawCollPV* _TechnoDirList;
};

// ZYLTechnoDir::Create (iPath) queried for the interface (a new reference
// for the caller), or null.
ZYLBaseUnknown* CreateTechnoDir(const ZYLString& iPath, const IID& iIID);
// ZYLTechnoDir::Find (iPath) queried for the interface, or null.
ZYLBaseUnknown* FindTechnoDir(const ZYLString& iPath, const IID& iIID);
ZYLBaseUnknown* FindTechnoDir(const ZYLString& iPath, const char* iIntfName);

#endif
