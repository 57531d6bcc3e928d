// The persistence of a document of the late type "model": a
// previous-generation model opened as a document. Loading it reads the
// model's root container into the document; the document is never dirty
// and saving it does nothing (the model belongs to the previous generation).
//
// Lifetime: a data extension of the document (ZYLIPersistent), with no data
// of its own.
// Failures: none is reported by these operations; a model that cannot be
// read leaves its error in the session and the document without container.
#ifndef ZYLAdhesionModel_h
#define ZYLAdhesionModel_h

#include "ZYLExtensionAdapter.h"
#include "ZYLSequence.h"
#include "ZYLMOPlug.h"  // ZYLMOModelDocumentType

class ZYLAdhesionModel : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLAdhesionModel();
  ~ZYLAdhesionModel() override;

  // ZYLIPersistent.
  // 0: never dirty.
  int Dirty();
  // Nothing.
  void Save();
  void SaveAs(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet& iName, int iFlag);
  // Reads the root container of the model named by iPath into the document.
  void Load(const char* iPath, int iFlag);
  // The same for a binary name: its identifier and relative name assembled
  // into a text name when it splits, its bytes as text otherwise; an empty
  // name loads with no path.
  void Load_B(const _SEQUENCE_octet& iName, int iFlag);

 private:
  ZYLAdhesionModel(const ZYLAdhesionModel&) = delete;
  ZYLAdhesionModel& operator=(const ZYLAdhesionModel&) = delete;
};

#endif
