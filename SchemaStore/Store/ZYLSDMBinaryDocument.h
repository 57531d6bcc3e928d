// The document type of SDAI binary-form files (ours): a file named
// "<name>.bsdm" opened through the document services reads every model it
// holds into a volatile repository of the running SDAI session, where the
// session's lookups (the locators) find them.
//
// Layout: the file is the binary form of SdaiBinary, written by
// ZYLWriteBinaryFile; the document adds nothing to it.
// Lifetime: the data extension of the document (late type "bsdm") keeps
// the name of the repository it read into and closes that repository,
// deleting the models, when the document goes. Saving writes the models of
// that repository back in the same form (SaveAs); Dirty answers 0.
// Failures: a file that does not read makes no model and aborts the load
// (the document services then report the failure); nothing throws.
#ifndef ZYLSDMBinaryDocument_h
#define ZYLSDMBinaryDocument_h

#include "ZYLExtensionAdapter.h"

#include <string>

class ZYLSDMBinaryDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSDMBinaryDocument();
  ~ZYLSDMBinaryDocument() override;
  ZYLSDMBinaryDocument(const ZYLSDMBinaryDocument&) = delete;
  ZYLSDMBinaryDocument& operator=(const ZYLSDMBinaryDocument&) = delete;

  // The file extension, and late type, of the documents.
  static const char* Extension();

  // ZYLIPersistent.
  int Dirty() { return 0; }
  void Save() {}
  void SaveAs(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag);
  void Load_B(const _SEQUENCE_octet&, int) {}
  // ZYLInit.
  void Init(int) {}
  // The models are not containers of the document: none.
  ZYLBaseUnknown* GetRootContainer(const char*) { return nullptr; }

  // The repository the models were read into ("" before a load).
  const std::string& RepositoryName() const { return _repoName; }

 private:
  std::string _repoName;
};

#endif
