/*
 * Turns a picked run of plant elements into a chain of points and segments, measures its length,
 * and writes it together with a block of cable data as two text files. ProcessConduitSegments
 * walks the elements once and hands the connector each one answers to the next as its predecessor.
 * The three element handlers reduce an element to a few points, and AddCoordsToList turns those
 * into segments that refer to the shared point list by position. WriteSegmentData only reads the
 * lists, so a line must be built first, while GetTotalLength rebuilds them and replaces what was
 * there.
 */
#include "ZYLPpdConduit.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLPpdUtilsTrace.h"
#include "ZYLRecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {
constexpr const char* ZYLPpdConduitGlobalFile = "ZYLGlb";
constexpr const char* ZYLPpdConduitSegmentFile = "ZYLSeg";
constexpr int ZYLPpdConduitNumberSize = 64;
// Two positions closer than this (model units, mm) are the same place.
constexpr double ZYLPpdConduitSamePlace = 1.0;
// Model units (mm) to the metres of the segment file.
constexpr double ZYLPpdConduitToMetre = 0.001;
// Sine of the angle under which two directions count as parallel.
constexpr double ZYLPpdConduitParallelSine = 1e-9;
// Degrees to the factor of bend lengths: 3.142 / 180, as the cable pull
// program's own lengths are computed.
constexpr double ZYLPpdConduitBendFactor = 0.017455555555555554;
// Angles are converted with the full value of pi, but bend lengths use the 3.142 factor above, so
// a quarter bend with legs of 1000 counts 1571.0 and not 1570.8. Sharing one constant would change
// the lengths.
constexpr double ZYLPpdConduitRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double ZYLPpdConduitStraightAngle = 180.0;
// These bytes reach the file unchanged only because both writers open it in binary mode.
constexpr const char* ZYLPpdConduitLineEnd = "\r\r\n";
// Kept as text because it is pasted straight into the global file; it is 3 inches in metres (3 *
// 0.0254), in step with the RACEWAYSIZE and unit lines there.
constexpr const char* ZYLPpdConduitDefaultDiameter = "0.0762";
// Searched for as a part of the property name, not compared whole.
constexpr const char* ZYLPpdConduitDiameterName = "Inside_Diameter";
constexpr const char* ZYLPpdConduitClass = "Conduit";
constexpr const char* ZYLPpdConduitElbowClass = "Conduit Elbow";

// A join that fails gives an empty string, which both writers later take as having no path.
ZYLUnicodeString ZYLPpdConduitJoin(const char* iFolder, const char* iName) {
  char path[ZYLMaxPath];
  return ZYLMakePath(iFolder, iName, path, sizeof path) == 0 ? ZYLUnicodeString(path) : ZYLUnicodeString();
}

// The origin and the direction (first vector) of a connector or node.
bool ZYLPpdConduitPosition(const ZYLBaseUnknown_var& iObject, ZYLMathPoint& oPoint) {
  // An object without a location answers false and leaves oPoint as the caller set it.
  ZYLIAECLocation_var location(iObject.Get());
  if (!location) return false;
  double origin[3] = {0.0, 0.0, 0.0};
  location->GetOriginPoint(origin);
  oPoint = ZYLMathPoint(origin);
  return true;
}

// An object without a location gives the zero vector. The callers' parallel test then succeeds, so
// they treat the pair as a straight and never divide by a zero norm.
ZYLMathVector ZYLPpdConduitDirection(const ZYLBaseUnknown_var& iObject) {
  ZYLIAECLocation_var location(iObject.Get());
  double first[3] = {0.0, 0.0, 0.0}, second[3] = {0.0, 0.0, 0.0};
  if (location) location->GetVectors(first, second);
  return ZYLMathVector(first);
}

// The connectors of an element in order (none when it is no connectable).
std::vector<ZYLBaseUnknown_var> ZYLPpdConduitConnectors(const ZYLBaseUnknown_var& iElement) {
  std::vector<ZYLBaseUnknown_var> result;
  ZYLIAECConnectable_var connectable(iElement.Get());
  if (!connectable) return result;
  // The returned list belongs to the caller, so the pointer frees it on every return.
  std::unique_ptr<ZYLListValZYLIAECConnector_var> list(connectable->ListConnectors());
  if (!list) return result;
  for (int i = 1; i <= list->Size(); ++i) {
    ZYLMathPoint unused;
    // Connectors without a position are left out here, which is why the loops over this result can
    // ignore the answer of ZYLPpdConduitPosition.
    if (ZYLPpdConduitPosition(ZYLBaseUnknown_var((*list)[i].Get()), unused)) result.emplace_back((*list)[i].Get());
  }
  return result;
}

// Compares identity, not place: two connectors of neighbouring elements at one spot are still
// different, and a null on either side is never the same.
bool ZYLPpdConduitSame(const ZYLBaseUnknown_var& iOne, const ZYLBaseUnknown_var& iOther) {
  return iOne && iOther && iOne->IsEqual(iOther.Get());
}

// Writes one line ended by CR CR LF; false when the stream failed.
bool ZYLPpdConduitLine(std::FILE* iFile, const char* iText) {
  return std::fputs(iText, iFile) >= 0 && std::fputs(ZYLPpdConduitLineEnd, iFile) >= 0;
}

// Closes the file on every exit.
struct ZYLPpdConduitFileCloser {
  // The result of the close is lost here; WriteGlobalData needs it and therefore closes its file
  // itself.
  void operator()(std::FILE* iFile) const { std::fclose(iFile); }
};
using ZYLPpdConduitFile = std::unique_ptr<std::FILE, ZYLPpdConduitFileCloser>;

}  // namespace

ZYLPpdSegData::ZYLPpdSegData(const int& iKind, const int& iFirst, const int& iSecond)
    : _first(iFirst), _second(iSecond), _third(-1), _kind(iKind) {}

ZYLPpdSegData::ZYLPpdSegData(const int& iKind, const int& iFirst, const int& iSecond, const int& iThird)
    : _first(iFirst), _second(iSecond), _third(iThird), _kind(iKind) {}

// The caller's array must hold three entries. Test the kind before using the third, since -1 in a
// straight is not a position.
void ZYLPpdSegData::GetSegmentData(int& oKind, int oIndices[3]) const {
  oKind = _kind;
  oIndices[0] = _first;
  oIndices[1] = _second;
  oIndices[2] = _third;
}

// The empty folder makes SetEDSAPath return at once, so both file paths stay empty until it is
// called with a real one.
ZYLPpdConduit::ZYLPpdConduit() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Constructor\n");
  SetEDSAPath(ZYLUnicodeString());
}

ZYLPpdConduit::ZYLPpdConduit(const ZYLUnicodeString& iDirectory) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Constructor\n");
  SetEDSAPath(iDirectory);
}

ZYLPpdConduit::~ZYLPpdConduit() { ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Destructor\n"); }

void ZYLPpdConduit::SetEDSAPath(const ZYLUnicodeString& iDirectory) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::SetEDSAPath\n");
  // Returning before the two resets keeps the paths of an earlier call.
  if (iDirectory.IsEmpty()) return;
  _globalDataPath = ZYLUnicodeString();
  _segmentDataPath = ZYLUnicodeString();
  ZYLRecord* record = ZYLRecord::GetMain();
  const char* recorded = ZYLGetEnv("DUD_ODT_OUT");
  char folder[ZYLMaxPath] = "";
  // The recorder's folder wins only in a replay or capture with the variable set and not empty;
  // otherwise the private folder is asked for, and a failure there clears the buffer so that the
  // test below falls back to iDirectory.
  if (record && (record->IsReplay() || record->IsCapture()) && recorded && *recorded)
    std::snprintf(folder, sizeof folder, "%s", recorded);
  else if (ZYLGetPrivateTempDirectory(folder, sizeof folder) != 0)
    folder[0] = 0;
  // This points into the local buffer or into iDirectory, so it must not outlive the call; the
  // joins below copy the path they build.
  const char* base = folder[0] ? folder : iDirectory.ConvertToChar();
  _globalDataPath = ZYLPpdConduitJoin(base, ZYLPpdConduitGlobalFile);
  _segmentDataPath = ZYLPpdConduitJoin(base, ZYLPpdConduitSegmentFile);
}

void ZYLPpdConduit::SetCableDia(const double& iDiameter) {
  char text[ZYLPpdConduitNumberSize];
  // Six significant digits survive: 0.07620001 is kept as "0.0762". WriteGlobalData writes this
  // same text, so the file shows the rounded value.
  std::snprintf(text, sizeof text, "%g", iDiameter);
  _cableDiameter = text;
}

double ZYLPpdConduit::GetCableDia() const {
  double value = 0.0;
  // Reading stops at the first character that is not part of a number. The 0 for unreadable text
  // makes WriteGlobalData use the default diameter.
  if (std::sscanf(_cableDiameter.ConvertToChar(), "%le", &value) != 1) return 0.0;
  return value;
}

void ZYLPpdConduit::SetJobFilePath(const ZYLUnicodeString& iPath) {
  if (!iPath.IsEmpty()) _jobFilePath = iPath;
}

// Both lists go together, because segments hold positions in the point list and would refer to
// nothing without it.
void ZYLPpdConduit::RemoveAllEntriesFromZYLLISTV() {
  _segments.clear();
  _points.clear();
}

// Each element adds only what leads on from its predecessor. A conduit, an elbow and a conduit
// that meet end to end give points 1 and 2 as a straight, then corner 3 and end 4 as a bend from
// 2, then point 5 as a straight from 4: five points, three segments.
int ZYLPpdConduit::ProcessConduitSegments(int iMode, ZYLListValZYLBaseUnknown_var* iElements) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::ProcessConduitSegments\n");
  // Clearing comes before the checks, so a null or too short list leaves an empty centre line and
  // not the one of an earlier run.
  RemoveAllEntriesFromZYLLISTV();
  if (!iElements) return 0;
  const int size = iElements->Size();
  if (size < 2) {
    ZYLPpdUtilsTrace(2).TraPrint(1, "Insufficient Number of Objects Selected(< 2)\n");
    return 0;
  }
  // Holds the connector where the run left the last element handled; null makes the next handler
  // treat its element as the start of a run.
  ZYLBaseUnknown_var previous;
  for (int i = 1; i <= size; ++i) {
    const ZYLBaseUnknown_var element = (*iElements)[i];
    // A null entry is passed over and leaves the predecessor as it is, though the element before
    // it has already been handled as if nothing followed.
    if (!element) continue;
    const ZYLBaseUnknown_var next = i < size ? (*iElements)[i + 1] : ZYLBaseUnknown_var();
    if (ZYLIAECString_var(element.Get()))
      previous = ProcessAECStrings(iMode, element, next, previous);
    else if (ZYLIAECSegment_var(element.Get()))
      previous = ProcessAECSegments(iMode, element, next, previous);
    else
      previous = ProcessAECOthers(iMode, element, next, previous);
  }
  return 0;
}

// Picks where the run leaves iElement. With a next element the two connector sets are compared and
// iPrevious plays no part; without one, the exit is chosen by distance from iPrevious. A null
// answer means no joint was found.
ZYLBaseUnknown_var ZYLPpdConduit::GetCommonConnector(int iMode, const ZYLBaseUnknown_var& iElement,
                                                     const ZYLBaseUnknown_var& iNext,
                                                     const ZYLBaseUnknown_var& iPrevious) {
  const std::vector<ZYLBaseUnknown_var> mine = ZYLPpdConduitConnectors(iElement);
  ZYLBaseUnknown_var answer;
  if (iNext) {
    const std::vector<ZYLBaseUnknown_var> theirs = ZYLPpdConduitConnectors(iNext);
    if (iMode == CoincidentConnectors) {
      for (const ZYLBaseUnknown_var& c : mine) {
        ZYLMathPoint p;
        ZYLPpdConduitPosition(c, p);
        for (const ZYLBaseUnknown_var& d : theirs) {
          ZYLMathPoint q;
          ZYLPpdConduitPosition(d, q);
          // The search does not stop at a match, so with several coincident pairs the last
          // connector in list order is answered.
          if (p.DistanceTo(q) < ZYLPpdConduitSamePlace) answer = c;
        }
      }
    } else if (iMode == NearestConnectors && mine.size() >= 2) {
      // The connector of the nearest pair over all pairs (the first such).
      double best = std::numeric_limits<double>::infinity();
      for (const ZYLBaseUnknown_var& c : mine) {
        ZYLMathPoint p;
        ZYLPpdConduitPosition(c, p);
        for (const ZYLBaseUnknown_var& d : theirs) {
          ZYLMathPoint q;
          ZYLPpdConduitPosition(d, q);
          const double distance = p.DistanceTo(q);
          // The strict comparison keeps the first of several equally near pairs, so the result
          // depends on the connector order.
          if (distance < best) {
            best = distance;
            answer = c;
          }
        }
      }
    }
    return answer;
  }
  ZYLMathPoint from;
  if (!iPrevious || !ZYLPpdConduitPosition(iPrevious, from)) return answer;
  double best = 0.0;
  for (const ZYLBaseUnknown_var& c : mine) {
    ZYLMathPoint p;
    ZYLPpdConduitPosition(c, p);
    const double distance = p.DistanceTo(from);
    // Leaves out the connector where the run came in. Without this the entry itself would be the
    // nearest one and the last element would add no length.
    if (distance <= ZYLPpdConduitSamePlace) continue;
    if (!answer || distance < best) {
      answer = c;
      best = distance;
    }
  }
  return answer;
}

// Finds the connector of iElement nearest to iConnector, other than iConnector itself. The mode
// has no influence; the answer is null when no other connector exists.
ZYLBaseUnknown_var ZYLPpdConduit::GetSpecialConnector(int, const ZYLBaseUnknown_var& iElement,
                                                      const ZYLBaseUnknown_var& iConnector) {
  ZYLBaseUnknown_var answer;
  ZYLMathPoint from;
  if (!iElement || !iConnector || !ZYLPpdConduitPosition(iConnector, from)) return answer;
  double best = 0.0;
  for (const ZYLBaseUnknown_var& c : ZYLPpdConduitConnectors(iElement)) {
    if (ZYLPpdConduitSame(c, iConnector)) continue;
    ZYLMathPoint p;
    ZYLPpdConduitPosition(c, p);
    const double distance = p.DistanceTo(from);
    if (!answer || distance < best) {
      answer = c;
      best = distance;
    }
  }
  return answer;
}

// Keeps the order first, second, and drops a connector that is null or has no position, so the
// result holds zero to two points. AddCoordsToList decides what a shorter result means.
ZYLPpdConduit::Points ZYLPpdConduit::GetSpecialCoords(const ZYLBaseUnknown_var& iFirst,
                                                      const ZYLBaseUnknown_var& iSecond) {
  Points points;
  for (const ZYLBaseUnknown_var* c : {&iFirst, &iSecond}) {
    ZYLMathPoint p;
    if (ZYLPpdConduitPosition(*c, p)) points.push_back(p);
  }
  return points;
}

// Gives the points that lead from iFrom to iTo without iFrom's own, which is already the last
// point of the chain: one point means a straight, two mean corner and end of a bend, none means a
// position was missing.
ZYLPpdConduit::Points ZYLPpdConduit::Is_ArcOrLine(const ZYLBaseUnknown_var& iFrom, const ZYLBaseUnknown_var& iTo) {
  ZYLMathPoint a, b;
  if (!ZYLPpdConduitPosition(iFrom, a) || !ZYLPpdConduitPosition(iTo, b)) return {};
  const ZYLMathVector along = ZYLPpdConduitDirection(iFrom);
  if (along.IsParallel(ZYLPpdConduitDirection(iTo), ZYLPpdConduitParallelSine)) return {b};
  // The foot of b on the line through a along the direction of a (not zero:
  // a zero direction is parallel to every other).
  const ZYLMathPoint corner = a + along * (((b - a) * along) / along.SquareNorm());
  // A bend needs two legs of equal length within 1 unit. From (0,0,0) along x to (300,300,0) with
  // another direction, the corner is (300,0,0) and both legs are 300: a bend. To (300,100,0) the
  // legs are 300 and 100, so the answer is the end point alone.
  if (std::fabs(corner.DistanceTo(a) - corner.DistanceTo(b)) >= ZYLPpdConduitSamePlace) return {b};
  return {corner, b};
}

// Collects the positions of a segment's two or three nodes in node order. Another count gives no
// points, which AddCoordsToList then ignores.
int ZYLPpdConduit::GetSegmentPoints(int iMinimum, const ZYLBaseUnknown_var& iSegment, Points& oPoints) {
  oPoints.clear();
  ZYLIAECSegment_var segment(iSegment.Get());
  if (!segment) return 0;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes(segment->ListNodes());
  if (!nodes) return 0;
  const int count = nodes->Size();
  if (count < 2 || count > 3 || count < iMinimum) return 0;
  for (int i = 1; i <= count; ++i) {
    ZYLMathPoint p;
    if (!ZYLPpdConduitPosition((*nodes)[i], p)) continue;
    // Compares with the last recorded point, so the node shared with the preceding segment is not
    // stored twice. After the first segment, two nodes thus shrink to one point (a straight) and
    // three to two (a bend).
    if (!_points.empty() && p.DistanceTo(_points.back()) < ZYLPpdConduitSamePlace) continue;
    oPoints.push_back(p);
  }
  return static_cast<int>(oPoints.size());
}

ZYLBaseUnknown_var ZYLPpdConduit::ProcessAECStrings(int iMode, const ZYLBaseUnknown_var& iElement,
                                                    const ZYLBaseUnknown_var& iNext,
                                                    const ZYLBaseUnknown_var& iPrevious) {
  const ZYLBaseUnknown_var common = GetCommonConnector(iMode, iElement, iNext, iPrevious);
  ZYLIAECString_var string(iElement.Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> segments(string ? string->ListSegments() : nullptr);
  if (segments) {
    // The minimum is compared with the node count, not with the points left after the shared one
    // is dropped.
    const int minimum = iPrevious ? 2 : 1;
    for (int i = 1; i <= segments->Size(); ++i) {
      Points points;
      GetSegmentPoints(minimum, (*segments)[i], points);
      // Each segment must be recorded before the next is read, because GetSegmentPoints checks
      // against the end of the recorded chain.
      ProcessCoordInfo(points);
    }
  } else if (common) {
    // A string that lists no segments is handled by its connectors, as the other elements are.
    if (iPrevious) {
      ProcessCoordInfo(Is_ArcOrLine(iPrevious, common));
    } else {
      Points points;
      for (const ZYLBaseUnknown_var& c : ZYLPpdConduitConnectors(iElement)) {
        // At most two other connectors are taken and the common one goes last, so the points end
        // at the joint and number at most three, the most a first segment can hold.
        if (points.size() == 2) break;
        if (ZYLPpdConduitSame(c, common)) continue;
        ZYLMathPoint p;
        ZYLPpdConduitPosition(c, p);
        points.push_back(p);
      }
      ZYLMathPoint p;
      ZYLPpdConduitPosition(common, p);
      points.push_back(p);
      ProcessCoordInfo(points);
    }
  }
  return common;
}

ZYLBaseUnknown_var ZYLPpdConduit::ProcessAECSegments(int iMode, const ZYLBaseUnknown_var& iElement,
                                                     const ZYLBaseUnknown_var& iNext,
                                                     const ZYLBaseUnknown_var& iPrevious) {
  const ZYLBaseUnknown_var common = GetCommonConnector(iMode, iElement, iNext, iPrevious);
  // Without a joint nothing is recorded, and the null answer makes the next element start without
  // a predecessor.
  if (!common) return common;
  if (iPrevious) {
    ProcessCoordInfo(Is_ArcOrLine(iPrevious, common));
  } else {
    Points points;
    GetSegmentPoints(1, iElement, points);
    ProcessCoordInfo(points);
  }
  return common;
}

ZYLBaseUnknown_var ZYLPpdConduit::ProcessAECOthers(int iMode, const ZYLBaseUnknown_var& iElement,
                                                   const ZYLBaseUnknown_var& iNext,
                                                   const ZYLBaseUnknown_var& iPrevious) {
  const ZYLBaseUnknown_var common = GetCommonConnector(iMode, iElement, iNext, iPrevious);
  // With a joint and a predecessor, the path runs between the two. At the start of a run, the
  // nearest other connector serves as the beginning. With only a predecessor, the path runs from
  // it to the nearest connector of this element.
  if (common) {
    if (iPrevious)
      ProcessCoordInfo(Is_ArcOrLine(iPrevious, common));
    else
      ProcessCoordInfo(GetSpecialCoords(GetSpecialConnector(iMode, iElement, common), common));
  } else if (iPrevious) {
    ProcessCoordInfo(GetSpecialCoords(iPrevious, GetSpecialConnector(iMode, iElement, iPrevious)));
  }
  return common;
}

void ZYLPpdConduit::ProcessCoordInfo(const Points& iPoints) { AddCoordsToList(iPoints); }

// Chooses the segment from the number of points. The first call must bring all its points (two for
// a straight, three for a bend); later calls leave out the start, which is the last point stored.
// Any other count stores neither point nor segment, so the two lists stay in step.
void ZYLPpdConduit::AddCoordsToList(const Points& iPoints) {
  const int before = GetCurPointIndex();
  const int count = static_cast<int>(iPoints.size());
  if (before == 0) {
    if (count == 2)
      _segments.emplace_back(ZYLPpdSegData::Straight, 1, 2);
    else if (count == 3)
      _segments.emplace_back(ZYLPpdSegData::Bend, 1, 2, 3);
    else
      return;
  } else if (count == 1) {
    _segments.emplace_back(ZYLPpdSegData::Straight, before, before + 1);
  } else if (count == 2) {
    // With 2 points stored, two new ones give the bend 2, 3, 4: it starts at the old end, turns at
    // the first new point and ends at the second.
    _segments.emplace_back(ZYLPpdSegData::Bend, before, before + 1, before + 2);
  } else {
    return;
  }
  // Comes after the segment is made, since its positions are counted from the size before the
  // insertion.
  _points.insert(_points.end(), iPoints.begin(), iPoints.end());
}

int ZYLPpdConduit::WriteSegmentData() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::WriteSegmentData\n");
  // The line is checked before the path and the file, so an unusable centre line leaves an
  // existing file untouched.
  if (_points.size() < 2) return SegTooFewPoints;
  if (_segments.empty()) return SegNoSegment;
  if (_segmentDataPath.IsEmpty()) return SegNoPath;
  // Binary mode matters: on Windows a text stream would add another CR before each LF.
  ZYLPpdConduitFile file(std::fopen(_segmentDataPath.ConvertToChar(), "wb"));
  if (!file) return SegCannotOpen;
  char line[4 * ZYLPpdConduitNumberSize];
  ZYLPpdConduitLine(file.get(), "Conduit CenterLine");
  ZYLPpdConduitLine(file.get(), "unit, meter");
  std::snprintf(line, sizeof line, "points,%d", GetCurPointIndex());
  ZYLPpdConduitLine(file.get(), line);
  for (int i = 0; i < GetCurPointIndex(); ++i) {
    const ZYLMathPoint& p = _points[static_cast<size_t>(i)];
    // Numbering starts at 1 to match the positions kept in the segments. A coordinate of 1500 is
    // written as 1.500000.
    std::snprintf(line, sizeof line, "%d, %f,%f,%f", i + 1, p.GetX() * ZYLPpdConduitToMetre,
                  p.GetY() * ZYLPpdConduitToMetre, p.GetZ() * ZYLPpdConduitToMetre);
    ZYLPpdConduitLine(file.get(), line);
  }
  std::snprintf(line, sizeof line, "Segments,%d", static_cast<int>(_segments.size()));
  ZYLPpdConduitLine(file.get(), line);
  for (size_t s = 0; s < _segments.size(); ++s) {
    int kind = 0, index[3] = {0, 0, 0};
    _segments[s].GetSegmentData(kind, index);
    // Two straights in a row must lie in one direction, as a change of direction needs a bend
    // between them. A straight that follows a bend is not tested.
    if (kind == ZYLPpdSegData::Straight && s > 0) {
      int previousKind = 0, previous[3] = {0, 0, 0};
      _segments[s - 1].GetSegmentData(previousKind, previous);
      if (previousKind == ZYLPpdSegData::Straight) {
        const ZYLMathVector one =
            _points[static_cast<size_t>(previous[0] - 1)] - _points[static_cast<size_t>(previous[1] - 1)];
        const ZYLMathVector two =
            _points[static_cast<size_t>(index[0] - 1)] - _points[static_cast<size_t>(index[1] - 1)];
        // This answer comes after the points and the earlier segments have been written, so the
        // file then holds only part of the line and callers must go by the answer.
        if (!one.IsParallel(two, ZYLPpdConduitParallelSine)) return SegStraightsAtAngle;
      }
    }
    const int number = static_cast<int>(s) + 1;
    if (kind == ZYLPpdSegData::Straight)
      std::snprintf(line, sizeof line, "%d,%d,%d", number, index[0], index[1]);
    else
      std::snprintf(line, sizeof line, "%d,%d,%d,%d", number, index[0], index[1], index[2]);
    ZYLPpdConduitLine(file.get(), line);
  }
  return SegWritten;
}

int ZYLPpdConduit::GenerateGlobalFile() { return WriteGlobalData() != 0 ? 1 : 0; }

int ZYLPpdConduit::WriteGlobalData() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::WriteGlobalData\n");
  if (_globalDataPath.IsEmpty()) return 1;
  ZYLPpdConduitFile file(std::fopen(_globalDataPath.ConvertToChar(), "wb"));
  // A file that cannot be written is a failure: the cable pull program
  // would read an older one.
  if (!file) return 1;
  // The kept text is used as it stands; zero, a negative value or unreadable text gives the
  // default.
  const std::string diameter =
      std::string("RACEWAYDIAMETER=") + (GetCableDia() > 0.0 ? _cableDiameter.Std() : ZYLPpdConduitDefaultDiameter);
  // The array holds a pointer into the diameter string, which must therefore stay alive and
  // unchanged until the loop ends.
  const char* lines[] = {"unit, meter",  "RACEWAYSIZE=3 inch", diameter.c_str(),       "CABLESIZE=5090 kcmil",
                         "CABLEOD=0.02", "CABLEINSULAT=THHW",  "CABLEMATERIAL=COPPER", "CABLEWEIGHT=14"};
  bool written = true;
  // The write stands before the flag, so later lines are still tried after a failure and the flag
  // remembers it.
  for (const char* text : lines) written = ZYLPpdConduitLine(file.get(), text) && written;
  // Buffered text may fail to reach the disk only at the close, so its result counts too.
  // Releasing the pointer first keeps the closer from closing the file a second time, and the
  // close runs whatever the flag says.
  return std::fclose(file.release()) == 0 && written ? 0 : 1;
}

int ZYLPpdConduit::AreSegmentsValidForCablePull(ZYLListValZYLBaseUnknown_var* iElements,
                                                ZYLListValZYLUnicodeString& oTexts) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::AreSegmentsValidForCablePull\n");
  if (!iElements) return 0;
  int answer = 0;
  for (int i = 1; i <= iElements->Size(); ++i) {
    ZYLIAECElement_var element((*iElements)[i].Get());
    // An entry that is not a plant element is passed over and does not change the answer.
    if (!element) continue;
    const ZYLIAECClass_var cls = element->GetClass();
    const ZYLUnicodeString name = cls ? cls->GetUserName() : ZYLUnicodeString();
    if (name.IsEmpty()) {
      answer = 1;
    } else if (!(name == ZYLUnicodeString(ZYLPpdConduitClass)) &&
               !(name == ZYLUnicodeString(ZYLPpdConduitElbowClass))) {
      answer = 1;
      // Texts are added to what the caller's list already holds, in the form "label(class)".
      oTexts.Append(element->GetLabel() + ZYLUnicodeString("(") + name + ZYLUnicodeString(")"));
    }
  }
  return answer;
}

double ZYLPpdConduit::GetTotalLength(ZYLListValZYLBaseUnknown_var* iElements) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::GetTotalLength\n");
  if (!iElements || iElements->Size() == 0) return 0.0;
  if (iElements->Size() == 1) {
    ZYLPpdUtilsTrace(1).TraPrint(3, "Insufficient points to calculate length\n");
    return 0.0;
  }
  // Replaces the stored centre line, so a WriteSegmentData after this call writes the line built
  // in the nearest mode.
  ProcessConduitSegments(NearestConnectors, iElements);
  const int count = GetCurPointIndex();
  if (count < 2) return 0.0;
  auto valid = [count](int iIndex) { return iIndex >= 1 && iIndex <= count; };
  auto at = [this](int iIndex) -> const ZYLMathPoint& { return _points[static_cast<size_t>(iIndex - 1)]; };
  double length = 0.0;
  for (const ZYLPpdSegData& segment : _segments) {
    int kind = 0, index[3] = {0, 0, 0};
    segment.GetSegmentData(kind, index);
    if (kind == ZYLPpdSegData::Straight) {
      if (valid(index[0]) && valid(index[1])) length += at(index[0]).DistanceTo(at(index[1]));
    } else if (valid(index[0]) && valid(index[1]) && valid(index[2])) {
      // Both vectors start at the corner, so the angle between them is the one inside the bend.
      const ZYLMathVector toFirst = at(index[0]) - at(index[1]);
      const ZYLMathVector toEnd = at(index[2]) - at(index[1]);
      // A leg of no length has no angle to measure, so such a bend adds nothing.
      if (toFirst.SquareNorm() == 0.0 || toEnd.SquareNorm() == 0.0) continue;
      const double degrees = toFirst.GetAngleTo(toEnd) * ZYLPpdConduitRadToDeg;
      // The leg from corner to first point serves as the radius, which it equals in the
      // right-angle bends of Is_ArcOrLine: legs of 300 give 300 * 90 * 0.0174556, about 471.3.
      // Angles of 0 and 180 degrees add nothing.
      if (degrees > 0.0 && degrees < ZYLPpdConduitStraightAngle)
        length += toFirst.Norm() * degrees * ZYLPpdConduitBendFactor;
    }
  }
  return length;
}

double ZYLPpdConduit::CalculateCableDia(ZYLListValZYLBaseUnknown_var* iElements) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::CalculateCableDia\n");
  double smallest = -1.0;
  if (!iElements) return smallest;
  bool found = false;
  for (int i = 1; i <= iElements->Size(); ++i) {
    ZYLUnicodeString text;
    if (GetCableProperty(ZYLIAECElement_var((*iElements)[i].Get()), ZYLUnicodeString(ZYLPpdConduitDiameterName),
                         text) != 1)
      continue;
    double value = 0.0;
    // A property that matches but does not begin with a number is passed over and cannot lower the
    // result.
    if (std::sscanf(text.ConvertToChar(), "%le", &value) != 1) continue;
    // The flag, not the -1, marks the first value; comparing with -1 would keep every positive
    // diameter from being taken.
    if (!found || value < smallest) smallest = value;
    found = true;
  }
  return smallest;
}

int ZYLPpdConduit::GetCableProperty(const ZYLIAECElement_var& iElement, const ZYLUnicodeString& iName,
                                    ZYLUnicodeString& oText) {
  oText = ZYLUnicodeString();
  if (!iElement) return 0;
  std::unique_ptr<ZYLListValZYLIAECProperty_var> properties(iElement->ListProperties());
  if (!properties) return 0;
  int answer = 0;
  for (int i = 1; i <= properties->Size(); ++i) {
    const ZYLIAECProperty_var& property = (*properties)[i];
    if (!property) continue;
    const ZYLUnicodeString name = property->GetName();
    // Any name that contains iName matches, so several properties of one element can add to the
    // text.
    if (name.IsEmpty() || name.SearchSubString(iName) < 0) continue;
    ZYLIAECPropertyValue_var value(property.Get());
    ZYLUnicodeString text;
    if (value) _converter.ConvertCORBAAnyToUString(value->GetValue(), ZYLUnicodeString(), ZYLUnicodeString(), text);
    oText.Append(text);
    // A match counts even when the property has no value to convert, so callers must be ready for
    // 1 with an empty text.
    answer = 1;
  }
  return answer;
}

int ZYLPpdConduit::ConvertLGXAECSegmentData(const ZYLIAECString_var& iString, ZYLListValZYLUnicodeString& oTexts) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::ConvertLGXAECSegmentData\n");
  // A null string counts as converted and adds nothing.
  if (!iString) return LGXConverted;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes(iString->ListNodes());
  if (!nodes || nodes->Size() != 2) {
    ZYLIAECElement_var element(iString.Get());
    oTexts.Append(element ? element->GetLabel() : ZYLUnicodeString());
    return LGXBadNodeCount;
  }
  ZYLMathPoint p1, p2;
  ZYLPpdConduitPosition((*nodes)[1], p1);
  ZYLPpdConduitPosition((*nodes)[2], p2);
  const ZYLMathVector along = ZYLPpdConduitDirection((*nodes)[1]);
  if (along.IsParallel(ZYLPpdConduitDirection((*nodes)[2]), ZYLPpdConduitParallelSine)) {
    // The points include the string's own start, which AddCoordsToList reads as such only while
    // the point list is empty; nothing is cleared here.
    ProcessCoordInfo({p1, p2});
  } else {
    // The corner is found as in Is_ArcOrLine but without comparing the legs: from (0,0,0) along x
    // to (300,100,0) this records a bend at (300,0,0), where Is_ArcOrLine would answer a straight.
    const ZYLMathPoint corner = p1 + along * (((p2 - p1) * along) / along.SquareNorm());
    ProcessCoordInfo({p1, corner, p2});
  }
  return LGXConverted;
}
