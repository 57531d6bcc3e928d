// A document type for tests: documents of late type "ZYLPart" (and "asm")
// get a ZYLIPersistent and a ZYLInit from a data extension that records
// what it is asked and can be told to fail.
#ifndef FakeDocumentType_h
#define FakeDocumentType_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocumentInterfaces.h"

#include <string>
#include <vector>

struct FakeTypeLog {
  std::vector<std::string> _calls;
  bool _failSave = false;
  bool _failLoad = false;
  bool _abortLoad = false;
  int _dirty = 1;
  static FakeTypeLog& Get();
  void Reset() { *this = FakeTypeLog(); }
};

class FakePartPersistent : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  int Dirty();
  void Save();
  void SaveAs(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag);
  void Load_B(const _SEQUENCE_octet&, int) {}
  void Init(int iFlag);
  ZYLBaseUnknown* GetRootContainer(const char*) { return nullptr; }
};

#endif
