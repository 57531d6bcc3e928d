// The shape and part file of a component made by a board file import.
//
// ZYLPcbReadLibraryShape scans a library stream from its start for the
// electrical section of a package and part number and reads its height and
// outline (no document is needed). A section opens at a line whose text
// after its first "." is exactly "ELECTRICAL"; its next line is the header
// (geometry name, part number, units word, height, separated by blanks or
// tabs; a field opening with '"' runs to the next '"'; a missing field is
// empty); the following lines up to one that begins with "." or the end of
// the file are outline points (loop label, x, y, included angle). Lengths
// are multiplied by 0.0254 for the units word "THOU", else kept; a height
// whose square is below 0.0001 becomes 1.0. Angles are kept as given. The
// first matching section wins. Refused (and nothing answered): a line
// longer than ZYLBoardMaxLineLength characters, anywhere before the end of
// the matching section, and a number of the matching section that is not
// finite ("inf"). The stream is moved back to its start in every
// case.
//
// SavePartRepresentation gives a new component its shape and, with the
// catalog in use, stores its part document as <import directory><part
// number>.ZYLPart. Part numbers that cannot be stored go to the context's
// error list: no library section, a shape that could not be given, a part
// number that is empty or holds a control character or one of \ / : * ? "
// < > |, and a part file that already exists, which is kept as it is. It
// answers 1 when a new part file was written, else 0. The shape itself is
// made by the component shape builder installed with
// ZYLPcbSetComponentShapeBuilder (by default the representation's);
// without one the component gets no shape and, with the catalog in use,
// its part number is reported. An error of the platform raised inside is
// traced, shown in a warning box when a frame exists, and answers 0.
#ifndef ZYLPcbComponentShape_h
#define ZYLPcbComponentShape_h

#include "ZYLIProduct.h"
#include "ZYLLists.h"
#include "ZYLMathPlane.h"
#include "ZYLUnicodeString.h"

#include <istream>
#include <map>
#include <string>
#include <utility>

struct ZYLPcbLibraryShape {
  double height = 0;
  ZYLRawColldouble points;  // triples x, y (millimetres), included angle
};

enum class ZYLPcbLibraryScan { Found, NotFound, Refused };

ZYLPcbLibraryScan ZYLPcbReadLibraryShape(std::istream& ioLibrary, const char* iPackage, const char* iPartNumber,
                                         ZYLPcbLibraryShape& oShape, std::string& oError);

// The electrical sections of one library stream, found in one scan made at
// the first ZYLPcbReadIndexedShape: for each package and part number the
// first section's header line (its offset and the number of the line before
// it), and the line that stopped the scan when one was refused.
// ZYLPcbReadIndexedShape then reads only the part's own section and
// answers what ZYLPcbReadLibraryShape answers on the same stream. An index
// belongs to one stream; it is made again when the stream's length is no
// longer the one it was made from (a library written again).
struct ZYLPcbLibraryIndex {
  bool built = false;
  std::streamoff length = -1;
  std::map<std::pair<std::string, std::string>, std::pair<std::streamoff, int>> sections;
  int refusedLine = 0;  // 0: none refused
};

ZYLPcbLibraryScan ZYLPcbReadIndexedShape(std::istream& ioLibrary, ZYLPcbLibraryIndex& ioIndex, const char* iPackage,
                                         const char* iPartNumber, ZYLPcbLibraryShape& oShape, std::string& oError);

// Builds the component's shape: the outline extruded from the plane along
// the direction to the height; colours and refreshes it. S_OK when built.
using ZYLPcbComponentShapeBuilder = HRESULT (*)(const ZYLIProduct_var& iComponent, const ZYLRawColldouble& iOutline,
                                                const ZYLMathPlane& iPlane, const double iDirection[3],
                                                double iHeight);
void ZYLPcbSetComponentShapeBuilder(ZYLPcbComponentShapeBuilder iBuilder);

// Whether a part number can name a part file.
bool ZYLPcbIsPartFileName(const std::string& iPartNumber);

unsigned char SavePartRepresentation(const ZYLIProduct_var& iComponent, const char* iPackage,
                                     const ZYLUnicodeString& iDesignator, const char* iPartNumber, double x, double y,
                                     double iAngle, double iThickness, unsigned char iUsingCatalog);

#endif
