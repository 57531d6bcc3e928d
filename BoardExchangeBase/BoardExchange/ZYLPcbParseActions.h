// The board import's parse actions: free functions that the IDF reader
// calls, in the order of the board file, through ZYLPcbParseActions (its
// actions interface); each reaches the import through
// ZYLPcbParseContext::Ctx and answers null without a context.
//
// CreatePcbBoard takes the unit factor and the thickness (file units times
// the factor) and makes the board through the root product's board factory;
// its instance is named "BOARD" (alias and feature name). It answers the
// board with one reference for the caller, or null without factory.
// CreateList and AppendList build outline point lists (x and y times the
// unit factor, the angle as given). AddArea makes an area named by the
// context (GetAreaName), the group name on its instance when one is given,
// its "ElecSubType" the area type, and keeps it as the current area.
//
// Shapes: the board outline, its cut-outs, its holes and the areas' shapes
// are made by the board modeler's representation, which the shape steps
// (ZYLPcbSetBoardShapeSteps; by default those of ZYLPcbBoardShapes.h) give
// the import; when one is unset an action that needs it raises a ZYLError "BoardShapesNotYet", which ends
// the parse and reaches the code that started the import.
//
// Components: CreateComponentsList and AppendComponentsList insert and
// place the placement records' components (ZYLPcbComponentActions.cpp,
// which also says how); CreateCstBetweenProducts attaches one to the
// board.
//
// Errors of the platform raised by an action are traced and raised again.
#ifndef ZYLPcbParseActions_h
#define ZYLPcbParseActions_h

#include "ZYLPcbParseContext.h"

#include "ZYLIdfParser.h"
#include "ZYLLists.h"

ZYLIProduct* CreatePcbBoard(const char* iName, const char* iUnits, double iThickness);
ZYLRawColldouble* CreateList(double x, double y, double iAngle);
ZYLRawColldouble* AppendList(ZYLRawColldouble* ioList, double x, double y, double iAngle);
ZYLIProduct* AddBoardRepresentation(ZYLIProduct* iBoard, ZYLRawColldouble* iOutline);
ZYLIProduct* AddPocket(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop);
ZYLIProduct* AddHole(ZYLIProduct* iBoard, double iDiameter, double x, double y, const char* iPlating,
                     const char* iPart);
ZYLIProduct* AddArea(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop, const char* iType, const char* iSide,
                     const char* iGroup, double iHeight1, double iHeight2, double iUnused);
ZYLListPtrZYLIProduct* CreateComponentsList(const char* iPackage, const char* iPartNumber, const char* iDesignator,
                                            double x, double y, double iAngle, const char* iSide,
                                            const char* iStatus);
ZYLListPtrZYLIProduct* AppendComponentsList(ZYLListPtrZYLIProduct* ioList, const char* iPackage,
                                            const char* iPartNumber, const char* iDesignator, double x, double y,
                                            double iAngle, const char* iSide, const char* iStatus);
void CreateCstBetweenProducts(const ZYLIProduct_var& iRoot, const ZYLIProduct_var& iComponent, const char* iSide,
                              const char* iStatus, const char* iDesignator);

// The shape steps of the board modeler's representation (all in
// millimetres): the board's pad of the outline and thickness, a cut-out, a
// hole at a point of a diameter, an area's shape from its side, loop,
// start offset and height.
struct ZYLPcbBoardShapeSteps {
  HRESULT (*boardOutline)(ZYLIProduct* iBoard, ZYLRawColldouble* iOutline, double iThickness) = nullptr;
  HRESULT (*pocket)(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop) = nullptr;
  HRESULT (*hole)(ZYLIProduct* iBoard, double x, double y, double iDiameter, const char* iPlating,
                  const char* iPart) = nullptr;
  HRESULT (*zone)(ZYLIProduct* iArea, const char* iType, const char* iSide, ZYLRawColldouble* iLoop,
                  double iStartOffset, double iHeight, int iFlat) = nullptr;
};
void ZYLPcbSetBoardShapeSteps(const ZYLPcbBoardShapeSteps& iSteps);

// The actions above as the reader's actions interface: handles are the
// products and lists; a released board loses the caller's reference, a
// released list is deleted (a component list with its references).
class ZYLPcbParseActions : public ZYLIdfActions {
 public:
  ZYLIdfBoardHandle* CreatePcbBoard(const char* iName, const char* iUnits, double iThickness) override;
  ZYLIdfPointList* CreateList(double x, double y, double iAngle) override;
  ZYLIdfPointList* AppendList(ZYLIdfPointList* ioList, double x, double y, double iAngle) override;
  ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iOutline) override;
  ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* iProduct, ZYLIdfPointList* iLoop) override;
  ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* iBoard, double iDiameter, double x, double y, const char* iPlating,
                             const char* iPart) override;
  ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iLoop, const char* iType, const char* iSide,
                             const char* iGroup, double iHeight1, double iHeight2, double iUnused) override;
  ZYLIdfComponentList* CreateComponentsList(const char* iPackage, const char* iPartNumber, const char* iDesignator,
                                            double x, double y, double iAngle, const char* iSide,
                                            const char* iStatus) override;
  ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList* ioList, const char* iPackage,
                                            const char* iPartNumber, const char* iDesignator, double x, double y,
                                            double iAngle, const char* iSide, const char* iStatus) override;
  void ReleaseList(ZYLIdfPointList* iList) override;
  void ReleaseBoard(ZYLIdfBoardHandle* iBoard) override;
  void ReleaseComponentsList(ZYLIdfComponentList* iList) override;

  // The process's actions, installed as every new context's default.
  static ZYLPcbParseActions& Instance();
};

#endif
