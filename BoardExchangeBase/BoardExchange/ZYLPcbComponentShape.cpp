/*
 * Finds a component's outline and height in the components library, has its shape built from them
 * and, when the catalog is in use, saves its part document under its part number.
 * SavePartRepresentation is the way in for the component actions: it runs SavePart inside the
 * platform's try block and answers 1 only when that asked for the part to be saved. The library is
 * a text stream read by LibLineReader. An index held by the import's context leads to the section
 * of a package and part number, and the readers put the stream back to its start when they are
 * done. Part numbers that could not be stored go to the context's error list.
 */
#include "ZYLPcbComponentShape.h"
#include "ZYLPcbBoardShapes.h"

#include "ZYLPcbCatalog.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbParseContext.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDlgNotify.h"
#include "ZYLError.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLDocument.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One thousandth of an inch in millimetres: a height of 100 in a THOU section becomes 2.54.
constexpr double kLibThouFactor = 0.0254;
constexpr int kPartWarningStyle = 1024 + 134217728;
constexpr const char* kPartForbidden = "\\/:*?\"<>|";

// Shared by the whole import and replaced through ZYLPcbSetComponentShapeBuilder. It may be null:
// SavePart then traces this and builds nothing.
ZYLPcbComponentShapeBuilder gBuilder = &ZYLPcbBuildComponentShape;

// The lines of a stream, each at most ZYLBoardMaxLineLength characters.
class LibLineReader {
 public:
  // iLine: the number of the line before the stream's position.
  explicit LibLineReader(std::istream& iIn, int iLine = 0) : _in(iIn), _line(iLine) {}
  // False at the end; a longer line sets the refusal.
  bool Next(std::string& oLine) {
    if (!std::getline(_in, oLine)) return false;
    ++_line;
    if (!oLine.empty() && oLine.back() == '\r') oLine.pop_back();
    // The line is counted before this test, so after a refusal Line() is the number of the long
    // line itself. The false answer ends the callers' loops as the end of the stream does; only
    // Refused() tells the two apart.
    if (oLine.size() > static_cast<size_t>(ZYLBoardMaxLineLength)) {
      _refused = true;
      return false;
    }
    return true;
  }
  int Line() const { return _line; }
  bool Refused() const { return _refused; }

 private:
  std::istream& _in;
  int _line;
  bool _refused = false;
};

// Splits a line at blanks and tabs. A quoted field keeps its blanks, and an empty pair of quotes
// still counts as a field, so later positions do not shift: "A B" X1 THOU 50, with A B in quotes,
// gives four fields. A quote left open takes the rest of the line.
std::vector<std::string> LibFields(const std::string& iLine) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < iLine.size()) {
    while (i < iLine.size() && (iLine[i] == ' ' || iLine[i] == '\t')) ++i;
    if (i >= iLine.size()) break;
    std::string field;
    if (iLine[i] == '"') {
      const size_t close = iLine.find('"', i + 1);
      const size_t end = close == std::string::npos ? iLine.size() : close;
      field = iLine.substr(i + 1, end - i - 1);
      i = close == std::string::npos ? end : close + 1;
    } else {
      while (i < iLine.size() && iLine[i] != ' ' && iLine[i] != '\t') field += iLine[i++];
    }
    fields.push_back(field);
  }
  return fields;
}

// A missing field reads as empty text, so short lines need no check by the callers.
std::string LibFieldOf(const std::vector<std::string>& iFields, size_t i) {
  return i < iFields.size() ? iFields[i] : std::string();
}

// The text after the first dot must be exactly ELECTRICAL, while what stands before the dot is
// ignored. ".ELECTRICAL" matches; ".END_ELECTRICAL" or a trailing blank does not.
bool IsElectricalKeyword(const std::string& iLine) {
  const size_t dot = iLine.find('.');
  return dot != std::string::npos && iLine.compare(dot + 1, std::string::npos, "ELECTRICAL") == 0;
}

// The clear must come first: a stream read to its end has its fail state set, and seekg does
// nothing in that state.
void LibRewind(std::istream& ioIn) {
  ioIn.clear();
  ioIn.seekg(0);
}

void AddPartError(const char* iPartNumber) {
  if (ZYLPcbParseContext::Ctx) ZYLPcbParseContext::Ctx->AddNewErrorPart(iPartNumber ? iPartNumber : "");
}

// Shows nothing when there is no frame. The box is not deleted here but asks for its own delayed
// destruction.
void ShowError(ZYLError* iError) {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  if (!frame || !iError) return;
  ZYLDlgNotify* box = new ZYLDlgNotify(frame->GetMainWindow(), "__", kPartWarningStyle);
  box->DisplayBlocked(iError->GetNLSMessage().Std(), BuildMessZYLUni("ERR_0001", ZYLPcbCatalogMessages).Std());
  box->RequestDelayedDestruction();
}

// Answers 1 once the part document was handed to SaveAs, else 0. A 0 is not always a failure:
// without the catalog the shape is built and the answer is still 0, which keeps the component out
// of the catalog list.
unsigned char SavePart(const ZYLIProduct_var& iComponent, const char* iPackage, const char* iPartNumber,
                       unsigned char iUsingCatalog) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  if (!context) return 0;
  context->VerifLocale();
  std::istream* library = context->GetLib() ? context->OpenLibfile() : nullptr;
  if (!library) return 0;
  ZYLPcbImportTrace(2, "Components Library OK");
  ZYLPcbLibraryShape shape;
  std::string error;
  const ZYLPcbLibraryScan scan =
      ZYLPcbReadIndexedShape(*library, context->GetLibraryIndex(), iPackage ? iPackage : "",
                             iPartNumber ? iPartNumber : "", shape, error);
  // A refused library is recorded against the part even without the catalog, whereas a section
  // that is merely not found is recorded only when the catalog is in use.
  if (scan == ZYLPcbLibraryScan::Refused) {
    ZYLPcbImportTrace(0, "library refused: " + error);
    AddPartError(iPartNumber);
    return 0;
  }
  bool shaped = false;
  if (scan == ZYLPcbLibraryScan::Found && iComponent) {
    ZYLPcbImportTrace(2, "height " + std::to_string(shape.height));
    if (gBuilder) {
      // The outline is given in the plane z = 0 with +z as direction. Placement relies on this
      // base: it lifts a TOP component by the board's thickness only.
      const double direction[3] = {0, 0, 1};
      const HRESULT built = gBuilder(iComponent, shape.points, ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)),
                                     direction, shape.height);
      shaped = true;
      if (FAILED(built)) ZYLPcbImportTrace(0, "the component shape was not built");
    } else {
      ZYLPcbImportTrace(0, "component shapes cannot be built yet: no shape builder");
    }
  }
  if (iUsingCatalog != 1) return 0;
  ZYLILinkableObject_var linkable(iComponent);
  if (!shaped || !linkable) {
    AddPartError(iPartNumber);
    return 0;
  }
  const std::string part = iPartNumber ? iPartNumber : "";
  // The part number becomes the file name, so it is checked before the path is put together.
  if (!ZYLPcbIsPartFileName(part)) {
    ZYLPcbImportTrace(0, "part number not a file name: " + part);
    AddPartError(iPartNumber);
    return 0;
  }
  const std::string path = context->getidfpath() + part + ZYLPcbPartExtension;
  ZYLFileInfo info;
  if (ZYLGetFileInfo(path.c_str(), &info) == 0) {
    // Kept: the existing part file may be another board's.
    ZYLPcbImportTrace(0, "part file exists, kept: " + path);
    AddPartError(iPartNumber);
    return 0;
  }
  ZYLDocument* document = linkable->GetDocument();
  ZYLIPersistent_var persistent(document);
  if (!persistent) {
    AddPartError(iPartNumber);
    return 0;
  }
  persistent->SaveAs(path.c_str(), 1);
  ZYLPcbImportTrace(0, "part file written: " + path);
  return 1;
}

}  // namespace

void ZYLPcbSetComponentShapeBuilder(ZYLPcbComponentShapeBuilder iBuilder) { gBuilder = iBuilder; }

// Refuses empty text, control characters and the listed punctuation, among which are the path
// separators: "A/12" is refused, "R-10 0603" is accepted. The unsigned conversion matters, since
// bytes above 0x7f would be negative in a signed char and be taken for control characters.
bool ZYLPcbIsPartFileName(const std::string& iPartNumber) {
  if (iPartNumber.empty()) return false;
  for (const char c : iPartNumber) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::strchr(kPartForbidden, c)) return false;
  }
  return true;
}

namespace {

// A matching section from its header on (the header just read): height and
// outline points, Found or, for a number out of range, Refused.
ZYLPcbLibraryScan LibReadSection(LibLineReader& ioReader, const std::vector<std::string>& iHeader,
                                 ZYLPcbLibraryShape& oShape, std::string& oError) {
  const double factor = LibFieldOf(iHeader, 2) == "THOU" ? kLibThouFactor : 1.0;
  double height = AtofPCB(LibFieldOf(iHeader, 3).c_str()) * factor;
  bool finite = std::isfinite(height);
  // Compares the square, so that the sign does not matter: a scaled height within 0.01 of zero
  // becomes 1.0. For example 0.3 THOU is 0.00762, whose square is about 0.00006, and so gives 1.0.
  if (height * height < 0.0001) height = 1.0;
  oShape.height = height;
  std::string line;
  // The section runs to the next line starting with a dot or to the end of the stream; empty lines
  // are passed over.
  while (ioReader.Next(line) && (line.empty() || line[0] != '.')) {
    const std::vector<std::string> point = LibFields(line);
    if (point.empty()) continue;
    // Each point adds three numbers, from fields 1 to 3; field 0 is not used. Only the first two
    // are lengths to scale: "0 100 200 90" in THOU gives 2.54, 5.08 and 90.
    const double values[3] = {AtofPCB(LibFieldOf(point, 1).c_str()) * factor,
                              AtofPCB(LibFieldOf(point, 2).c_str()) * factor, AtofPCB(LibFieldOf(point, 3).c_str())};
    for (const double v : values) {
      finite = finite && std::isfinite(v);
      oShape.points.Append(v);
    }
  }
  if (finite) return ZYLPcbLibraryScan::Found;
  oError = "line " + std::to_string(ioReader.Line()) + ": a number out of range";
  oShape = ZYLPcbLibraryShape();
  return ZYLPcbLibraryScan::Refused;
}

std::string LibTooLong(int iLine) {
  return "line " + std::to_string(iLine) + ": longer than " + std::to_string(ZYLBoardMaxLineLength) + " characters";
}

// The end of a read: a refused line overrides, the stream goes back to its
// start.
ZYLPcbLibraryScan LibFinish(std::istream& ioLibrary, const LibLineReader& iReader, ZYLPcbLibraryScan iResult,
                            ZYLPcbLibraryShape& oShape, std::string& oError) {
  // This also overrides a Found: a section cut short by a too long line would otherwise pass for a
  // complete outline.
  if (iReader.Refused()) {
    oError = LibTooLong(iReader.Line());
    oShape = ZYLPcbLibraryShape();
    iResult = ZYLPcbLibraryScan::Refused;
  }
  LibRewind(ioLibrary);
  return iResult;
}

std::streamoff LibLength(std::istream& ioLibrary) {
  ioLibrary.clear();
  ioLibrary.seekg(0, std::ios::end);
  const std::streamoff length = ioLibrary.tellg();
  LibRewind(ioLibrary);
  return length;
}

// Reads the whole library once and notes where each section's header starts. A too long line stops
// the reading, but the sections before it stay usable.
void LibIndex(std::istream& ioLibrary, std::streamoff iLength, ZYLPcbLibraryIndex& oIndex) {
  oIndex = ZYLPcbLibraryIndex();
  oIndex.length = iLength;
  LibRewind(ioLibrary);
  LibLineReader reader(ioLibrary);
  std::string line;
  bool pending = reader.Next(line);
  while (pending) {
    if (!IsElectricalKeyword(line)) {
      pending = reader.Next(line);
      continue;
    }
    // Taken between the keyword and its header, so the offset is the header's and the line count
    // is the keyword's. A reader started from this pair numbers the header correctly in its
    // messages.
    const std::streamoff at = ioLibrary.tellg();
    const int before = reader.Line();
    if (!reader.Next(line)) break;
    const std::vector<std::string> header = LibFields(line);
    // try_emplace keeps the first of several sections with the same package and part number, the
    // one ZYLPcbReadLibraryShape would find.
    if (at >= 0) oIndex.sections.try_emplace({LibFieldOf(header, 0), LibFieldOf(header, 1)}, at, before);
    pending = reader.Next(line);
  }
  if (reader.Refused()) oIndex.refusedLine = reader.Line();
  oIndex.built = true;
  LibRewind(ioLibrary);
}

}  // namespace

// Looks for the section from the start of the stream without an index. The first matching header
// decides: LibReadSection answers Found or Refused, and either ends the loop.
ZYLPcbLibraryScan ZYLPcbReadLibraryShape(std::istream& ioLibrary, const char* iPackage, const char* iPartNumber,
                                         ZYLPcbLibraryShape& oShape, std::string& oError) {
  oShape = ZYLPcbLibraryShape();
  oError.clear();
  LibRewind(ioLibrary);
  LibLineReader reader(ioLibrary);
  std::string line;
  ZYLPcbLibraryScan result = ZYLPcbLibraryScan::NotFound;
  bool pending = reader.Next(line);
  while (pending && result == ZYLPcbLibraryScan::NotFound) {
    if (!IsElectricalKeyword(line)) {
      pending = reader.Next(line);
      continue;
    }
    if (!reader.Next(line)) break;
    const std::vector<std::string> header = LibFields(line);
    if (LibFieldOf(header, 0) != (iPackage ? iPackage : "") || LibFieldOf(header, 1) != (iPartNumber ? iPartNumber : "")) {
      pending = reader.Next(line);
      continue;
    }
    result = LibReadSection(reader, header, oShape, oError);
  }
  return LibFinish(ioLibrary, reader, result, oShape, oError);
}

ZYLPcbLibraryScan ZYLPcbReadIndexedShape(std::istream& ioLibrary, ZYLPcbLibraryIndex& ioIndex, const char* iPackage,
                                         const char* iPartNumber, ZYLPcbLibraryShape& oShape, std::string& oError) {
  // The index is made at first use and again when the stream's length differs from the one it was
  // made for, as its offsets belong to that content.
  if (const std::streamoff length = LibLength(ioLibrary); !ioIndex.built || length != ioIndex.length)
    LibIndex(ioLibrary, length, ioIndex);
  oShape = ZYLPcbLibraryShape();
  oError.clear();
  const auto found = ioIndex.sections.find({iPackage ? iPackage : "", iPartNumber ? iPartNumber : ""});
  if (found == ioIndex.sections.end()) {
    LibRewind(ioLibrary);
    // After a refused line the index is incomplete, so a missing section cannot be called
    // NotFound: it might stand beyond that line. The answer is then the same refusal a reading
    // from the start would give.
    if (!ioIndex.refusedLine) return ZYLPcbLibraryScan::NotFound;
    oError = LibTooLong(ioIndex.refusedLine);
    return ZYLPcbLibraryScan::Refused;
  }
  LibRewind(ioLibrary);
  ioLibrary.seekg(found->second.first);
  LibLineReader reader(ioLibrary, found->second.second);
  std::string line;
  ZYLPcbLibraryScan result = ZYLPcbLibraryScan::NotFound;
  if (reader.Next(line)) result = LibReadSection(reader, LibFields(line), oShape, oError);
  return LibFinish(ioLibrary, reader, result, oShape, oError);
}

unsigned char SavePartRepresentation(const ZYLIProduct_var& iComponent, const char* iPackage,
                                     const ZYLUnicodeString& iDesignator, const char* iPartNumber, double, double,
                                     double, double, unsigned char iUsingCatalog) {
  ZYLPcbImportTrace(2, "-> SavePartRepresentation " + iDesignator.Std());
  unsigned char saved = 0;
  ZYLTry {
    saved = SavePart(iComponent, iPackage, iPartNumber, iUsingCatalog);
  }
  // The platform's error ends here: it is shown, flushed and turned into 0, so the caller goes on
  // to name and place the component but does not list it for the catalog.
  ZYLCatch(ZYLError, e) {
    ZYLPcbImportTrace(2, "ZYLPCBCreateBoardCmd:: SavePartRepresentation ***ERROR***");
    ShowError(e);
    e->Flush();
    saved = 0;
  }
  ZYLEndTry;
  ZYLPcbImportTrace(2, "<- SavePartRepresentation");
  return saved;
}
