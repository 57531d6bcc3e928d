/*
 * Reads IDF board and library files into models, then replays a board model as calls on the
 * caller's actions. ReadWhole wraps both reads: it clears the model, runs ReadBoardFile or
 * ReadLibraryFile over a record reader, and turns a ZYLIdfRefusal thrown below it into an error
 * text and an empty model. The section readers share that one reader and step through it with
 * NextInSection, while LoopBuilder groups point records into loops. Parse reads its files
 * completely before Replay makes its first call, so a refused file triggers no action.
 */
#include "ZYLIdfParser.h"

#include "ZYLIdfRecordReader.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The stream is borrowed, not copied, and must outlive the source.
ZYLIdfStreamSource::ZYLIdfStreamSource(std::istream& iStream, std::string iFileName)
    : _in(iStream), _name(std::move(iFileName)) {}

// A byte comes out as 0 to 255, whatever the signedness of char on the platform.
int ZYLIdfStreamSource::Get() {
  const std::istream::int_type c = _in.get();
  return std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof()) ? EndOfFile
                                                                                     : static_cast<unsigned char>(c);
}

std::string ZYLIdfStreamSource::GetFileName() const { return _name; }

namespace {

constexpr double FullCircle = 360.0;

// Compares positions and ignores the angle. The tolerance grows with the first point's coordinate:
// 1e-9 up to a magnitude of 1, and 5e-6 at 5000.
bool SamePoint(const ZYLIdfPoint& a, const ZYLIdfPoint& b) {
  const auto near = [](double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(u)); };
  return near(a.x, b.x) && near(a.y, b.y);
}

// Gathers loop records into loops (layout: ZYLIdfParser.h).
class LoopBuilder {
 public:
  explicit LoopBuilder(std::vector<ZYLIdfLoop>& oLoops) : _loops(oLoops) {}

  // Appends the record to the current loop or opens a new one. A new loop starts after a closed
  // one, even under the same label, or when the label changes; the loop left behind is checked by
  // Finish first.
  void Add(const ZYLIdfRecordReader& iRecord) {
    iRecord.ExpectFields(4, 4, "loop record");
    const int32_t label = iRecord.Count(0, "loop label");
    const ZYLIdfPoint p{iRecord.Real(1, "x"), iRecord.Real(2, "y"), iRecord.Real(3, "angle")};
    if (std::fabs(p.angle) > FullCircle) iRecord.Refuse("angle beyond 360 degrees");
    if (_loops.empty() || _closed || _loops.back().label != label) {
      Finish();
      _loops.push_back({label, iRecord.Line(), {}});
      _closed = false;
    }
    std::vector<ZYLIdfPoint>& points = _loops.back().points;
    // A full circle arrives as two records, the centre and then a point on the circle with angle
    // 360 or -360. Any other number of points before it is refused, including none, as after a
    // closed loop.
    if (std::fabs(p.angle) == FullCircle) {
      if (points.size() != 1) iRecord.Refuse("full circle without its centre alone before it");
      const ZYLIdfPoint centre = points.front();
      if (SamePoint(centre, p)) iRecord.Refuse("full circle of no radius");
      const double half = p.angle / 2;
      // Replaces the centre by two half circles through the opposite point. Centre (10, 0) and
      // point (15, 0) with angle 360 become (15, 0), then (5, 0) with 180, then (15, 0) with 180;
      // with -360 both halves are -180.
      points = {{p.x, p.y, centre.angle}, {2 * centre.x - p.x, 2 * centre.y - p.y, half}, {p.x, p.y, half}};
      _closed = true;
      return;
    }
    points.push_back(p);
    // Three records are the least that can close: out to a second point and back to the first, as
    // two arcs do. The repeated first point stays in the list.
    _closed = points.size() >= 3 && SamePoint(points.front(), points.back());
  }

  // Checks the last loop; call once the section's records are read.
  void Finish() const {
    // A loop ended by a label change or by the section's end need not repeat its first point, but
    // it needs three points. An empty list passes.
    if (!_loops.empty() && _loops.back().points.size() < 3)
      throw ZYLIdfRefusal{_loops.back().line, "loop of fewer than three points"};
  }

 private:
  std::vector<ZYLIdfLoop>& _loops;
  bool _closed = false;
};

// Section reading: true with the next record of section iName, false at its
// ".END_" line; refuses another keyword or the end of the file.
bool NextInSection(ZYLIdfRecordReader& ioReader, const std::string& iName) {
  // The end of the file is reported by a direct throw with the reader's line and the section's
  // name.
  if (!ioReader.Next())
    throw ZYLIdfRefusal{ioReader.Line(), "section ." + iName + " not closed at the end of the file"};
  if (!ioReader.IsKeyword()) return true;
  if (ioReader.Keyword() == "END_" + iName) {
    if (ioReader.Fields().size() != 1) ioReader.Refuse("text after .END_" + iName);
    return false;
  }
  // Refuse has to leave by a throw here, since this path returns no value.
  ioReader.Refuse("section ." + iName + " not closed before ." + ioReader.Keyword());
}

// Checks that the current record is a lone opening keyword. An .END_ line met here has no open
// section, because NextInSection consumes the one that matches.
void OpenSection(const ZYLIdfRecordReader& iReader) {
  if (!iReader.IsKeyword()) iReader.Refuse("record outside a section");
  if (iReader.Keyword().rfind("END_", 0) == 0) iReader.Refuse("." + iReader.Keyword() + " without its section");
  if (iReader.Fields().size() != 1) iReader.Refuse("text after ." + iReader.Keyword());
}

bool IsUnit(const std::string& iWord) { return iWord == "MM" || iWord == "THOU"; }

// Reads the header section. oName and oUnits go together: both are given for a board, which has
// two records, and both are null for a library, which has one.
void ReadHeader(ZYLIdfRecordReader& ioReader, const char* iFileType, ZYLIdfHeader& oHeader, std::string* oName,
                std::string* oUnits) {
  if (!ioReader.Next() || !ioReader.IsKeyword() || ioReader.Keyword() != "HEADER")
    ioReader.Refuse("the file does not begin with .HEADER");
  if (ioReader.Fields().size() != 1) ioReader.Refuse("text after .HEADER");
  int records = 0;
  const int expected = oName ? 2 : 1;
  while (NextInSection(ioReader, "HEADER")) {
    // Tested before the record is used, so a library's second record is refused before the null
    // oName and oUnits would be written through.
    if (++records > expected) ioReader.Refuse("header with more than " + std::to_string(expected) + " records");
    if (records == 1) {
      ioReader.ExpectFields(5, 5, "file record");
      const auto& f = ioReader.Fields();
      if (f[0] != iFileType) ioReader.Refuse("not a " + std::string(iFileType) + " but " + f[0]);
      const double version = ioReader.Real(1, "IDF version");
      // Accepts 2.0 up to but not including 3.0; the version's original text is what the header
      // keeps.
      if (version < 2.0 || version >= 3.0) ioReader.Refuse("IDF version " + f[1] + " is not read");
      oHeader = {f[0], f[1], f[2], f[3], ioReader.Count(4, "file version")};
    } else {
      ioReader.ExpectFields(2, 2, "board record");
      *oName = ioReader.Fields()[0];
      *oUnits = ioReader.Fields()[1];
      if (!IsUnit(*oUnits)) ioReader.Refuse("unit word \"" + *oUnits + "\" is neither MM nor THOU");
    }
  }
  // The count tells which record is missing: 0 means the file record, and 1, possible for a board
  // alone, means the board record.
  if (records < expected) ioReader.Refuse("header without its " + std::string(records ? "board" : "file") + " record");
}

// The skipped records are not interpreted, but the section must still end with its own .END_ line,
// as NextInSection demands.
void SkipSection(ZYLIdfRecordReader& ioReader, const std::string& iName) {
  while (NextInSection(ioReader, iName)) {
  }
}

// Answers a pointer into the vector, valid while the vector is unchanged. Replay compares
// addresses with it, so a second loop labelled 0 is treated as a pocket.
const ZYLIdfLoop* FirstOutline(const std::vector<ZYLIdfLoop>& iLoops) {
  for (const ZYLIdfLoop& loop : iLoops)
    if (loop.label == 0) return &loop;
  return nullptr;
}

// Reads loop records to the end of the section. iHaveRecord says that the reader already stands on
// the first loop record; iSectionLine is the line blamed when no loop has label 0. A section
// without loops passes here, and a caller that needs one checks for itself.
void ReadLoops(ZYLIdfRecordReader& ioReader, const std::string& iName, std::vector<ZYLIdfLoop>& oLoops,
               bool iHaveRecord, int iSectionLine) {
  LoopBuilder loops(oLoops);
  // The short circuit keeps a record already read from being stepped over.
  for (bool more = iHaveRecord || NextInSection(ioReader, iName); more; more = NextInSection(ioReader, iName))
    loops.Add(ioReader);
  loops.Finish();
  if (!oLoops.empty() && !FirstOutline(oLoops))
    throw ZYLIdfRefusal{iSectionLine, "section ." + iName + " without a loop labelled 0"};
}

void ReadOutline(ZYLIdfRecordReader& ioReader, ZYLIdfBoardFile& ioBoard) {
  // Taken before the reader moves on, so that a missing outline loop is reported at the section's
  // opening line.
  const int line = ioReader.Line();
  if (!NextInSection(ioReader, "BOARD_OUTLINE")) ioReader.Refuse("board outline without its thickness");
  ioReader.ExpectFields(1, 1, "thickness record");
  ioBoard.thickness = ioReader.Real(0, "thickness");
  // Zero is accepted as a thickness.
  if (ioBoard.thickness < 0) ioReader.Refuse("negative board thickness");
  ReadLoops(ioReader, "BOARD_OUTLINE", ioBoard.outline, false, line);
}

void ReadHoles(ZYLIdfRecordReader& ioReader, std::vector<ZYLIdfHole>& oHoles) {
  while (NextInSection(ioReader, "DRILLED_HOLES")) {
    ioReader.ExpectFields(5, 5, "drilled hole record");
    ZYLIdfHole hole{ioReader.Real(0, "diameter"), ioReader.Real(1, "x"), ioReader.Real(2, "y"),
                    ioReader.Fields()[3], ioReader.Fields()[4]};
    // Written as a negated test so that a NaN would be refused along with zero and negative
    // diameters.
    if (!(hole.diameter > 0)) ioReader.Refuse("hole of no diameter");
    oHoles.push_back(std::move(hole));
  }
}

// A component takes two records: package, part number and designator first, then position, angle,
// side and status. A section that ends between the two is refused.
void ReadPlacements(ZYLIdfRecordReader& ioReader, std::vector<ZYLIdfPlacement>& oPlacements) {
  while (NextInSection(ioReader, "PLACEMENT")) {
    ioReader.ExpectFields(3, 3, "component record");
    ZYLIdfPlacement p;
    p.package = ioReader.Fields()[0];
    p.partNumber = ioReader.Fields()[1];
    p.designator = ioReader.Fields()[2];
    if (!NextInSection(ioReader, "PLACEMENT")) ioReader.Refuse("component record without its placement record");
    ioReader.ExpectFields(5, 5, "placement record");
    p.x = ioReader.Real(0, "x");
    p.y = ioReader.Real(1, "y");
    p.angle = ioReader.Real(2, "angle");
    p.side = ioReader.Fields()[3];
    p.status = ioReader.Fields()[4];
    oPlacements.push_back(std::move(p));
  }
}

// The fields that an area's type record may hold after its side word.
size_t AreaExtraFields(const std::string& iType) {
  if (iType == "PLACE_KEEPOUT") return 2;
  if (iType == "OTHER_OUTLINE" || iType == "PLACE_REGION") return 1;
  return 0;
}

// Reads an area section whose keyword the caller has already put in oArea.type. An optional type
// record may come first: "TOP 1.5" sets the side and height1, whereas a record opening with an
// integer is already the first loop point.
void ReadArea(ZYLIdfRecordReader& ioReader, ZYLIdfArea& oArea) {
  const int line = ioReader.Line();
  const std::string& name = oArea.type;
  bool haveRecord = NextInSection(ioReader, name);
  // The type record is the first one when it does not open with a label.
  if (haveRecord && !ZYLIdfRecordReader::LooksInteger(ioReader.Fields()[0])) {
    ioReader.ExpectFields(1, 1 + AreaExtraFields(name), "area type record");
    const auto& f = ioReader.Fields();
    oArea.side = f[0];
    // The second field is a group name for a place region and a height for the other types that
    // allow one.
    if (name == "PLACE_REGION") {
      if (f.size() > 1) oArea.group = f[1];
    } else {
      if (f.size() > 1) oArea.height1 = ioReader.Real(1, "height");
      if (f.size() > 2) oArea.height2 = ioReader.Real(2, "height");
    }
    // The type record is used up, so ReadLoops has to fetch the next one itself.
    haveRecord = false;
  }
  ReadLoops(ioReader, name, oArea.loops, haveRecord, line);
  // A type record alone makes no area. Replay depends on this check, because it uses the area's
  // outline without a null test.
  if (oArea.loops.empty()) throw ZYLIdfRefusal{line, "section ." + name + " without a loop"};
}

bool IsArea(const std::string& iName) {
  static const char* const kAreas[] = {"ROUTE_KEEPOUT", "ROUTE_OUTLINE", "PLACE_OUTLINE", "OTHER_OUTLINE",
                                       "VIA_KEEPOUT",   "PLACE_KEEPOUT", "PLACE_REGION"};
  return std::any_of(std::begin(kAreas), std::end(kAreas), [&](const char* a) { return iName == a; });
}

// Reads the header, then the sections in any order. The board outline must occur exactly once and
// is kept apart; holes, placements and areas go into oBoard.sections in file order, the order in
// which Replay later visits them.
void ReadBoardFile(ZYLIdfRecordReader& ioReader, ZYLIdfBoardFile& oBoard) {
  ReadHeader(ioReader, "BOARD_FILE", oBoard.header, &oBoard.name, &oBoard.units);
  bool outline = false;
  while (ioReader.Next()) {
    OpenSection(ioReader);
    // Copied, because the reader's keyword changes while the section's records are read.
    const std::string name = ioReader.Keyword();
    if (name == "BOARD_OUTLINE") {
      if (outline) ioReader.Refuse("second .BOARD_OUTLINE section");
      outline = true;
      ReadOutline(ioReader, oBoard);
    } else if (name == "DRILLED_HOLES") {
      ZYLIdfSection s;
      s.kind = ZYLIdfSection::Holes;
      ReadHoles(ioReader, s.holes);
      oBoard.sections.push_back(std::move(s));
    } else if (name == "PLACEMENT") {
      ZYLIdfSection s;
      s.kind = ZYLIdfSection::Placement;
      ReadPlacements(ioReader, s.placements);
      oBoard.sections.push_back(std::move(s));
    } else if (IsArea(name)) {
      ZYLIdfSection s;
      s.kind = ZYLIdfSection::Area;
      s.area.type = name;
      ReadArea(ioReader, s.area);
      oBoard.sections.push_back(std::move(s));
    } else if (name == "HEADER") {
      ioReader.Refuse("second .HEADER section");
    } else {
      // Unknown sections are passed over rather than refused.
      SkipSection(ioReader, name);
    }
  }
  if (!outline) ioReader.Refuse("no .BOARD_OUTLINE section");
}

// Collects the electrical and mechanical parts. Each part carries its own unit word, checked like
// the board's, and may come without loops, since ReadLoops lets an empty list pass.
void ReadLibraryFile(ZYLIdfRecordReader& ioReader, ZYLIdfLibraryFile& oLibrary) {
  ReadHeader(ioReader, "LIBRARY_FILE", oLibrary.header, nullptr, nullptr);
  while (ioReader.Next()) {
    OpenSection(ioReader);
    const std::string name = ioReader.Keyword();
    if (name != "ELECTRICAL" && name != "MECHANICAL") {
      if (name == "HEADER") ioReader.Refuse("second .HEADER section");
      SkipSection(ioReader, name);
      continue;
    }
    const int line = ioReader.Line();
    ZYLIdfLibraryPart part;
    part.section = name;
    if (!NextInSection(ioReader, name)) ioReader.Refuse("section ." + name + " without its header record");
    ioReader.ExpectFields(4, 4, "part header record");
    part.geometry = ioReader.Fields()[0];
    part.partNumber = ioReader.Fields()[1];
    part.units = ioReader.Fields()[2];
    if (!IsUnit(part.units)) ioReader.Refuse("unit word \"" + part.units + "\" is neither MM nor THOU");
    part.height = ioReader.Real(3, "height");
    ReadLoops(ioReader, name, part.loops, false, line);
    oLibrary.parts.push_back(std::move(part));
  }
}

// Runs a read so that the model is either complete or empty. A refusal yields text such as
// "board.idf:7: negative board thickness"; exceptions of other types pass through to the caller.
template <class Read, class Model>
int ReadWhole(ZYLIdfSource& iSource, Model& oModel, std::string& oError, Read iRead) {
  oModel = Model{};
  oError.clear();
  ZYLIdfRecordReader reader(iSource);
  try {
    iRead(reader, oModel);
    return 1;
  } catch (const ZYLIdfRefusal& refusal) {
    oModel = Model{};
    oError = iSource.GetFileName() + ":" + std::to_string(refusal.line) + ": " + refusal.cause;
    return 0;
  }
}

// Hands back what the actions return when it leaves scope.
template <class T, void (ZYLIdfActions::*Release)(T*)>
class Owned {
 public:
  Owned(ZYLIdfActions& iActions, T* iHandle = nullptr) : _actions(iActions), _handle(iHandle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Reset(nullptr); }
  T* Get() const { return _handle; }
  // Takes what an action returned in place of the handle held; the same
  // handle, or a null one, keeps it.
  void Take(T* iHandle) {
    // The handle held is set aside without a release before the new one is stored: an append that
    // answers another handle has replaced the old one.
    if (iHandle && iHandle != _handle) {
      _handle = nullptr;
      Reset(iHandle);
    }
  }
  // Releases the handle held, if any, after storing the new one. iHandle must not be the handle
  // already held, which would be released and yet kept; Take tests for that.
  void Reset(T* iHandle) {
    T* old = _handle;
    _handle = iHandle;
    if (old) (_actions.*Release)(old);
  }

 private:
  ZYLIdfActions& _actions;
  T* _handle;
};

using OwnedList = Owned<ZYLIdfPointList, &ZYLIdfActions::ReleaseList>;
using OwnedBoard = Owned<ZYLIdfBoardHandle, &ZYLIdfActions::ReleaseBoard>;
using OwnedComponents = Owned<ZYLIdfComponentList, &ZYLIdfActions::ReleaseComponentsList>;

// Walks a board model and turns it into action calls, holding the board and component handles
// until it is destroyed. It refers to the model and the actions without copying them, so both must
// outlive it.
class Replay {
 public:
  Replay(const ZYLIdfBoardFile& iBoard, ZYLIdfActions& iActions)
      : _file(iBoard), _actions(iActions), _board(iActions), _components(iActions) {}

  void Run() {
    _board.Reset(_actions.CreatePcbBoard(_file.name.c_str(), _file.units.c_str(), _file.thickness));
    ZYLIdfBoardHandle* board = _board.Get();
    if (board) {
      // The outline goes first, wherever it stands among the loops; the remaining loops follow as
      // pockets of the board.
      const ZYLIdfLoop* outline = FirstOutline(_file.outline);
      if (outline) Consume(*outline, [&](ZYLIdfPointList* l) { _actions.AddBoardRepresentation(board, l); });
      for (const ZYLIdfLoop& loop : _file.outline)
        if (&loop != outline) Consume(loop, [&](ZYLIdfPointList* l) { _actions.AddPocket(board, l); });
    }
    for (const ZYLIdfSection& section : _file.sections) {
      switch (section.kind) {
        case ZYLIdfSection::Holes:
          // Without a board, holes are left out, while areas and placements are still replayed.
          if (board)
            for (const ZYLIdfHole& h : section.holes)
              _actions.AddHole(board, h.diameter, h.x, h.y, h.plating.c_str(), h.part.c_str());
          break;
        case ZYLIdfSection::Area: Area(section.area, board); break;
        case ZYLIdfSection::Placement:
          for (const ZYLIdfPlacement& p : section.placements) Place(p);
          break;
      }
    }
  }

 private:
  // Builds a point list from the loop, lends it to iAction and releases it on return. If the list
  // cannot be created, iAction is not called.
  template <class Action>
  void Consume(const ZYLIdfLoop& iLoop, Action iAction) {
    OwnedList list(_actions);
    for (const ZYLIdfPoint& p : iLoop.points) {
      if (!list.Get())
        list.Reset(_actions.CreateList(p.x, p.y, p.angle));
      else
        list.Take(_actions.AppendList(list.Get(), p.x, p.y, p.angle));
      // Can hold only after CreateList, because Take ignores a null answer and keeps the list.
      if (!list.Get()) return;
    }
    iAction(list.Get());
  }

  void Area(const ZYLIdfArea& iArea, ZYLIdfBoardHandle* iBoard) {
    const ZYLIdfLoop* outline = FirstOutline(iArea.loops);
    // Never null for a parsed board: ReadArea refuses an area without loops, and ReadLoops refuses
    // loops without a label 0.
    Consume(*outline, [&](ZYLIdfPointList* l) {
      _actions.AddArea(iBoard, l, iArea.type.c_str(), iArea.side.c_str(), iArea.group.c_str(), iArea.height1,
                       iArea.height2, 0.0);
    });
    // An area's inner loops are sent as pockets with a null board, unlike those of the board
    // outline.
    for (const ZYLIdfLoop& loop : iArea.loops)
      if (&loop != outline) Consume(loop, [&](ZYLIdfPointList* l) { _actions.AddPocket(nullptr, l); });
  }

  void Place(const ZYLIdfPlacement& p) {
    // One component list gathers the placements of all the sections. While creation answers null,
    // the next placement tries to create it again.
    if (!_components.Get()) {
      _components.Reset(_actions.CreateComponentsList(p.package.c_str(), p.partNumber.c_str(), p.designator.c_str(),
                                                      p.x, p.y, p.angle, p.side.c_str(), p.status.c_str()));
      return;
    }
    _components.Take(_actions.AppendComponentsList(_components.Get(), p.package.c_str(), p.partNumber.c_str(),
                                                   p.designator.c_str(), p.x, p.y, p.angle, p.side.c_str(),
                                                   p.status.c_str()));
  }

  const ZYLIdfBoardFile& _file;
  ZYLIdfActions& _actions;
  // Members are destroyed in reverse order, so the component list is released before the board.
  OwnedBoard _board;
  OwnedComponents _components;
};

}  // namespace

int ZYLIdfParser::ReadBoard(ZYLIdfSource& iBoard) { return ReadWhole(iBoard, _board, _error, ReadBoardFile); }

int ZYLIdfParser::ReadLibrary(ZYLIdfSource& iLibrary) {
  return ReadWhole(iLibrary, _library, _error, ReadLibraryFile);
}

// Answers 1 once the files are read and the board replayed, whatever the actions returned. The
// library's parts are not replayed; without iLibrary, the library model of an earlier read stays
// as it was.
int ZYLIdfParser::Parse(ZYLIdfSource& iBoard, ZYLIdfSource* iLibrary, ZYLIdfActions& iActions) {
  if (!ReadBoard(iBoard)) return 0;
  if (iLibrary && !ReadLibrary(*iLibrary)) {
    // A refused library discards the board just read too, while _error keeps the library's
    // message.
    _board = ZYLIdfBoardFile{};
    return 0;
  }
  // The temporary is destroyed at the end of this statement, so the handles are released before
  // Parse returns.
  Replay(_board, iActions).Run();
  return 1;
}
