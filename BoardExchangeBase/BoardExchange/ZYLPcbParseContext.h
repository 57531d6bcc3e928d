// The state of one board file import. The code that starts an import makes
// a context with new, publishes it in ZYLPcbParseContext::Ctx, sets it up
// (Put, PutLib, the catalog options), calls ParseIdfFile and deletes it;
// the parse actions reach it only through Ctx. Deleting the context ends
// the import: with the catalog option it writes the component catalog and
// the error report and shows the end-of-import box, then brings the
// process locale back to the session's.
//
// Files: the board stream is opened by Put and read by Get (0 at the end
// or without stream), PutBack, pause (keeps the position, closes) and play
// (reopens, moves back); the library stream is opened by the first
// OpenLibfile and rewound by every later one. Paths use "/": getidfpath
// keeps the text up to and including its last "/".
//
// Units: SetUnit takes the unit factor (millimetres per file unit) from
// the units word ("MM" 1.0, then "THOU" 0.0254; another word keeps the
// factor). Area names: GetAreaName numbers each of the seven area types
// from 0 and adds the time of day (hour, minute, second without padding)
// of the injected clock (local time unless SetClock gives another).
//
// Parsing: ParseIdfFile hands the board stream and the library stream to
// the IDF reader (ZYLIdfParser.h) with the actions installed by
// SetActions (or SetDefaultActions, for every new context); it answers 1
// when the board file was read. A refused file calls no action; its cause,
// "file:line: cause", is kept (GetParseError), as is a missing board
// stream or the absence of actions. An error raised by an action passes
// through to the caller.
//
// Lifetime: the context owns its streams, its lists and its copies of
// paths; a second Put, PutLib or PutCatalogPath frees the previous copy.
// A context is never copied. The root product holds one reference, each
// product of the catalog list one, both dropped by the destructor; the
// catalog document opened by InCatalog is removed from the session.
// The destructor never lets an error out: one raised while the catalog is
// written is traced and the box of code 0 shown; the locale is restored
// on every path.
#ifndef ZYLPcbParseContext_h
#define ZYLPcbParseContext_h

#include "ZYLIBloc.h"
#include "ZYLIProduct.h"
#include "ZYLLists.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLPcbComponentShape.h"
#include "ZYLUnicodeString.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class ZYLDocument;
class ZYLPathElement;
class ZYLIdfActions;

ZYLDeclareListPtr(ZYLIProduct);

// Gives up a counted object held by a unique_ptr.
struct ZYLPcbReleaser {
  void operator()(ZYLPathElement* iObject) const;
};

// The number of area types that GetAreaName numbers.
inline constexpr int ZYLPcbAreaTypeCount = 7;
// The local time at which an area is named.
using ZYLPcbClock = std::function<std::tm()>;

class ZYLPcbParseContext {
 public:
  // The import in progress, or null.
  static ZYLPcbParseContext* Ctx;

  ZYLPcbParseContext();
  ~ZYLPcbParseContext();
  ZYLPcbParseContext(const ZYLPcbParseContext&) = delete;
  ZYLPcbParseContext& operator=(const ZYLPcbParseContext&) = delete;

  // Reads the board file (and the library file when one is named) and
  // calls the actions: 1 when read, 0 when refused (GetParseError).
  int ParseIdfFile();
  const std::string& GetParseError() const { return _parseError; }
  // The actions ParseIdfFile calls (kept by the caller), or null; a new
  // context starts with the process's default actions.
  void SetActions(ZYLIdfActions* iActions) { _actions = iActions; }
  static void SetDefaultActions(ZYLIdfActions* iActions) { DefaultActions = iActions; }

  // The document that receives the import: 1 when it has a root container.
  int GetPcbdocument(ZYLDocument* iDocument);
  ZYLDocument* GetProductDocument() const { return _document; }
  void SetRootProduct(const ZYLIProduct_var& iProduct);
  ZYLIProduct_var GetRootProduct();
  void SetContextBoard(const ZYLIProduct_var& iBoard) { _contextBoard = iBoard; }
  ZYLIProduct_var GetContextBoard() const { return _contextBoard; }
  void SetPathElement(const ZYLPathElement* iPath);
  ZYLPathElement* GetPathElement() const { return _path.get(); }
  void SetPathElementBoard(const ZYLPathElement* iPath);
  ZYLPathElement* GetPathElementBoard() const { return _boardPath.get(); }
  void SetCurrentArea(const ZYLIProduct_var& iArea) { _currentArea = iArea; }
  ZYLIProduct_var GetCurrentArea() const { return _currentArea; }
  // The fix-together group of the FIXED components, made with the first.
  void SetPcbBloc(const ZYLIBloc_var& iBloc) { _bloc = iBloc; }
  ZYLIBloc_var GetPcbBloc() const { return _bloc; }
  // Whether the coordinate transformation was computed for this import.
  void SetCoordinateTransfoKept(bool iKept) { _transfoKept = iKept; }
  bool IsCoordinateTransfoKept() const { return _transfoKept; }
  // The first position of each part number in a product list the import
  // fills (the component list, the catalog list), up to the entries
  // indexed so far; kept for the import's length.
  struct PartNumberIndex {
    int indexed = 0;
    std::unordered_map<std::string, int> first;
  };
  PartNumberIndex& GetPartNumberIndex(const void* iList) { return _partNumbers[iList]; }
  int SetMathPlane(const ZYLMathPlane& iPlane);
  const ZYLMathPlane& GetMathPlane() const { return _plane; }
  int SetMathDirection(const double iDirection[3]);
  void GetMathDirection(double oDirection[3]) const;
  void SetCoordinateTransfo(const double iOrigin[3], const double iFirst[3], const double iSecond[3]);
  ZYLMathTransformation GetMathTransformation() const { return _transfo; }

  // Board file.
  int Put(const char* iPath);
  ZYLUnicodeString GetFileName() const;
  int Get();
  void PutBack(char iChar);
  void pause();
  void play();
  // Library file.
  int PutLib(const char* iPath);
  const char* GetLib() const { return _libName.empty() ? nullptr : _libName.c_str(); }
  std::istream* OpenLibfile();
  // The library's sections found once for the component actions; emptied
  // by PutLib.
  ZYLPcbLibraryIndex& GetLibraryIndex() { return _libIndex; }
  void CloseLibFile();
  std::string getidfpath() const;

  // Units, thickness, names.
  void SetUnit(const ZYLUnicodeString& iUnit);
  double GetUnit() const { return _unitFactor; }
  const ZYLUnicodeString& GetUnitText() const { return _unitText; }
  void SetBoardThickness(double iThickness) { _thickness = iThickness; }
  double GetBoardThickness() const { return _thickness; }
  ZYLUnicodeString GetAreaName(const char* iType);
  void SetClock(ZYLPcbClock iClock) { _clock = std::move(iClock); }

  // Products, catalog options, errors.
  void SetListOfZYLIProduct(ZYLIProduct* iProduct);
  ZYLListPtrZYLIProduct* GetListOfZYLIProduct() { return &_products; }
  void AddNewErrorPart(const ZYLUnicodeString& iPartNumber) { _errors.Append(iPartNumber); }
  ZYLListValZYLUnicodeString* GetErrorList() { return &_errors; }
  void Set_Trouble_Component(unsigned char iFlag) { _trouble = iFlag; }
  unsigned char Trouble_with_component() const { return _trouble; }
  void CatalogIsOld(unsigned char iFlag) { _catalogIsOld = iFlag; }
  unsigned char SayIfCatalogIsOld() const { return _catalogIsOld; }
  void Usingcatalog(unsigned char iFlag) { _usingCatalog = iFlag; }
  unsigned char SayIfUsingCatalog() const { return _usingCatalog; }
  void PutCatalogPath(const char* iPath);
  const char* GetCatalogPath() const { return _catalogPath.empty() ? nullptr : _catalogPath.c_str(); }
  void OpenCBDCatalog(ZYLDocument* iCatalog) { _catalog = iCatalog; }
  ZYLDocument* GivePointerToCBDCatalog() const { return _catalog; }

  // Numeric locale.
  int GetLanguageNumeric() const { return _languageSession; }
  void SetLanguageFile(int iLanguage) { _languageFile = iLanguage; }
  int GetLanguageFile() const { return _languageFile; }
  void SetLanguageFileLib(int iLanguage) { _languageLib = iLanguage; }
  int GetLanguageFileLib() const { return _languageLib; }
  void SetLanguageInSession(const char* iLocale) { _sessionLocale = iLocale ? iLocale : ""; }
  void SetLocaleProvisoire(const char* iLocale) { _provisionalLocale = iLocale ? iLocale : ""; }
  void VerifLocale();

 private:
  void EndImport();
  void RestoreLocale();
  void OpenBoardStream();

  double _thickness = 0;
  ZYLUnicodeString _unitText;
  ZYLIProduct_var _root;
  ZYLDocument* _document = nullptr;
  unsigned char _trouble = 0;
  ZYLMathPlane _plane;
  double _direction[3] = {0, 0, 1};
  unsigned char _catalogIsOld = 0;
  unsigned char _usingCatalog = 0;
  ZYLListPtrZYLIProduct _products;  // one reference each
  ZYLDocument* _catalog = nullptr;
  ZYLListValZYLUnicodeString _errors;
  std::unique_ptr<std::ifstream> _board;
  int _libOpened = 0;
  std::ifstream _lib;
  std::string _libName, _catalogPath, _boardName;
  ZYLPcbLibraryIndex _libIndex;
  bool _hasBoardName = false;
  std::unique_ptr<ZYLPathElement, ZYLPcbReleaser> _path, _boardPath;
  std::streamoff _boardPosition = 0;
  ZYLIBloc_var _bloc;  // the fix-together group of FIXED components
  bool _transfoKept = false;
  std::unordered_map<const void*, PartNumberIndex> _partNumbers;
  double _unitFactor = 1.0;
  int _areaCounters[ZYLPcbAreaTypeCount] = {};
  int _languageSession = 0, _languageFile = -1, _languageLib = -1;
  std::string _sessionLocale, _provisionalLocale;
  ZYLIProduct_var _contextBoard;
  ZYLMathTransformation _transfo;
  ZYLIProduct_var _currentArea;
  ZYLPcbClock _clock;
  static inline ZYLIdfActions* DefaultActions = nullptr;
  ZYLIdfActions* _actions = DefaultActions;
  std::string _parseError;
};

#endif
