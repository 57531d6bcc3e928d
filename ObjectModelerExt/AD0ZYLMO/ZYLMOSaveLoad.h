// Save and load errors of this library, handed to the session
// (ZYLISaveLoadError) for the caller of the document service: catalog
// "OMZYLSaveLoadError" (this library's own), keys "ERR_<number>".
#ifndef ZYLMOSaveLoad_h
#define ZYLMOSaveLoad_h

#include "ZYLStorageManager.h"

#include <cstdint>

inline constexpr const char* ZYLMOSaveLoadCatalog = "OMZYLSaveLoadError";
// Error numbers and their keys.
inline constexpr uint32_t ZYLMOErrUnstream = 1127;  // "ERR_1127" a container does not unstream
inline constexpr uint32_t ZYLMOErrNoStore = 6077;   // "ERR_6077" an origin no store here reaches
inline constexpr uint32_t ZYLMOErrNoModelError = 206;  // "ERR_0206"
inline constexpr uint32_t ZYLMOErrReadError = 286;     // "ERR_0286"
inline constexpr uint32_t ZYLMOErrConvertError = 927;  // "ERR_0927"
inline constexpr uint32_t ZYLMOErrMediumFull = 70;  // "ERR_0070", in the object modeler's catalog

// Gives the session a new save-load error (number, key, catalog); nothing
// without a session or when it keeps no errors.
void ZYLMOSetSaveLoadError(uint32_t iNumber, const char* iKey, const char* iCatalog);

// The storage manager of a document, found or made for a name: the
// document's own, else the one registered for the name, else a new one that
// this scope removes when it ends (on every road).
class ZYLMOManagerScope {
 public:
  ZYLMOManagerScope(ZYLDocument* iDocument, const ZYLUnicodeString& iName);
  ~ZYLMOManagerScope();
  ZYLMOManagerScope(const ZYLMOManagerScope&) = delete;
  ZYLMOManagerScope& operator=(const ZYLMOManagerScope&) = delete;
  ZYLStorageManager* Get() const { return _manager; }
  // 1 when the manager was found (not made here).
  int Found() const { return _manager && !_created; }

 private:
  ZYLStorageManager* _manager = nullptr;
  bool _created = false;
};

#endif
