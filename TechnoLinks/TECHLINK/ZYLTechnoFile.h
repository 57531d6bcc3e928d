// Techno files: the objects that stand for files inside techno links. Each
// file path has at most one techno file in the process, kept in the registry
// _TechnoFileList.
//
// Layout: name (last path component), complete path, father directory (one
// reference held on it; null when the path has no folder part).
// Lifetime: a file carries one reference from its creation, held by the
// registry; remove gives it up and gives back the reference on the father.
// Failures: Find answers null for a path that is not registered; nothing
// raises. The registry has no lock: the application's thread only.
#ifndef ZYLTechnoFile_h
#define ZYLTechnoFile_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLString.h"

class ZYLTechnoDir;

class ZYLTechnoFile : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static ZYLTechnoFile* Create(const ZYLString& iPath);
  static ZYLTechnoFile* Create(const ZYLString& iName, ZYLTechnoDir* iFather);
  // The registered file of that complete path, or null.
  static ZYLTechnoFile* Find(const ZYLString& iPath);
  static ZYLTechnoFile* Find(const ZYLString& iName, ZYLTechnoDir* iFather);
  static void RemoveAll();
  // Every techno file (null while there is none).
  static const ZYLRawCollPV* GetFiles() { return _TechnoFileList; }

  ~ZYLTechnoFile() override;
  int IsNull() const override { return 0; }

  virtual ZYLString GetCompletePath() const { return _completePath; }
  virtual ZYLString GetName() const { return _name; }
  virtual int IsNamed(const ZYLString& iPath) const { return _completePath == iPath ? 1 : 0; }
  virtual ZYLTechnoDir* GetFatherDirectory() const { return _father; }
  // Gives back the father, leaves the registry and gives up the registry's
  // reference. A second call does nothing.
  virtual void remove();

 protected:
  ZYLTechnoFile();
  explicit ZYLTechnoFile(const ZYLString& iPath);
  ZYLTechnoFile(const ZYLString& iName, ZYLTechnoDir* iFather);
  ZYLTechnoFile(const ZYLTechnoFile&) = delete;
  ZYLTechnoFile& operator=(const ZYLTechnoFile&) = delete;

 private:
  void Register();

  ZYLString _name;
  ZYLString _completePath;
  ZYLTechnoDir* _father = nullptr;
  bool _registered = false;

  static ZYLRawCollPV* _TechnoFileList;
};

// ZYLTechnoFile::Create (iPath) queried for the interface (a new reference
// for the caller), or null.
ZYLBaseUnknown* CreateTechnoFile(const ZYLString& iPath, const IID& iIID);
ZYLBaseUnknown* CreateTechnoFile(const ZYLString& iPath, const char* iIntfName);
// ZYLTechnoFile::Find (iPath) queried by interface name, or null.
ZYLBaseUnknown* FindTechnoFile(const ZYLString& iPath, const char* iIntfName);
// Removes every techno file, then every techno directory (the files give
// back their references on the directories first). The object modeler's
// session calls it when it is destroyed.
void RemoveAllTechnoFileDir();

#endif
