// Reader of IDF 2.0 board files (".HEADER" with a BOARD_FILE record, board
// outline, drilled holes, the seven area sections and the placement) and of
// IDF 2.0 library files (".HEADER" with a LIBRARY_FILE record, electrical and
// mechanical sections), and the driver that turns a board file into calls of
// the board import's parse actions.
//
// Lexical layout: a record is one line (line end "\n" or "\r\n") of at most
// 1023 characters; its fields are separated by runs of blanks or tabs; a field
// that opens with '"' runs to the next '"' (the quotes are not part of it and
// it may hold blanks). A line whose first non-blank character is '.' followed
// by a letter or '_' is a keyword line (".BOARD_OUTLINE"); blank lines are
// skipped. Reals are read in the C locale (a '.' decimal point, an optional
// sign and exponent), integers as decimal digits; hexadecimal, "inf" and "nan"
// are not numbers.
//
// Sections: each opens with ".NAME" and closes with ".END_NAME" before the next
// keyword; the file begins with ".HEADER". A section of another name than the
// ones listed above is passed over (its lines are only checked for length and
// bytes). A loop is the run of consecutive loop records (label, x, y, included
// angle) with one label; a loop also ends where it comes back to its first
// point, so loops of one label follow each other. A record with the angle 360
// (or -360) is a full circle: the record before it, alone in its loop, is the
// centre and the record a point on the circle; the loop becomes two half
// circles (the point, the opposite point at 180, the point again at 180).
//
// Order of the actions (ZYLIdfParser::Parse): the whole board file, then the
// library file, are read and checked first; a refused file calls no action.
// Then: CreatePcbBoard (board name, units word, thickness) first; the board
// outline (the first loop labelled 0) to AddBoardRepresentation and every
// other loop of the outline section to AddPocket with the board; then the
// other sections in file order: each drilled hole to AddHole, each area to
// AddArea with the first loop labelled 0 of its section (its other loops to
// AddPocket with no product), the first placement (two records) to
// CreateComponentsList and each further one to AppendComponentsList with the
// list that the previous call returned (a null list from a failed call: the
// next placement starts a new list). Numbers are passed in file units.
//
// Ownership: the parser owns the point lists, the board reference and the
// component list that the actions return; it gives each back through the
// matching Release call once it is done with it (a point list right after
// the action it was built for, the board and the component list at the end),
// also when an action throws: an exception raised by an action passes through
// Parse to its caller.
//
// Failures: Parse and the Read functions return 0 and keep "file:line: cause"
// (GetParseError): a line over 1023 characters, a NUL byte, an empty file, a
// file that does not begin with ".HEADER", a header without its two records
// or of another file type, a section not closed before the next keyword or
// at the end of the file, a record whose fields do not fit its section (too
// few, too many, a text where a number stands), an integer out of range, a
// real that is not finite once converted ("1e400"), an angle beyond 360, a
// negative thickness, a hole of no diameter, a loop of fewer than three
// points, a full circle whose centre is not alone or lies on the circle, a
// board or an area whose section has loops but none labelled 0, a placement
// without its second record. The unit words are "MM" and "THOU".
#ifndef ZYLIdfParser_h
#define ZYLIdfParser_h

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// Bytes of one input file.
class ZYLIdfSource {
 public:
  static constexpr int EndOfFile = -1;
  virtual ~ZYLIdfSource() = default;
  // The next byte (0 to 255), or EndOfFile.
  virtual int Get() = 0;
  // The name that the parse errors give.
  virtual std::string GetFileName() const = 0;
};

// A source over a standard stream that the caller keeps open.
class ZYLIdfStreamSource : public ZYLIdfSource {
 public:
  ZYLIdfStreamSource(std::istream& iStream, std::string iFileName);
  int Get() override;
  std::string GetFileName() const override;

 private:
  std::istream& _in;
  std::string _name;
};

// Handles of what the actions build, opaque to the parser.
struct ZYLIdfBoardHandle;
struct ZYLIdfPointList;
struct ZYLIdfComponentList;

// The parse actions of the board import, in file units. Texts are never null
// (an absent field is ""). The Release calls hand back what the parser owns.
class ZYLIdfActions {
 public:
  virtual ~ZYLIdfActions() = default;
  virtual ZYLIdfBoardHandle* CreatePcbBoard(const char* iName, const char* iUnits, double iThickness) = 0;
  virtual ZYLIdfPointList* CreateList(double x, double y, double iAngle) = 0;
  virtual ZYLIdfPointList* AppendList(ZYLIdfPointList* ioList, double x, double y, double iAngle) = 0;
  virtual ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iOutline) = 0;
  // iProduct null: a cut-out of the area added last.
  virtual ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* iProduct, ZYLIdfPointList* iLoop) = 0;
  virtual ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* iBoard, double iDiameter, double x, double y,
                                     const char* iPlating, const char* iPart) = 0;
  virtual ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iLoop, const char* iType,
                                     const char* iSide, const char* iGroup, double iHeight1, double iHeight2,
                                     double iUnused) = 0;
  virtual ZYLIdfComponentList* CreateComponentsList(const char* iPackage, const char* iPartNumber,
                                                    const char* iDesignator, double x, double y, double iAngle,
                                                    const char* iSide, const char* iStatus) = 0;
  virtual ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList* ioList, const char* iPackage,
                                                    const char* iPartNumber, const char* iDesignator, double x,
                                                    double y, double iAngle, const char* iSide,
                                                    const char* iStatus) = 0;
  virtual void ReleaseList(ZYLIdfPointList* iList) = 0;
  virtual void ReleaseBoard(ZYLIdfBoardHandle* iBoard) = 0;
  virtual void ReleaseComponentsList(ZYLIdfComponentList* iList) = 0;
};

// What a file holds once read (file units, angles as given, full circles
// already split).
struct ZYLIdfPoint {
  double x = 0, y = 0, angle = 0;
};
struct ZYLIdfLoop {
  int32_t label = 0;
  int line = 0;  // of its first record
  std::vector<ZYLIdfPoint> points;
};
struct ZYLIdfHole {
  double diameter = 0, x = 0, y = 0;
  std::string plating, part;
};
struct ZYLIdfArea {
  std::string type, side, group;
  double height1 = 0, height2 = 0;
  std::vector<ZYLIdfLoop> loops;
};
struct ZYLIdfPlacement {
  std::string package, partNumber, designator;
  double x = 0, y = 0, angle = 0;
  std::string side, status;
};
// One section after the board outline, in file order.
struct ZYLIdfSection {
  enum Kind { Holes, Area, Placement } kind = Holes;
  std::vector<ZYLIdfHole> holes;
  ZYLIdfArea area;
  std::vector<ZYLIdfPlacement> placements;
};
struct ZYLIdfHeader {
  std::string fileType, version, source, date;
  int32_t fileVersion = 0;
};
struct ZYLIdfBoardFile {
  ZYLIdfHeader header;
  std::string name, units;
  double thickness = 0;
  std::vector<ZYLIdfLoop> outline;  // the outline section's loops, in file order
  std::vector<ZYLIdfSection> sections;
};
struct ZYLIdfLibraryPart {
  std::string section;  // "ELECTRICAL" or "MECHANICAL"
  std::string geometry, partNumber, units;
  double height = 0;
  std::vector<ZYLIdfLoop> loops;
};
struct ZYLIdfLibraryFile {
  ZYLIdfHeader header;
  std::vector<ZYLIdfLibraryPart> parts;
};

class ZYLIdfParser {
 public:
  static constexpr int MaxLineLength = 1023;

  // Reads and checks the board file, then the library file when one is
  // given; when both are sound, calls the actions (order above) and returns
  // 1. Otherwise returns 0 without calling any action.
  int Parse(ZYLIdfSource& iBoard, ZYLIdfSource* iLibrary, ZYLIdfActions& iActions);
  // Reads and checks one file alone: 1 when sound, 0 otherwise.
  int ReadBoard(ZYLIdfSource& iBoard);
  int ReadLibrary(ZYLIdfSource& iLibrary);

  const ZYLIdfBoardFile& GetBoard() const { return _board; }
  const ZYLIdfLibraryFile& GetLibrary() const { return _library; }
  // "file:line: cause" of the last refusal; empty after a success.
  const std::string& GetParseError() const { return _error; }

 private:
  ZYLIdfBoardFile _board;
  ZYLIdfLibraryFile _library;
  std::string _error;
};

#endif
