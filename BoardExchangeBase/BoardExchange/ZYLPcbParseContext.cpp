/*
 * Holds the state of one board import: board and library streams, units, root product, gathered
 * products and locales. Put opens the board file and PutLib only notes the library's name;
 * ParseIdfFile then feeds both streams to the parser, whose actions come back to this object
 * through Ctx for factors, area names and the current area. The destructor ends the import: it has
 * EndImport write the catalog and report, then releases the gathered products and restores the
 * session's locale.
 */
#include "ZYLPcbParseContext.h"

#include "ZYLPcbCatalog.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLError.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIdfParser.h"
#include "ZYLPathElement.h"

#include <clocale>
#include <cstring>

ZYLPcbParseContext* ZYLPcbParseContext::Ctx = nullptr;

// Path elements are reference counted, so the owning pointer must release them instead of deleting
// them.
void ZYLPcbReleaser::operator()(ZYLPathElement* iObject) const {
  if (iObject) iObject->Release();
}

namespace {

// The seven area types, in the order of their counters.
constexpr const char* kContextAreaTypes[ZYLPcbAreaTypeCount] = {"ROUTE_KEEPOUT", "ROUTE_OUTLINE", "PLACE_OUTLINE",
                                                         "OTHER_OUTLINE", "VIA_KEEPOUT",   "PLACE_KEEPOUT",
                                                         "PLACE_REGION"};

std::string ContextProcessLocale() {
  // A null locale only asks for the current name. The result is copied because a later setlocale
  // may overwrite the buffer behind it.
  const char* name = std::setlocale(LC_ALL, nullptr);
  return name ? name : "";
}

std::tm ContextLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm out{};
  localtime_r(&now, &out);
  return out;
}

// The numeric language of a locale name: 1 French, else 0 (English).
int ContextLanguageOf(const std::string& iLocale) {
  // The short form counts only at the start of the name: "fr_FR.UTF-8" gives 1, "C" gives 0.
  if (iLocale.find("French") != std::string::npos || iLocale.rfind("fr_", 0) == 0) return 1;
  return 0;
}

}  // namespace

// Starts with the XY plane through the origin and the Z axis as normal. The session's language is
// taken from the process locale at this moment and later compared with the file's by VerifLocale.
ZYLPcbParseContext::ZYLPcbParseContext() : _plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), _clock(ContextLocalNow) {
  ZYLPcbImportTrace(2, "-> ZYLPcbParseContext::ZYLPcbParseContext");
  _languageSession = ContextLanguageOf(ContextProcessLocale());
  ZYLPcbImportTrace(0, "session locale " + ContextProcessLocale());
  ZYLPcbImportTrace(2, "<- ZYLPcbParseContext::ZYLPcbParseContext");
}

ZYLPcbParseContext::~ZYLPcbParseContext() {
  ZYLPcbImportTrace(2, "-> ZYLPcbParseContext::~ZYLPcbParseContext");
  // An exception leaving a destructor would end the program, so nothing may escape from here, not
  // even from the message box shown after a failure.
  try {
    EndImport();
  } catch (ZYLErrorException& e) {
    ZYLPcbImportTrace(2, std::string("ZYLPcbParseContext::~ZYLPcbParseContext ***ERROR*** ") +
                             (e.Peek() && e.Peek()->GetMsgId() ? e.Peek()->GetMsgId() : ""));
    try {
      DisplayMess(0);
    } catch (...) {
      ZYLPcbImportTrace(2, "end-of-import box not shown");
    }
  } catch (...) {
    ZYLPcbImportTrace(2, "ZYLPcbParseContext::~ZYLPcbParseContext ***ERROR***");
  }
  // Gives back the references taken by SetListOfZYLIProduct. This must follow EndImport, which
  // builds the catalog from these products.
  for (int i = 1; i <= _products.Size(); ++i)
    if (_products[i]) _products[i]->Release();
  _products.RemoveAll();
  RestoreLocale();
  // Cleared only when it still points here, so that another context made current in the meantime
  // stays current.
  if (Ctx == this) Ctx = nullptr;
  ZYLPcbImportTrace(2, "<- ZYLPcbParseContext::~ZYLPcbParseContext");
}

// Does nothing unless the catalog is in use. Reported errors take precedence: the error file is
// written and box 2 shown whatever CreatePcbCatalog answered. With no products the code stays -1.
void ZYLPcbParseContext::EndImport() {
  if (_usingCatalog != 1) return;
  if (_catalog) {
    ZYLDocument* catalog = _catalog;
    // Cleared before the removal, so the member no longer points to the document if Remove raises
    // an error.
    _catalog = nullptr;
    ZYLDocumentServices::Remove(catalog);
  }
  int code = -1;
  if (_products.Size() > 0) {
    code = CreatePcbCatalog(&_products, GetCatalogPath(), _catalogIsOld, getidfpath().c_str(), nullptr);
  }
  if (_errors.Size() > 0) {
    WriteErrorFile(&_errors);
    DisplayMess(2);
  } else {
    DisplayMess(code);
  }
}

void ZYLPcbParseContext::RestoreLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  if (!current) return;
  if (_sessionLocale != current) std::setlocale(LC_ALL, _sessionLocale.c_str());
}

// Answers the parser's result, or 0 with the reason in _parseError when the actions or a readable
// board file are missing. The library is optional; without one the parser gets a null source.
int ZYLPcbParseContext::ParseIdfFile() {
  _parseError.clear();
  if (!_actions) {
    _parseError = GetFileName().Std() + ": no board import actions";
    return 0;
  }
  // A parse read again (another library picked after a refusal) starts
  // from the top of the board file.
  if (_board && _board->is_open()) {
    // The earlier parse may have left the stream failed, and seekg does not move a failed stream,
    // so the flags are cleared first.
    _board->clear();
    _board->seekg(0);
  }
  if (!_board || !_board->good()) {
    _parseError = GetFileName().Std() + ": the board file cannot be read";
    return 0;
  }
  SetLanguageFile(GetLanguageNumeric());
  ZYLIdfStreamSource board(*_board, _boardName);
  std::istream* lib = GetLib() ? OpenLibfile() : nullptr;
  // Declared outside the block because the source must live until Parse has finished.
  std::unique_ptr<ZYLIdfStreamSource> library;
  if (lib) {
    SetLanguageFileLib(GetLanguageNumeric());
    library = std::make_unique<ZYLIdfStreamSource>(*lib, _libName);
  }
  ZYLIdfParser parser;
  const int read = parser.Parse(board, library.get(), *_actions);
  if (!read) {
    _parseError = parser.GetParseError();
    ZYLPcbImportTrace(0, "board file refused: " + _parseError);
  }
  // The component actions read the library again from its start.
  if (lib) OpenLibfile();
  return read;
}

int ZYLPcbParseContext::GetPcbdocument(ZYLDocument* iDocument) {
  ZYLPcbImportTrace(2, "-> ZYLPcbParseContext::GetPcbdocument");
  if (!iDocument) return 0;
  _document = iDocument;
  ZYLInit_var init(iDocument);
  if (init) init->Init(0);
  // Fetched only to test that the document has a root container; the reference is given back at
  // once.
  ZYLBaseUnknown* root = iDocument->GetRootContainer("ZYLIContainer");
  if (!root) return 0;
  root->Release();
  ZYLPcbImportTrace(2, "<- ZYLPcbParseContext::GetPcbdocument");
  return 1;
}

void ZYLPcbParseContext::SetRootProduct(const ZYLIProduct_var& iProduct) { _root = iProduct; }

// Keeps the first document root that is a product and answers it from then on. While none is found
// the member stays empty and the next call searches again.
ZYLIProduct_var ZYLPcbParseContext::GetRootProduct() {
  if (_root || !_document) return _root;
  ZYLIDocRoots_var roots(_document);
  if (!roots) return _root;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
  if (!list) return _root;
  for (int i = 1; i <= list->Size(); ++i) {
    ZYLIProduct_var product((*list)[i]);
    if (product) {
      _root = product;
      break;
    }
  }
  return _root;
}

void ZYLPcbParseContext::SetPathElement(const ZYLPathElement* iPath) {
  _path.reset(iPath ? new ZYLPathElement(*iPath) : nullptr);
}

void ZYLPcbParseContext::SetPathElementBoard(const ZYLPathElement* iPath) {
  _boardPath.reset(iPath ? new ZYLPathElement(*iPath) : nullptr);
}

int ZYLPcbParseContext::SetMathPlane(const ZYLMathPlane& iPlane) {
  _plane = iPlane;
  return 1;
}

int ZYLPcbParseContext::SetMathDirection(const double iDirection[3]) {
  for (int i = 0; i < 3; ++i) _direction[i] = iDirection[i];
  return 1;
}

void ZYLPcbParseContext::GetMathDirection(double oDirection[3]) const {
  for (int i = 0; i < 3; ++i) oDirection[i] = _direction[i];
}

// The third axis is first x second, so the axes (1,0,0) and (0,1,0) give (0,0,1). The vectors are
// used as passed, without normalising, so unit length and a right angle between them are up to the
// caller.
void ZYLPcbParseContext::SetCoordinateTransfo(const double iOrigin[3], const double iFirst[3],
                                              const double iSecond[3]) {
  const double third[3] = {iFirst[1] * iSecond[2] - iFirst[2] * iSecond[1],
                           iFirst[2] * iSecond[0] - iFirst[0] * iSecond[2],
                           iFirst[0] * iSecond[1] - iFirst[1] * iSecond[0]};
  // Row by row: the columns are the first axis, the second and their cross
  // product; then the translation.
  const double coefs[12] = {iFirst[0], iSecond[0], third[0], iFirst[1], iSecond[1], third[1],
                            iFirst[2], iSecond[2], third[2], iOrigin[0], iOrigin[1], iOrigin[2]};
  _transfo = ZYLMathTransformation(coefs);
}

void ZYLPcbParseContext::OpenBoardStream() {
  // Binary mode keeps line ends and offsets as they are in the file, which pause and play rely on.
  // The previous stream is destroyed, and so closed, by the assignment.
  _board = std::make_unique<std::ifstream>(_boardName, std::ios::in | std::ios::binary);
}

int ZYLPcbParseContext::Put(const char* iPath) {
  _boardName = iPath ? iPath : "";
  _hasBoardName = iPath != nullptr;
  OpenBoardStream();
  ZYLPcbImportTrace(0, "board file " + _boardName);
  return _board->good() ? 1 : 0;
}

ZYLUnicodeString ZYLPcbParseContext::GetFileName() const { return ZYLUnicodeString(_boardName.c_str()); }

// Answers 0 at the end of the file and also when no board stream exists.
int ZYLPcbParseContext::Get() {
  if (!_board) return 0;
  const int c = _board->get();
  if (c == std::char_traits<char>::eof()) {
    ZYLPcbImportTrace(0, "end of file");
    return 0;
  }
  return c;
}

void ZYLPcbParseContext::PutBack(char iChar) {
  if (_board) _board->putback(iChar);
}

// Remembers the offset and closes the file; play opens it again by name and continues there. A
// failed stream reports -1, which is kept as 0, the start of the file.
void ZYLPcbParseContext::pause() {
  if (!_board) return;
  const std::streamoff at = _board->tellg();
  _boardPosition = at < 0 ? 0 : at;
  _board->close();
}

void ZYLPcbParseContext::play() {
  if (!_hasBoardName) return;
  OpenBoardStream();
  _board->seekg(_boardPosition);
}

int ZYLPcbParseContext::PutLib(const char* iPath) {
  if (!iPath) return 0;
  if (_libOpened) {
    _lib.close();
    _libOpened = 0;
  }
  _libName = iPath;
  // The index holds offsets into the previous library, which would point at the wrong text in the
  // new one.
  _libIndex = ZYLPcbLibraryIndex();
  ZYLPcbImportTrace(0, "library file " + _libName);
  return 1;
}

// Answers the library stream placed at its start, or null when no name was given. The first call
// opens the file; later calls rewind it.
std::istream* ZYLPcbParseContext::OpenLibfile() {
  if (!_libOpened) {
    if (_libName.empty()) return nullptr;
    _lib.open(_libName, std::ios::in | std::ios::binary);
    _libOpened = 1;
    return &_lib;
  }
  _lib.clear();
  _lib.seekg(0);
  // Nothing to read at the start means an empty file or one closed by CloseLibFile, which leaves
  // _libOpened at 1; opening it again covers the second case.
  if (_lib.peek() == std::char_traits<char>::eof()) {
    _lib.close();
    _lib.clear();
    _lib.open(_libName, std::ios::in | std::ios::binary);
  }
  return &_lib;
}

void ZYLPcbParseContext::CloseLibFile() {
  if (_libOpened == 1) _lib.close();
}

// The catalog path takes precedence over the board file. The last slash is kept, so
// "/data/boards/a.idf" gives "/data/boards/" and a file name can be appended directly; a name
// without a slash comes back whole.
std::string ZYLPcbParseContext::getidfpath() const {
  const std::string& from = _catalogPath.empty() ? _boardName : _catalogPath;
  const size_t slash = from.rfind('/');
  if (slash == std::string::npos) {
    ZYLPcbImportTrace(0, "Problems with input file name " + from);
    return from;
  }
  return from.substr(0, slash + 1);
}

// The factor converts file units to millimetres. Text with neither word leaves the factor as it
// was; with both, THOU wins because it is tested last.
void ZYLPcbParseContext::SetUnit(const ZYLUnicodeString& iUnit) {
  _unitText = iUnit;
  if (iUnit.Std().find("MM") != std::string::npos) _unitFactor = 1.0;
  if (iUnit.Std().find("THOU") != std::string::npos) _unitFactor = 0.0254;
  ZYLPcbImportTrace(0, "units " + iUnit.Std());
}

// A known type gets its own counter and the time, without padding: PLACE_REGION with counter 0 at
// 9:05:07 gives "PLACE_REGION_0957". The counter separates areas named within the same second. An
// unknown type is answered unchanged.
ZYLUnicodeString ZYLPcbParseContext::GetAreaName(const char* iType) {
  if (!iType) return ZYLUnicodeString();
  for (int i = 0; i < ZYLPcbAreaTypeCount; ++i) {
    if (std::strcmp(iType, kContextAreaTypes[i]) != 0) continue;
    const std::tm now = _clock ? _clock() : ContextLocalNow();
    const std::string name = std::string(iType) + "_" + std::to_string(_areaCounters[i]) +
                             std::to_string(now.tm_hour) + std::to_string(now.tm_min) + std::to_string(now.tm_sec);
    ++_areaCounters[i];
    return ZYLUnicodeString(name.c_str());
  }
  return ZYLUnicodeString(iType);
}

void ZYLPcbParseContext::SetListOfZYLIProduct(ZYLIProduct* iProduct) {
  if (!iProduct) return;
  // The list holds plain pointers, so it takes a reference for each entry, repeated products
  // included.
  iProduct->AddRef();
  _products.Append(iProduct);
}

void ZYLPcbParseContext::PutCatalogPath(const char* iPath) {
  if (!iPath) return;
  _catalogPath = iPath;
  // A path without the extension is only traced; it is kept and used all the same.
  if (_catalogPath.find(".catalog") == std::string::npos)
    ZYLPcbImportTrace(0, "Problems with input file name " + _catalogPath);
}

// Acts only when file and session languages differ and the process is back at the session's
// locale; then the provisional one is set again. Any other locale found is left alone.
void ZYLPcbParseContext::VerifLocale() {
  if (_languageFile == _languageSession) return;
  if (ContextProcessLocale() == _sessionLocale && !_provisionalLocale.empty())
    std::setlocale(LC_ALL, _provisionalLocale.c_str());
}
