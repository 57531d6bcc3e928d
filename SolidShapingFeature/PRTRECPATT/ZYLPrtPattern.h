// The build the rectangular, circular and user patterns share.
//
// A pattern copies its item (a solid feature, a body or another pattern)
// to the cells of its grid: BuildShape finds the body to pattern (the
// item's shape built for a pattern, a body's result, the union down a
// chain of nested patterns), moves it to every cell but the item's with
// one transformation operator (copy mode, "DesignIntent" 1: a copy of the
// item built at each place, removed at once), skips cells of site state 0,
// and joins the instances: united where they meet, otherwise their lumps
// put together; the joined body (the pattern's own) stays in the build
// state. Build then adds it to the solid reaching the pattern, or removes
// it, as the item's polarity says; with no instance made the solid passes
// through. An item that combines its shape with its input (a pattern, a
// thick or close surface, a pad) is patterned by its own shape, never by
// the combination its report holds.
// A preview (no report wanted) only fills the build state's instance list.
//
// Naming: each instance's journal (the move's, its items taken as
// creations of the instance's cells from the item's; in copy mode the
// copy's own, with the cells of a sketch the copy owns reported as made
// from the item's sketch's cells of the same label: ZYLPrtPattPairSketches)
// has its creations numbered by the instance's cell (a merge of
// i and j, after the creation's own information), and the pattern's report
// holds them before the join, also once the full build's report takes the
// shape build's place. So a cell of an instance is named by its instance
// ("i-j" in its key) and keeps its name while other instances come and go.
// An item switched off (ZYLIMechanicalProperties) is refused: "PrtPattInp5".
// The pattern's shape ("Shape", its "InternalPattern" component) reports
// the body to pattern of moved copies of a free-form item, as the item
// built it, over the item's operands and with the item's journal (report
// ShapeReportName, right before the pattern's own, whose shape build takes
// it as its operand), so the item's cells there keep the item's keys; a
// failed build drops it with the pattern's report, a build that reports no
// shape (copy mode, a body or a pattern as item) drops a former one.
//
// Joining: the overlap test of the first neighbours decides whether every
// instance is united; when it says none, an instance whose box meets the box
// of one already joined (a grid of boxes finds them, not a scan) is still
// united, the others only have their lumps added.
//
// Failures: "PrtInp3" an item of another body (full build only),
// "PrtPattInp6" a grid of one cell, "PrtInp2" a body item designating no
// feature, the naming connexity error without item or without body (also
// an item whose build for the pattern makes none), "PrtInp1" (rectangular)
// or "PrtPattInp2" (circular) for a curved edge as a direction; every
// platform error becomes the pattern's update error, raised. A copy of copy
// mode and the temporary bodies of the overlap test never outlive the
// build, and the scripting journal is switched back on at every exit.
// Lifetime: a data extension; no state of its own between builds. A build
// lets go (ZYLMfReportHistory::LetGo) the bodies its own take the place of:
// the former instances and own body once the build state holds the new
// ones, the former result once the new report replaces it, the item's
// former shape built for the pattern, and what it made but keeps nowhere
// (joins on the way, a nested chain's union); they leave the part's
// geometry at the build's end unless a report stores them.
#ifndef ZYLPrtPattern_h
#define ZYLPrtPattern_h

#include <string>
#include <vector>

#include "ZYLIPrtPattern.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLTrace.h"

class ZYLBody;
class ZYLEdge;
class ZYLKRNJournalList;
class ZYLSpecObject;

class ZYLPrtPattern : public ZYLPrtFormFeature {
 public:
  // The pattern's own operations a concrete pattern answers.
  virtual ZYLMathGridOfVectors* GetPositions() = 0;
  virtual int GetInstanceRotation(ZYLMathTransformation& oRotation, int i, int j) = 0;
  virtual ZYLISpecObject_var GetItem();
  virtual void ModifyItem(const ZYLISpecObject_var& iItem);
  virtual ZYLMathPoint GetAnchorPoint();
  virtual int GetDesignIntent();
  virtual int SetDesignIntent(int iValue);

  ZYLISpecObject_var GetSite();
  int GetActiveInstancePosition(int k, int& oI, int& oJ);
  int GetActiveInstanceNumber(int i, int j, int& oK);
  int SpecificPatternNecessity() { return 0; }
  int ValidForUserPattern() { return 0; }
  int Upgrade();

  // The boolean the full build combines the instances with (1 union, 3
  // subtraction).
  int PatternBooleanType();
  // The union of the bodies down a chain of nested patterns (the item's
  // own body when the walk fails).
  static ZYLBody* NestedPatternBody(const ZYLISpecObject_var& iPattern, ZYLGeoFactory* iFactory);
  // The body of a feature (its own shape: the one its build state keeps,
  // else its result), a body (its result) or a pattern (nested).
  static ZYLBody* ItemBody(const ZYLISpecObject_var& iItem, ZYLGeoFactory* iFactory);
  // Lets go an item's body read by ItemBody when it was made for the
  // reading (a nested chain's union): it leaves the part's geometry at the
  // end of the next build. Read it no more once that build begins.
  static void LetGoItemBody(const ZYLISpecObject_var& iItem, ZYLBody* iBody);
  // A pattern's own body, its instances joined (not combined with its
  // input): the one its last shape build left in its build state, else
  // that of a shape build run again with its report kept; null when it
  // makes none.
  static ZYLBody* OwnBody(const ZYLISpecObject_var& iPattern);
  // The name of the pattern's shape's report (the body to pattern as its
  // item built it): the pattern's name and "_InternalPattern".
  static std::string ShapeReportName(const std::string& iPattern) { return iPattern + "_InternalPattern"; }
  // A free-form feature item's own shape, built as the full build builds
  // it (over iInput, the body the pattern is built on, at the sketch's own
  // place, its report set aside), for an item whose build state keeps none:
  // the item's report, build state and flags are left as they were. The
  // body is the caller's to let go; null when the item is no such feature
  // or its shape cannot be built.
  static ZYLBody* BuildItemOwnShape(const ZYLISpecObject_var& iItem, ZYLBody* iInput);

 protected:
  // The full build (inputs checked by the concrete pattern first).
  int RunBuild();
  // The shape build: the instances and, in a full build, their join.
  int RunShapeBuild();
  // The late type's name, for the defaults ("RectPattern" ...).
  virtual const char* TypeName() const = 0;
  // The anchor: the mean of the edge ends of the item's body (the mean of
  // its vertices without edges, the origin without body).
  ZYLMathPoint MeanOfEdgeEnds();
  // Called once the shape build has the item's body: a pattern that keeps
  // its anchor computes it again.
  virtual void ForgetAnchor() {}
  ZYLSpecObject* Feature() const;
  bool _building = false;
};

// Reads of the pattern's attributes by name (0 when missing).
int ZYLPrtPattInteger(ZYLSpecObject* iFeature, const char* iName);
double ZYLPrtPattReal(ZYLSpecObject* iFeature, const char* iName);
int ZYLPrtPattBoolean(ZYLSpecObject* iFeature, const char* iName);
void ZYLPrtPattSetBoolean(ZYLSpecObject* iFeature, const char* iName, int iValue);
ZYLICkeParm_var ZYLPrtPattParm(ZYLSpecObject* iFeature, const char* iName);
ZYLISpecObject_var ZYLPrtPattFeature(ZYLSpecObject* iFeature, const char* iName);
// An integer attribute made neutral when missing, then valued.
void ZYLPrtPattSetInteger(ZYLSpecObject* iFeature, const char* iName, int iValue);
// The integer, -1 when the attribute is missing.
int ZYLPrtPattIntegerOr(ZYLSpecObject* iFeature, const char* iName, int iMissing);
// A feature input whose B-rep value is kept among the descendants.
void ZYLPrtPattSetInput(ZYLSpecObject* iFeature, const char* iName, const ZYLISpecObject_var& iValue);
// The unit direction of a line element (its straight edge's ends, a line's
// direction); false when it is no line.
bool ZYLPrtPattLineDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection, ZYLMathPoint* oOrigin);
// True when the edge lies on a line (a line, or a p-line of a plane).
bool ZYLPrtPattIsStraight(ZYLEdge* iEdge);
// The orientation sign of an element (+1 without an orientation, or
// when its orientation cannot be read).
int ZYLPrtPattOrientationSign(const ZYLISpecObject_var& iElement);
// The cells of a built copy's own sketches paired with the item's: for
// each place k where the copy's operand is a sketch other than the item's
// operand k, each cell of the item's operand (its scope in the part's
// B-rep graph, ZYLIMfBrepContainer.h) is reported as modified (23) into
// the copy's cell of the same label, in a journal of their own appended to
// ioJournal (none when nothing pairs). Answers the number of pairs.
int ZYLPrtPattPairSketches(const ZYLListValZYLBaseUnknown_var& iItemOperands,
                           const ZYLListValZYLBaseUnknown_var& iCopyOperands, ZYLKRNJournalList& ioJournal);
// The trace of the circular and user patterns ("PRTPATTERN").
ZYLTrace& GetPrtPatternTrace();

#endif
