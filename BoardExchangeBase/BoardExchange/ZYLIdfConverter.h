// The writer of board files (IDF 2.0): Transcript writes the board of a
// document's product structure, its zones and its placed components into
// the file whose path (a ZYLUnicodeString) the stream area's data
// designates. The converter answers ZYLIConvert, made by the dictionary
// for the late type "idf" (or by name, "ZYLIdfConverter"), or is made
// directly by a caller that sets its unit first.
//
// The walk: the root product is the father of the product of the current
// editor's active object, else the document's last root product; among its
// children, the first board (a product whose reference is a board object)
// gives the frame and the header's board record, its outline, cut-outs and
// drilled holes (BoardTranscript); then every zone (ZoneTranscript) and
// every component (ComponentTranscript) in product order. A file is always
// written when it opens; GetLastStatus says whether it is whole.
//
// The outer loop of a board outline among its loops. Outline point lists hold triples x, y, angle: the IDF coordinates of a
// point and, for the end of a circle arc, the arc's signed included angle
// in degrees (positive counterclockwise), else 0.
//
// AnalyseListofDomain: the 1-based position of the outer loop, the one
// that reaches highest: each segment of a loop gives a candidate, the y of
// its start for a straight segment and, for an arc, the highest y the arc
// reaches (its circle's top when the arc passes it, else the higher end;
// the start's y for an arc of zero chord). The highest candidate wins, the
// later loop on equal values. The argument (a copy) is emptied; the lists
// stay with the caller. An empty argument gives 1.
//
// Frame: model points become IDF coordinates through the board sketch's
// frame (origin and axes) and the board position; lengths written are
// multiplied by the output unit factor (file units per millimetre).
//
// Point lists of loops: AppendPointsFromEdge appends the points of one
// edge travelled with the orientation given (1 along the edge): the start
// when the list is empty, then for a line its end, for a circle arc its end
// with the signed included angle and for a full circle two half circles
// (the opposite point and the end, each +-180: a reader redraws the circle
// from them), for any other curve its sampled interior points and its end.
//
// The file: records are written through an output opened by OpenOutput
// and closed by CloseOutput; GetLastStatus answers S_OK when the last
// file was opened, written and closed whole, E_FAIL otherwise (also for a
// file written incomplete: no board, a board without pad, a zone without
// outline, which MarkIncomplete notes). The date of the file record is
// read from the clock, local time unless another is set.
//
// Traces: "BOARDEXCHANGE0" the writer's progress, "BOARDEXCHANGE2" a
// missing root product ("BOARDEXCHANGE1" is made with them).
//
// ConvertBodyToListOfPoint gives the list of one loop of a body,
// ConvertSketchToListOfPoint that of a loop of a sketch's result body.
#ifndef ZYLIdfConverter_h
#define ZYLIdfConverter_h

#include "ZYLIPrtSketch.h"
#include "ZYLListOfDouble.h"
#include "ZYLMathFunctionX.h"
#include "ZYLMathMatrix.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathVectorialFunctionX.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include "ZYLBaseUnknown.h"
#include "ZYLIProduct.h"
#include "ZYLIPcbObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLists.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLBody;
class ZYLDocument;
class ZYLEdge;
class ZYLEdgeCurve;

// Three functions of one parameter as one function of dimension 3; the
// functions stay with the caller.
class ZYLIdfVectorialFunction : public ZYLMathVectorialFunctionX {
 public:
  ZYLIdfVectorialFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY, const ZYLMathFunctionX* iZ,
                          const ZYLMathInterval& iInterval);
  void Eval(double t, double* out) const override;
  void EvalFirstDeriv(double t, double* out) const override;
  void EvalSecondDeriv(double t, double* out) const override;

 private:
  double _low, _high;
  const ZYLMathFunctionX* _f[3];
};

// The local time at which a file is written.
using ZYLIdfClock = std::function<std::tm()>;

class ZYLIdfConverter : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLIdfConverter();
  ~ZYLIdfConverter() override = default;
  // One converter per open file: no copies.
  ZYLIdfConverter(const ZYLIdfConverter&) = delete;
  ZYLIdfConverter& operator=(const ZYLIdfConverter&) = delete;

  // Units: "MM" (factor 1) or "THOU" (1000 / 25.4); any other word is
  // written as it is and keeps the factor.
  void SetUnit(const ZYLUnicodeString& iUnit);
  const ZYLUnicodeString& GetUnit() const { return _unit; }
  void SetClock(ZYLIdfClock iClock) { _clock = std::move(iClock); }
  HRESULT GetLastStatus() const { return _status; }

  // The whole file; failures end it quietly (GetLastStatus).
  void Transcript(ZYLDocument* iDocument, ZYLStreamArea* iArea);
  // The parts of the walk over the root product's children.
  void BoardTranscript(const ZYLIPcbObject_var& iBoard);
  void ZoneTranscript(ZYLListValZYLBaseUnknown_var* iList);
  void ComponentTranscript(const ZYLIProduct_var& iInstance);
  int GetComponentCount() const { return _componentCount; }
  int GetBoardCount() const { return _boardCount; }

  // The file.
  HRESULT OpenOutput(const std::string& iPath);
  HRESULT CloseOutput();
  void MarkIncomplete() { _complete = false; }
  // One record (a line).
  void WriteRecord(const std::string& iText);
  // The header's records: ".HEADER" and the file record, then, with a
  // board, the board record (its name without blanks, the unit) and
  // ".END_HEADER".
  void WriteHeader(const std::string* iBoardName);
  // Its parts: ".HEADER" and the file record; the board record and
  // ".END_HEADER".
  void WriteFileHeader();
  void WriteBoardRecord(const std::string& iBoardName);
  // The records of a loop: label, blanks, x, blanks, y, blanks, angle,
  // with runs of 6 blanks (iWide 0) or 7, 8, 8 (iWide 1).
  void WriteLoop(const ZYLRawColldouble& iList, int iLabel, int iWide);
  // A real as written: fixed, six decimals.
  static std::string Real(double iValue);
  // The year of a date as written: 99 for 1999, 00 for 2000, then 0 and
  // the years after 2000 (05, 012).
  static std::string YearPart(int iYear);
  static std::string FileRecord(const std::tm& iTime);

  int AnalyseListofDomain(ZYLListPtrZYLListOfDouble iLists);

  // Frame.
  void SetOutputUnitFactor(double iFactor) { _unitFactor = iFactor; }
  double GetOutputUnitFactor() const { return _unitFactor; }
  void SetCoordinateTransfoPS(const ZYLMathTransformation& iPosition);
  void SetCoordinateTransfo(const double iOrigin[3], const double iFirst[3], const double iSecond[3]);
  static void GetCoordGlobalFromMathTransf(const ZYLMathTransformation& iPosition, double x, double y, double z,
                                           double& gx, double& gy, double& gz);
  static ZYLMathVector GetVectorFromMathTransf(const ZYLMathTransformation& iPosition, const ZYLMathVector& iVector);
  void GetCoordRelative(double x, double y, double z, double& rx, double& ry, double& rz) const;
  void GetCoordRelativePS(double x, double y, double z, double& rx, double& ry, double& rz) const;

  // Point lists.
  // A new list (the caller's) of loop ioLoop of the sketch's result, or
  // null (no feature, no body, no such loop); ioLoop 1 on entry becomes
  // the number of loops.
  ZYLRawColldouble* ConvertSketchToListOfPoint(const ZYLIPrtSketch_var& iSketch, const ZYLMathTransformation& iPosition,
                                               int& ioLoop);
  ZYLRawColldouble* ConvertBodyToListOfPoint(ZYLBody* iBody, const ZYLMathTransformation& iPosition, int& ioLoop);
  // +1 when the curve's growing parameter turns anticlockwise about the
  // board's z (seen through the position), else -1.
  double ParameterTurn(ZYLEdgeCurve* iCurve, double iStart, double iSpan, const ZYLMathTransformation& iPosition) const;
  void AppendPointsFromEdge(ZYLEdge* iEdge, ZYLRawColldouble& ioList, short iOrientation,
                            const ZYLMathTransformation& iPosition);
  void TranscriptMathFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY, const ZYLMathFunctionX* iZ,
                              const ZYLMathInterval& iInterval, ZYLRawColldouble& ioList, int iFirst, int iForward,
                              const ZYLMathTransformation& iPosition);

  // Placement helpers.
  // The rotation in degrees of a component whose x axis runs along (ux, uy)
  // in the board frame, turned by half a turn when its z axis points down:
  // the cosine is held within [-1, 1]; a zero axis gives 0 (plus the half
  // turn).
  static double ComponentRotation(double ux, double uy, bool iZDown);
  // A text field of a record: as it is, or in double quotes when it holds a
  // blank or is a quote itself (an empty text stays empty).
  static std::string QuotedField(const std::string& iText);
  // 1 when the list holds the text, else 0 (also for no list).
  static int FindTypeInAlist(ZYLUnicodeString iText, const ZYLListValZYLUnicodeString* iList);
  // An instance name as reference designator: from a "." past the first
  // character, the "." and the two characters after it are dropped
  // ("U12.1" gives "U12", ".5" stays).
  static std::string ReferenceDesignator(const std::string& iName);
  // A place region's name: its last character dropped when not a letter
  // or digit ("Region_1_" gives "Region_1").
  static std::string RegionName(const std::string& iAlias);
  // The heights of a place keep-out (maximum, 3 blanks, minimum; iMinimum
  // set) or of an other outline (maximum alone), from stored values in
  // metres times the unit multiplier.
  std::string KeepoutHeights(double iMaximum, const double* iMinimum, double iMultiplier) const;
  // The two placement records of a component; text fields quoted when
  // they hold blanks, an empty one of the first record written "".
  void WritePlacement(const std::string& iPackage, const std::string& iPartNumber, const std::string& iDesignator,
                      double x, double y, double iRotation, const std::string& iSide, const std::string& iStatus);

  // Where a component placed by iPosition sits on the board: its origin's
  // board coordinates (model units), rotation in degrees and side. With
  // its pad's sketch plane, through the board frame: "BOTTOM" unless the
  // plane lies on the top face, the rotation that of the placed x axis
  // (plus half a turn when the placed z axis points down). Without pad,
  // through the board position alone: "BOTTOM" at z 0, else "TOP", the
  // rotation the angle of the position taken as a rotation.
  void PlaceComponent(const ZYLMathTransformation& iPosition, const ZYLMathPlane* iPadPlane, double& oX, double& oY,
                      double& oRotation, std::string& oSide) const;

  // Sides: the planes of the board's top and bottom faces in the board
  // part (placed by the board position); without them every test gives 0.
  void SetSidePlanes(const ZYLMathPlane& iTop, const ZYLMathPlane& iBottom);
  // 1 when the plane placed by the position lies on the top (bottom) face
  // plane, parallel to it, else 0.
  int ComparePlaneToTop(const ZYLMathPlane& iPlane, const ZYLMathTransformation& iPosition) const;
  int ComparePlaneToBottom(const ZYLMathPlane& iPlane, const ZYLMathTransformation& iPosition) const;

 private:
  void AppendIdfPoint(ZYLRawColldouble& ioList, const ZYLMathTransformation& iPosition, const ZYLMathPoint& iPoint,
                      double iAngle) const;

  // The root product the walk starts from (null when none).
  ZYLIProduct_var RootProduct(ZYLDocument* iDocument) const;
  // The heights record's numbers of a place keep-out or other outline.
  std::string ZoneHeights(const ZYLIPcbObject_var& iZone, const ZYLBaseUnknown_var& iPad, bool iKeepout) const;

  int _componentCount = 0;
  int _boardCount = 0;
  std::string _topWord, _bottomWord;
  ZYLUnicodeString _unit{"MM"};
  ZYLIdfClock _clock;
  std::ofstream _out;
  bool _complete = true;
  HRESULT _status = E_FAIL;
  int ComparePlane(const ZYLMathPlane* iSide, const ZYLMathPlane& iPlane,
                   const ZYLMathTransformation& iPosition) const;

  double _unitFactor = 1.0;
  bool _hasSides = false;
  ZYLMathPlane _top, _bottom;
  ZYLMathPoint _sketchOrigin{0, 0, 0};
  ZYLMath3x3Matrix _inverseSketchAxes;
  ZYLMath3x3Matrix _boardRotation;
  ZYLMathVector _boardTranslation{0, 0, 0};
  ZYLMath3x3Matrix _inverseBoardRotation;
};

#endif
