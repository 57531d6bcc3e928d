// The starter document: the session's own hidden document (late type
// "starter"), which records every document of the session and writes the
// session into the roll directory (roll in) or rebuilds it from there after
// an interruption (roll out).
//
// Layout: the root container "ZYLStarterCont" (a feature container) holds two
// startups: "FeatureSession" (type "TypeSession"), which serves itself as the
// session feature ("LastTimeRoll", "SaveSessionMode", "ListDocInSession"),
// and "FeatureDocument" (type "TypeDocument"), from which one document
// feature per document is instantiated ("Path", "Editor", "RollPath",
// "TempRollPath", "State", "PointingDocList", "AliasType"). Roll files are
// "DOC<n>.<extension>" in the roll directory, n from 2 on; the starter
// document's own file is "DOC1.starter". The extension also keeps the last
// roll number, the storage names of removed documents and a dictionary from
// storage name to document feature (not counted: the container holds them).
//
// Roll in: the first one deletes the roll files of a previous session (only
// names of the "DOC<n>.<ext>" and "DOC1.starter" form; nothing else of the
// directory). Each dirty rolled document is written by its own ZYLIBackup
// Rollin into its roll file, named meanwhile by PtrCurrentRollPath; an
// earlier roll file is kept under a temporary roll name until the roll in
// ends. A failing roll in puts every earlier roll file back and refuses the
// later ones.
//
// Roll out: the starter document is read back from the roll directory, then
// the documents, those pointed to by more documents first; paths read from
// the records open documents only of a type the libraries declared, only
// while the bind parameters allow loading (NoLoad, ProhibitLoad), and only
// through the object modeler (a document of the type made on the roll file
// and read by its ZYLIBackup). The application alias of a record ("AliasType",
// probed as an object of that type over "ZYLDocument") may name another
// initialisation interface. A record without "State", "Path" or
// "PointingDocList", or any error, makes the roll out answer 1.
//
// Lifetime: a data extension of the starter document, made on its first
// query, dies with it. Failures: the roll answers 1; roll-out faults are
// ZYLRollInternalError raised and caught inside Rollout. Traces go to the
// roll channel ("RollSession").
#ifndef ZYLStarterDocument_h
#define ZYLStarterDocument_h

#include "ZYLBaseUnknown.h"
#include "ZYLError.h"
#include "ZYLHashTable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLLists.h"
#include "ZYLMetaClass.h"
#include "ZYLUnicodeString.h"

#include <string>

class ZYLDocument;
class ZYLFeatContainer;
class ZYLISpecObject;
class ZYLSpecObject;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;

// Errors of the roll out.
class ZYLRollInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLRollInternalError, ZYLInternalError);

 public:
  enum : uint32_t {
    Unroll_KO = 0x20001,
    InterfacesRecovery_KO = 0x20002,
    FeatureRecovery_KO = 0x20003,
    OtherFaults_KO = 0x20004
  };
};

class ZYLStarterDocument : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Values of a document feature's "State".
  enum State : int {
    Rolled = 0,
    Removed = 1,
    Transparent = 2,
    RolledIn = 3,
    TransparentRemoved = 4,
    Protected = 5
  };

  ZYLStarterDocument();
  ~ZYLStarterDocument() override;
  ZYLStarterDocument(const ZYLStarterDocument&) = delete;
  ZYLStarterDocument& operator=(const ZYLStarterDocument&) = delete;

  // The roll file the document being rolled in writes itself into; between
  // documents the roll directory.
  static ZYLUnicodeString PtrCurrentRollPath;
  static void UpdateDirectoryPath(const char* iPath);

  // ZYLInit: the root container and the two startups.
  void Init(int iFlag);
  ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName);
  // ZYLIBackup: 0 when done, 1 otherwise.
  HRESULT Rollin();
  HRESULT Rollout();
  // ZYLIDocData.
  void CreateDocData(ZYLDocument* iDocument);
  void UpdateDocData(ZYLDocument* iDocument);
  void RemoveDocData(ZYLDocument* iDocument);
  void RenameDocData(ZYLDocument* iDocument, const char* iOldName, const char* iNewName);

  // The next roll number (the first document gets 2).
  int SetRollDocNumber();
  // The document feature of a document; null for the starter itself or an
  // unknown document.
  ZYLSpecObject* GiveAssociatedFeature(ZYLDocument* iDocument);
  // The document feature of a storage name, as ZYLISpecObject (one
  // reference for the caller), or null.
  ZYLISpecObject* FindFeatureFromPathname(const ZYLUnicodeString& iPath);
  // The documents pointing to iDocument directly or through others, each
  // once, never iDocument itself, depth first over IsPointedBy.
  static void GetListPointingDoc(ZYLDocument* iDocument, ZYLListPtrZYLDocument& ioList);
  // The document type of a path: its last "."-separated token (empty when
  // the path has no dot).
  static ZYLUnicodeString GetTypeFromPath(const ZYLUnicodeString& iPath);
  // The roll file of number iNumber for the document: the roll directory
  // (the override, else the main roll's), "DOC<n>." and the extension of the
  // document's storage name; empty without roll, directory or document.
  std::string CalculateRollPath(ZYLDocument* iDocument, int iNumber) const;
  // True when the folder of the path exists and the path is a file.
  static int AlreadyExist(const char* iPath);
  // Releases every element but the one at iKeep (1-based; -1: all) and
  // empties the list.
  static void CleanListInterfaces(_SEQUENCE_ZYLBaseUnknown_ptr& ioList, int iKeep);
  // True when the file name is one of the roll files this document writes:
  // "DOC<n>.<extension>" with n >= 2, or "DOC1.starter".
  static int IsRollFileName(const char* iFileName);

  // For tests and diagnostics.
  int IsRollRefused() const { return _rollRefused; }
  int GetLastRollNumber() const { return _lastRollNumber; }

 private:
  ZYLDocument* GetDocument() const;
  ZYLFeatContainer* GetFeatures() const;
  ZYLSpecObject* SessionFeature() const;
  ZYLSpecObject* DocumentStartUp() const;
  void KeepFeature(const ZYLUnicodeString& iPath, ZYLSpecObject* iFeature);
  // The roll in's passes.
  void DeletePreviousRollFiles();
  void RestoreDocument(ZYLSpecObject* iFeature, int iEnvironmentMode);

  void* _currentModel = nullptr;
  int _lastRollNumber = 1;
  int _tempRollNumber = 0;
  int _rollRefused = 0;
  int _cleaned = 0;
  ZYLListValZYLUnicodeString _removedPaths;
  ZYLHashDicOf<ZYLSpecObject>* _featuresByPath;
  ZYLUnicodeString _rollDirectory;
};

#endif
