// The build of the sketch-based features (ZYLPrtContourShape), inherited by
// each such feature class beside its feature base: Build runs the class's
// shape step (BuildShape, mode 0), then, when the shape step left a body
// and the feature modifies a solid, combines the two by a boolean of the
// topology operators (ZYLDynCreateBoolean) recorded in a new procedural
// report of the feature (operands: the feature and its input feature, keys
// MfKeyNone twice) and stored as the feature's result; in both mode the
// shape step's boolean body and journal are taken instead. The boolean
// type is the class's (1 union, 3 removal), exchanged under a mechanical
// father of polarity "Remove" (GetInternalBooleanType). The build state
// (ZYLIPrtManageFeatBuild) is reset afterwards, and a feature answering
// ZYLIDimVisualization gets a new light dimension provider.
//
// Failures: Build answers 0 or raises. What it catches is recorded on the
// feature as its update error and raised again: an update error as it is,
// a topological operator's input or internal error and a naming internal
// error as a new update error whose diagnostic is the caught message; any
// other error passes unchanged. On every failure the build state is reset,
// the report begun is dropped and the boolean operator deleted: nothing of
// the failed build stays in the part.
//
// ProcessJournalList tidies a shape step's journal before it is reported:
// its creations of information 1 or 2 lose their old objects, and the
// journal gets a child list.
// OldShapeNecessity: the feature builds the old extrusion shape when its
// part's "CreationRelease" lies in 0..2 or FORCE_OLDSHAPE was defined at
// load; answered once per object. Upgrade stores the part document's
// release as "CreationRelease" of a part that has none.
// Lifetime: lives with the feature implementation; holds the feature, not
// counted.
#ifndef ZYLPrtContourShape_h
#define ZYLPrtContourShape_h

class ZYLBaseUnknown;
class ZYLKRNJournalList;

class ZYLPrtContourShape {
 public:
  ZYLPrtContourShape() = default;
  explicit ZYLPrtContourShape(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}
  ZYLPrtContourShape(const ZYLPrtContourShape&) = default;
  ZYLPrtContourShape& operator=(const ZYLPrtContourShape&) = default;
  virtual ~ZYLPrtContourShape() = default;

  virtual int Build(int iBooleanType);
  virtual int BuildShape(int iBooleanType, int iMode) = 0;
  virtual void GetInternalBooleanType(int iBooleanType, int& oInternalType);
  virtual void ProcessJournalList(ZYLKRNJournalList* iJournal);
  virtual void Upgrade();

 protected:
  unsigned char OldShapeNecessity();
  ZYLBaseUnknown* Feature() const { return _feature; }

 private:
  // The release the part was created with (-1 when none is stored).
  int CreationRelease();

  ZYLBaseUnknown* _feature = nullptr;
  signed char _oldShape = -1;
};

#endif
