// The cable pull conduit of an analysis project: the cable diameter, the
// cable pull job file chosen in the panel, and the paths of the files it
// hands to the cable pull program, the global data file "ZYLGlb" and the
// segment data file "ZYLSeg".
//
// The centre line of a run of plant elements (conduits, elbows, strings of
// segments, in the order picked) is one chain of points joined by straight
// segments (two points) and bends (first point, corner, end point). Each
// element gives the connector that joins it to the next element (its common
// connector: coincident within 1.0 model unit in mode 1, the nearest pair in
// mode 2), and the points that lead from the previous element's common
// connector to its own. The element model works in millimetres; the
// segment file is written in metres. Both files end every line with the
// bytes CR CR LF, which the cable pull program expects.
//
// The two data files lie in the recorder's output folder (DUD_ODT_OUT) when
// a session is replayed or captured and that variable is set, otherwise in
// the process's private temporary folder (owner only), so that no other user
// can place or read them; the given folder is used only when neither exists.
// Lifetime: owned by its project. Failures: none raised; an empty path means
// the file has no place.
#ifndef ZYLPpdConduit_h
#define ZYLPpdConduit_h

#include "ZYLAECBConverter.h"
#include "ZYLIAECElement.h"
#include "ZYLMathVector.h"
#include "ZYLUnicodeString.h"

#include <vector>

// One segment of a centre line: kind 1 straight (two point indices, the
// third -1) or 2 bend (first point, corner, end point). Indices are 1-based
// positions in the conduit's point list.
class ZYLPpdSegData {
 public:
  static constexpr int Straight = 1;
  static constexpr int Bend = 2;

  ZYLPpdSegData(const int& iKind, const int& iFirst, const int& iSecond);
  ZYLPpdSegData(const int& iKind, const int& iFirst, const int& iSecond, const int& iThird);
  virtual ~ZYLPpdSegData() = default;
  ZYLPpdSegData(const ZYLPpdSegData&) = default;
  ZYLPpdSegData& operator=(const ZYLPpdSegData&) = default;

  // Fills the kind and the three indices.
  void GetSegmentData(int& oKind, int oIndices[3]) const;

 private:
  int _first;
  int _second;
  int _third;
  int _kind;
};

class ZYLPpdConduit {
 public:
  ZYLPpdConduit();
  explicit ZYLPpdConduit(const ZYLUnicodeString& iDirectory);
  virtual ~ZYLPpdConduit();
  ZYLPpdConduit(const ZYLPpdConduit&) = delete;
  ZYLPpdConduit& operator=(const ZYLPpdConduit&) = delete;

  // Places the two data files (see above); an empty folder changes nothing.
  void SetEDSAPath(const ZYLUnicodeString& iDirectory);
  // Keeps the diameter as text ("%g").
  void SetCableDia(const double& iDiameter);
  // The kept diameter read back, 0 when it does not read.
  double GetCableDia() const;
  // An empty path is ignored.
  void SetJobFilePath(const ZYLUnicodeString& iPath);
  ZYLUnicodeString GetJobFilePath() const { return _jobFilePath; }
  ZYLUnicodeString GetGlobalDataLoc() const { return _globalDataPath; }
  ZYLUnicodeString GetSegmentDataLoc() const { return _segmentDataPath; }

  // Modes of ProcessConduitSegments.
  static constexpr int CoincidentConnectors = 1;
  static constexpr int NearestConnectors = 2;
  // Answers of WriteSegmentData.
  static constexpr int SegWritten = 0;
  static constexpr int SegNoPath = 10;
  static constexpr int SegCannotOpen = 11;
  static constexpr int SegTooFewPoints = 20;
  static constexpr int SegNoSegment = 30;
  static constexpr int SegStraightsAtAngle = 40;
  // Answers of ConvertLGXAECSegmentData.
  static constexpr int LGXConverted = 999;
  static constexpr int LGXBadNodeCount = 20;

  // 0 when every element is a "Conduit" or a "Conduit Elbow" (or no list);
  // 1 otherwise, with "label(class)" appended to oTexts for each element of
  // another named class (a class without name adds no text).
  int AreSegmentsValidForCablePull(ZYLListValZYLBaseUnknown_var* iElements, ZYLListValZYLUnicodeString& oTexts);
  // Rebuilds the centre line from the elements; fewer than two build
  // nothing. Always 0.
  int ProcessConduitSegments(int iMode, ZYLListValZYLBaseUnknown_var* iElements);
  // Writes the centre line built last into "ZYLSeg"; see the Seg answers.
  int WriteSegmentData();
  // Writes "ZYLGlb": 1 without a path or when the file cannot be written.
  int GenerateGlobalFile();
  int WriteGlobalData();
  // The length of the run in model units (the centre line is rebuilt in
  // mode 2); 0 for fewer than two elements.
  double GetTotalLength(ZYLListValZYLBaseUnknown_var* iElements);
  // The smallest "Inside_Diameter" of the elements that have one; -1 when
  // none has it or there is no element.
  double CalculateCableDia(ZYLListValZYLBaseUnknown_var* iElements);
  // The texts of the element's properties whose names contain iName,
  // joined; 1 when one matched, else 0 (oText empty).
  int GetCableProperty(const ZYLIAECElement_var& iElement, const ZYLUnicodeString& iName, ZYLUnicodeString& oText);
  // Adds the two nodes of an old-generation string to the centre line
  // (999); another node count appends the string's label to oTexts (20).
  int ConvertLGXAECSegmentData(const ZYLIAECString_var& iString, ZYLListValZYLUnicodeString& oTexts);

  // The centre line built last.
  const std::vector<ZYLMathPoint>& GetPoints() const { return _points; }
  const std::vector<ZYLPpdSegData>& GetSegments() const { return _segments; }

 private:
  using Points = std::vector<ZYLMathPoint>;

  ZYLBaseUnknown_var GetCommonConnector(int iMode, const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iNext,
                                        const ZYLBaseUnknown_var& iPrevious);
  ZYLBaseUnknown_var GetSpecialConnector(int iMode, const ZYLBaseUnknown_var& iElement,
                                         const ZYLBaseUnknown_var& iConnector);
  Points GetSpecialCoords(const ZYLBaseUnknown_var& iFirst, const ZYLBaseUnknown_var& iSecond);
  Points Is_ArcOrLine(const ZYLBaseUnknown_var& iFrom, const ZYLBaseUnknown_var& iTo);
  int GetSegmentPoints(int iMinimum, const ZYLBaseUnknown_var& iSegment, Points& oPoints);
  ZYLBaseUnknown_var ProcessAECStrings(int iMode, const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iNext,
                                       const ZYLBaseUnknown_var& iPrevious);
  ZYLBaseUnknown_var ProcessAECSegments(int iMode, const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iNext,
                                        const ZYLBaseUnknown_var& iPrevious);
  ZYLBaseUnknown_var ProcessAECOthers(int iMode, const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iNext,
                                      const ZYLBaseUnknown_var& iPrevious);
  void ProcessCoordInfo(const Points& iPoints);
  void AddCoordsToList(const Points& iPoints);
  int GetCurPointIndex() const { return static_cast<int>(_points.size()); }
  void RemoveAllEntriesFromZYLLISTV();

 private:
  ZYLUnicodeString _cableDiameter;
  ZYLUnicodeString _jobFilePath;
  ZYLUnicodeString _globalDataPath;
  ZYLUnicodeString _segmentDataPath;
  std::vector<ZYLPpdSegData> _segments;
  std::vector<ZYLMathPoint> _points;
  ZYLAECBConverter _converter;
};

#endif
