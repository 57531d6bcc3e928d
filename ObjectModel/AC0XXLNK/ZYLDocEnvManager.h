// The process-wide registry of document environments. Every late type to
// which the dictionary binds ZYLIDocEnvironment is an environment ("File");
// the registry holds one late-typed object per environment, made when the
// registry is first asked for, in the dictionary's order.
#ifndef ZYLDocEnvManager_h
#define ZYLDocEnvManager_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLDocEnvManager : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The environment of that name (its late type) with one reference for the
  // caller, or null.
  static ZYLIDocEnvironment* GetEnvironment(const ZYLUnicodeString& iName);
  // The registry's own list of environment objects (not a copy).
  static ZYLListValZYLBaseUnknown_var* GetAvailableEnvironments();
  // Deletes the registry, its environment objects and their caches; the next
  // request builds a new one.
  static void DeleteDocEnvManager();

  ~ZYLDocEnvManager() override;
  ZYLDocEnvManager(const ZYLDocEnvManager&) = delete;
  ZYLDocEnvManager& operator=(const ZYLDocEnvManager&) = delete;

 private:
  ZYLDocEnvManager();
  static ZYLDocEnvManager* Get();
  ZYLListValZYLBaseUnknown_var* _environments = nullptr;
};

// The message of that key in the catalog "ZYLFileEnv", or the default text.
ZYLUnicodeString ZYLGetNLSResourceFromKey(const ZYLUnicodeString& iKey, const ZYLUnicodeString& iDefault);
// The descriptor of the file environment for a path: RecoverDocId of the
// path, then RecoverDocDescriptor of that identifier.
HRESULT ZYLGetDocDescriptorFromStorageName(const ZYLUnicodeString& iPath, ZYLIDocDescriptor** oDescriptor);

#endif
