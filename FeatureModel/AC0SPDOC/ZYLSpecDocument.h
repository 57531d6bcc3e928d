// The feature document: the data extension that gives the documents of the
// feature modeler's types ("ZYLPart", "ZYLDrawing", "ZYLProduct", "ZYLSch",
// "feat", "ZYLfct", "aec", "fea", "ZYLAnalysis") their persistence
// (ZYLIPersistent) and their roll (ZYLIBackup). Saving and loading go
// through the generic document drivers (SaveDoc, LoadDoc), which reach each
// feature container's stream (ZYLSpecContStream).
//
// Around the drivers: the save-in-progress byte ZYLSpecStreamState, the
// load nesting flag, the session's save/load errors ("ERR_0029" for a save,
// "ERR_0030" for a load, catalog "ZYLOsmSaveLoadError", the path as
// parameter), the save and load notifications of the document
// (ZYLSaveLoadNotification under its ZYLIDocEvents save/load event), the
// display names of the features of the root container read from the
// catalog "<file name without extension>NLS", the binding of the links
// waiting for documents loaded since (after the outermost successful load)
// and the link-counter checks asked by FORCE_CHECK_LINKS_ON_SAVE / _ON_LOAD /
// FORCE_REPAIR_LINKS_ON_LOAD (ZYLSpecStreamLinks.h). With VERELE set the
// session's ZYLIVerele, when it answers one, receives the document (nothing
// in this system answers it).
//
// Lifetime: made by the dictionary with the document; no data of its own.
// Failures: nothing raises out of SaveAs and Load but errors of other
// classes than the platform's, and the exit requests of the link checks
// (codes 24 and 25 through the platform's exit hook, which raises unless an
// application's hook ends the process); a failed driver is the session's
// save/load error and otherwise silent.
#ifndef ZYLSpecDocument_h
#define ZYLSpecDocument_h

#include "ZYLExtensionAdapter.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLDocument;

// 1 while a feature document is being saved.
extern uint8_t ZYLSpecStreamState;

// Records a save/load error of the catalog "ZYLOsmSaveLoadError" with one
// parameter as the session's save/load error; nothing without a session.
void ZYLSpecRecordSaveLoadError(uint32_t iId, const char* iKey, const ZYLUnicodeString& iParameter);

class ZYLSpecDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecDocument();
  ~ZYLSpecDocument() override;
  ZYLSpecDocument(const ZYLSpecDocument&) = delete;
  ZYLSpecDocument& operator=(const ZYLSpecDocument&) = delete;

  // ZYLIPersistent.
  virtual int Dirty();
  virtual void Save();
  virtual void SaveAs(const char* iPath, int iFlag);
  // Nothing.
  virtual void SaveAs_B(const _SEQUENCE_octet& iName, int iFlag);
  virtual void Load(const char* iPath, int iFlag);
  // A binary name that splits: its identifier and relative name assembled;
  // else its bytes as the path; an empty name: no path (nothing loaded).
  virtual void Load_B(const _SEQUENCE_octet& iName, int iFlag);
  // ZYLIBackup: the document read back from its own file (UnrollDoc), or
  // written into the session's current roll file (RollDoc; 1 without one).
  virtual HRESULT Rollin();
  virtual HRESULT Rollout();

  // The current roll file of the session (the starter document's
  // PtrCurrentRollPath).
  static void SetCurrentRollPath(const char* iPath);

  // The catalog of display names of a file: the file name without its
  // extension followed by "NLS"; empty when the file name has no dot, its
  // only dot is its first character, or its extension is empty.
  static ZYLUnicodeString CatalogNameOf(const char* iPath, ZYLUnicodeString* oExtension = nullptr);
  // The display names of the document's root container features from the
  // catalog of iPath (see above).
  void SetDisplayNames(const char* iPath);

 private:
  ZYLDocument* GetDocument() override;
};

#endif
