// The component catalog update: enters the electrical components of the
// current document into a component catalog file, new or existing.
//
// BuildGraph surveys the document first (GoodPartOrNot): each candidate
// must be a product of board type "ElecComponent" whose part document was
// saved (its path names a directory), can be written, and whose shape
// carries a pad of its own. Those that pass make the save list, pairs
// (part number at each odd position, then its part document's path), one
// pair per part number, the first in order kept; the others make the error
// list, "<part number>.SAV" (never saved), ".NOSAV" (cannot be written),
// ".TYP" (no component) or ".PAD" (no pad).
//
// With candidates, the file box ZYLPCBOpenCatalog asks for the catalog
// (cb_OK_Activation; a missing one is created when the user answers yes),
// then UpdateCatalog writes the pairs not yet in the catalog through
// CreatePcbCatalog, saves their part documents (SaveAllParts: a document the
// command opened is closed after a sound save; one the user had open, or
// whose save failed, stays open) and shows the outcome; the rejected
// components go to the report "<catalog without .catalog>error.report".
// Without candidates, the error box (cb_Error_Activation) says why, and
// the report goes beside the value of "ZYLErrorLog".
//
// Statuses: -1 nothing found, 0 a part never saved, 1 ready, 2 components
// without pad (or several errors), 3 a product that is no component, 4 a
// part that cannot be written. Catalog states: 0 no catalog to write, 1 the
// catalog exists but cannot be written, 2 a catalog to write.
#ifndef ZYLPCBCatalogModifyCmd_h
#define ZYLPCBCatalogModifyCmd_h

#include "ZYLPcbCatalogCommand.h"

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class ZYLPCBOpenCatalog;

class ZYLPCBCatalogModifyCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBCatalogModifyCmd();
  ~ZYLPCBCatalogModifyCmd() override;
  ZYLPCBCatalogModifyCmd(const ZYLPCBCatalogModifyCmd&) = delete;
  ZYLPCBCatalogModifyCmd& operator=(const ZYLPCBCatalogModifyCmd&) = delete;

  void BuildGraph() override;
  void GoodPartOrNot();
  void GetPartpath(const ZYLUnicodeString& iPath);
  // 1 when the object's own shape has a pad (the pad flag is then set).
  int PadAndBehaviour(const ZYLISpecObject_var& iObject);
  int InCatalog(const char* iCatalogPath);
  void SaveAllParts(ZYLListValZYLUnicodeString* iPairs);
  void WriteErrorFile();

  ZYLBoolean cb_OK_Activation(void* iData);
  ZYLBoolean UpdateCatalog(void* iData);
  ZYLBoolean cb_Cancel_Activation(void* iData);
  ZYLBoolean cb_Exit_Activation(void* iData);
  ZYLBoolean cb_Error_Activation(void* iData);

  // Observation.
  int32_t GetStatus() const { return _status; }
  int GetPadFlag() const { return _padFlag; }
  int GetCatalogState() const { return _catalogState; }
  int GetCatalogIsOld() const { return _catalogIsOld; }
  const std::string& GetCatalogPath() const { return _catalogPath; }
  const ZYLUnicodeString& GetPartPath() const { return _partPath; }
  const ZYLListValZYLUnicodeString& GetSaveList() const { return *_saveList; }
  const ZYLListValZYLUnicodeString& GetNewList() const { return *_newList; }
  const ZYLListValZYLUnicodeString& GetErrorList() const { return *_errorList; }
  // The report's path as WriteErrorFile chooses it now.
  std::string ErrorReportPath() const;
  // The survey's step for a candidate that passed: the pair (part number,
  // part path) joins the save list unless the part number is there already.
  void AddToSave(const ZYLUnicodeString& iPartNumber, const ZYLUnicodeString& iPartPath);

 private:
  void SurveySelection(const std::vector<ZYLBaseUnknown*>& iSelection, bool iHasRoot);

  int32_t _status = -1;
  int _padFlag = 0;
  int _catalogState = -1;
  int _catalogIsOld = 1;
  std::string _catalogPath;
  ZYLUnicodeString _partPath;
  std::unique_ptr<ZYLListValZYLUnicodeString> _saveList;
  std::unique_ptr<ZYLListValZYLUnicodeString> _newList;
  std::unique_ptr<ZYLListValZYLUnicodeString> _errorList;
  std::unordered_set<std::string> _saved;  // the part numbers of the save list
  ZYLPCBOpenCatalog* _fileBox = nullptr;
  ZYLDialogAgent* _openBox = nullptr;
  ZYLDialogAgent* _closeBox = nullptr;
  ZYLDialogAgent* _cancelBox = nullptr;
};

ZYLBaseUnknown* fctCreateZYLPCBCatalogModifyCmd();

#endif
