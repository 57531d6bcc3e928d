// The persistent vocabulary of the solid features: feature and startup
// types, attribute names, limit values and registry names, exactly as the
// catalog "SolidShaping.feat" and stored parts hold them (case counts;
// some values are shared, "Up To Last " keeps its trailing blank).
// Built when the library is loaded, valid until it is unloaded; read-only.
#ifndef ZYLPrtNames_h
#define ZYLPrtNames_h

#include "ZYLUnicodeString.h"

// Feature and startup type names.
extern const ZYLUnicodeString strPrism;
// The extern is needed on each line: a const at namespace scope otherwise has internal linkage, so
// the source defining these strings must see this header, or its definitions stay private to it
// and users fail to link. The order in which global objects of different source files are
// constructed is not fixed, so the initialiser of another global must not read these strings.
extern const ZYLUnicodeString strPad;
extern const ZYLUnicodeString strPocket;
extern const ZYLUnicodeString strRevol;
extern const ZYLUnicodeString strShaft;
extern const ZYLUnicodeString strGroove;
extern const ZYLUnicodeString strSweep;
extern const ZYLUnicodeString strRib;
extern const ZYLUnicodeString strSlot;
extern const ZYLUnicodeString strStiffener;
extern const ZYLUnicodeString strHole;
// The hole kinds belong to the type names; strHole_Type, among the hole inputs further down, is a
// constant of its own. Choose from this group to name a kind of feature and from the lower ones to
// name what a feature carries.
extern const ZYLUnicodeString strHoleSimpleType;
extern const ZYLUnicodeString strHoleTaperedType;
extern const ZYLUnicodeString strHoleCBType;
extern const ZYLUnicodeString strHoleCSType;
extern const ZYLUnicodeString strHoleCDType;
extern const ZYLUnicodeString strHoleLimit;
extern const ZYLUnicodeString strLimit;
extern const ZYLUnicodeString strSimpleLimit;
extern const ZYLUnicodeString strSketch;
extern const ZYLUnicodeString strProfile;
// The axis tests instantiate a startup named "Axis1" that carries an origin, a direction and a
// reversal flag; the names for those stand together under the axis and direction heading.
extern const ZYLUnicodeString strAxis1;
extern const ZYLUnicodeString strCenterCrv;
extern const ZYLUnicodeString strFillet;
extern const ZYLUnicodeString strEdgeFillet;
extern const ZYLUnicodeString strFaceFillet;
extern const ZYLUnicodeString strTritangentFillet;
extern const ZYLUnicodeString strEdgeRibbon;
extern const ZYLUnicodeString strCstEdgeRibbon;
extern const ZYLUnicodeString strVarEdgeRibbon;
// A type name, whereas strRadius and strFilletRadiusList are fillet inputs.
extern const ZYLUnicodeString strFilletRadius;
extern const ZYLUnicodeString strChamfer;
extern const ZYLUnicodeString strChamferRibbon;
extern const ZYLUnicodeString strDraft;
extern const ZYLUnicodeString strShell;
extern const ZYLUnicodeString strThick;
extern const ZYLUnicodeString strThickSurface;
extern const ZYLUnicodeString strCloseSurface;
extern const ZYLUnicodeString strSplit;
extern const ZYLUnicodeString strSuSplit;
extern const ZYLUnicodeString strSewing;
extern const ZYLUnicodeString strSewSurface;
extern const ZYLUnicodeString strScaling;
// The three pattern types are spelled with a capital S, unlike their neighbours; identifiers are
// case sensitive, so strCircPatt is not declared.
extern const ZYLUnicodeString StrCircPatt;
extern const ZYLUnicodeString StrRectPatt;
extern const ZYLUnicodeString StrUserPatt;
extern const ZYLUnicodeString strSite;
extern const ZYLUnicodeString strEdgeTangencyPropagation;
extern const ZYLUnicodeString strEdgeMinimalPropagation;

// Interface, class, value-type and registry names.
extern const ZYLUnicodeString strZYLISpecObject;
extern const ZYLUnicodeString strZYLFace;
extern const ZYLUnicodeString strResultIN;
extern const ZYLUnicodeString strMechanicalTool;
extern const ZYLUnicodeString strLiteral;
extern const ZYLUnicodeString strReal;
extern const ZYLUnicodeString strLength;
extern const ZYLUnicodeString strRelationSym;
// Prisms, sweeps and holes have a name each here, so take the one for the feature at hand.
// strHoleLimitType is one underscore away from strHole_LimitType, which belongs to the hole
// inputs.
extern const ZYLUnicodeString strPrismLimitType;
extern const ZYLUnicodeString strSweepLimitType;
extern const ZYLUnicodeString strHoleLimitType;
extern const ZYLUnicodeString strPrtPropagationFactory;
extern const ZYLUnicodeString strCreationRelease;

// Limit types and their values.
extern const ZYLUnicodeString strType;
extern const ZYLUnicodeString strInit;
// A limit's offset and its offset from a surface are two inputs, and setting them is announced by
// two notification classes, so code that follows one must name the other separately.
extern const ZYLUnicodeString strOffset;
extern const ZYLUnicodeString strOffsetFromSurface;
extern const ZYLUnicodeString strDimension;
extern const ZYLUnicodeString strNone;
extern const ZYLUnicodeString strBlind;
extern const ZYLUnicodeString strUpToNext;
// The blank makes the stored value 11 characters long, while "Up To Last" typed by hand has 10 and
// compares unequal. Use the constant when writing or testing the value, and do not trim what is
// read from a part.
extern const ZYLUnicodeString strUpToLast;
extern const ZYLUnicodeString strUpToPlane;
extern const ZYLUnicodeString strUpToSurface;
extern const ZYLUnicodeString strThruNext;

// Prism, revolution, sweep and stiffener inputs.
extern const ZYLUnicodeString strDirection;
extern const ZYLUnicodeString strSym;
extern const ZYLUnicodeString strSymRel;
extern const ZYLUnicodeString strExtendedProfile;
extern const ZYLUnicodeString strProfileList;
extern const ZYLUnicodeString strSide;
extern const ZYLUnicodeString strNormal;
// Limits are named in two ways, start and end or first and second, and the angles below repeat
// both pairs. The four are separate constants: code that reads one pair does not follow an edit to
// the other.
extern const ZYLUnicodeString strStartLimit;
extern const ZYLUnicodeString strEndLimit;
extern const ZYLUnicodeString strFirstLimit;
extern const ZYLUnicodeString strSecondLimit;
extern const ZYLUnicodeString strStartAngle;
extern const ZYLUnicodeString strEndAngle;
extern const ZYLUnicodeString strFirstAngle;
extern const ZYLUnicodeString strSecondAngle;
// An input of the feature, not to be confused with strCenterCrv, which stands among the type
// names.
extern const ZYLUnicodeString strExtendedCenterCrv;
extern const ZYLUnicodeString strReferenceCrv;
extern const ZYLUnicodeString strSupport;
extern const ZYLUnicodeString strPullingDirection;
// Several thickness names lie close together: this one, strThickParm, strStiffener_ThickValue at
// the end of this group and strThickness_Value in the shell group. None stands in for another at
// compile time, and a wrong pick still compiles, so check which feature owns the attribute.
extern const ZYLUnicodeString strThickValue;
extern const ZYLUnicodeString strThickParm;
extern const ZYLUnicodeString strThickDir;
extern const ZYLUnicodeString strDepthDir;
extern const ZYLUnicodeString strStiffener_ThickValue;

// Axis and direction.
extern const ZYLUnicodeString strOX;
extern const ZYLUnicodeString strOY;
extern const ZYLUnicodeString strOZ;
// In the axis tests these three reals sit on the separate "Direction" startup, not on "Axis1", so
// they are read from the direction object and not from the axis.
extern const ZYLUnicodeString strDX;
extern const ZYLUnicodeString strDY;
extern const ZYLUnicodeString strDZ;
// Declared as an integer in the axis tests. Reversing an axis that refers to an element makes
// IsReversed answer 1; reversing one with a fixed vector turns the vector itself, (1, 0, 0) into
// (-1, 0, 0), and the answer stays 0.
extern const ZYLUnicodeString strRev;

// Fillets, ribbons and chamfers.
extern const ZYLUnicodeString strPropagation;
extern const ZYLUnicodeString strFace1;
extern const ZYLUnicodeString strFace2;
extern const ZYLUnicodeString strRadius;
extern const ZYLUnicodeString strRemoveFace;
extern const ZYLUnicodeString strObjectList;
extern const ZYLUnicodeString strKeepEdgeList;
extern const ZYLUnicodeString strMode;
extern const ZYLUnicodeString strRibbonList;
extern const ZYLUnicodeString strFilletType;
extern const ZYLUnicodeString strVariation;
extern const ZYLUnicodeString strVertex;
extern const ZYLUnicodeString strFilletRadiusList;
extern const ZYLUnicodeString strFilletRadiiSet;
extern const ZYLUnicodeString strVarFilletValidation;
extern const ZYLUnicodeString strBoundariesRelimitationMode;
extern const ZYLUnicodeString strTransitionalCornerMode;
// This and strLength2 differ from the pattern constants StrLength1 and StrLength2 only in the case
// of the first letter. Either spelling compiles where the other was meant, so look at the capital
// when editing chamfers or patterns.
extern const ZYLUnicodeString strLength1;
extern const ZYLUnicodeString strLength2;
extern const ZYLUnicodeString strAngle;
extern const ZYLUnicodeString strReferenceFace;

// Draft.
extern const ZYLUnicodeString strDraftAngle;
extern const ZYLUnicodeString strDraftMode;
extern const ZYLUnicodeString strPullDirMath;
extern const ZYLUnicodeString strDraftPropagation;
extern const ZYLUnicodeString strDraftNeutralPropagation;
extern const ZYLUnicodeString strDraftPullingDirectionVector;
extern const ZYLUnicodeString strPullingDirectionSpecification;
extern const ZYLUnicodeString strDraftMultiselMode;
extern const ZYLUnicodeString strPullingDirectionXVector;
extern const ZYLUnicodeString strPullingDirectionYVector;
extern const ZYLUnicodeString strPullingDirectionZVector;
extern const ZYLUnicodeString strDraftSupportToDraft;
extern const ZYLUnicodeString strDraftNeutral;
extern const ZYLUnicodeString strDraftParting;

// Shell, thickness, thick surface, close, split and sew.
extern const ZYLUnicodeString strIntOffset;
extern const ZYLUnicodeString strExtOffset;
extern const ZYLUnicodeString strOpeningList;
extern const ZYLUnicodeString strThickness_Value;
extern const ZYLUnicodeString strTopOffset;
extern const ZYLUnicodeString strBotOffset;
extern const ZYLUnicodeString strSurface;
extern const ZYLUnicodeString strIsensOffset;
extern const ZYLUnicodeString strCloseElement;
extern const ZYLUnicodeString strSplitPlane;
extern const ZYLUnicodeString strSplitType;

// Mirror, scaling and reference solids.
extern const ZYLUnicodeString StrLstSpec;
extern const ZYLUnicodeString strRefSolid;
extern const ZYLUnicodeString strRefSupport;
extern const ZYLUnicodeString strFactor;

// Holes.
extern const ZYLUnicodeString strTypeObject;
extern const ZYLUnicodeString strRefPlane;
// Seven of the names from here to strSensThread have a twin with the strHole_ prefix below: the
// bottom, thread and anchor types, the diameter, the depth, the bottom angle and strTHDepth. The
// twins are separate constants, so an edit to one leaves the other as it was.
extern const ZYLUnicodeString strBottomType;
extern const ZYLUnicodeString strDiameter;
extern const ZYLUnicodeString strDepth;
extern const ZYLUnicodeString strBottomAngle;
extern const ZYLUnicodeString strThreadType;
extern const ZYLUnicodeString strTHDepth;
extern const ZYLUnicodeString strAnchorType;
extern const ZYLUnicodeString strDiameterThread;
extern const ZYLUnicodeString strPas;
extern const ZYLUnicodeString strSensThread;
extern const ZYLUnicodeString strHole_Type;
extern const ZYLUnicodeString strHole_LimitType;
extern const ZYLUnicodeString strHole_BottomType;
extern const ZYLUnicodeString strHole_ThreadType;
extern const ZYLUnicodeString strHole_AnchorType;
extern const ZYLUnicodeString strHole_Diameter;
extern const ZYLUnicodeString strHole_Depth;
extern const ZYLUnicodeString strHole_BottomAngle;
// This name and the next two exist with the prefix only, while strDiameterThread, strPas and
// strSensThread exist without it only.
extern const ZYLUnicodeString strHole_CBDiameter;
extern const ZYLUnicodeString strHole_CBDepth;
extern const ZYLUnicodeString strHole_CSAngle;
extern const ZYLUnicodeString strHole_THDepth;

// Patterns.
extern const ZYLUnicodeString StrItem;
extern const ZYLUnicodeString StrPto;
extern const ZYLUnicodeString Stri;
extern const ZYLUnicodeString Strj;
extern const ZYLUnicodeString Strk;
extern const ZYLUnicodeString StrAngleXY;
extern const ZYLUnicodeString StrAngleYZ;
extern const ZYLUnicodeString StrAngleZX;
extern const ZYLUnicodeString strPosi;
extern const ZYLUnicodeString strPosj;
extern const ZYLUnicodeString strShape;
extern const ZYLUnicodeString StrDesignIntent;
extern const ZYLUnicodeString StrDir;
// From here the names go in pairs ending in r and a (StrNbr and StrNba, StrStepr and StrStepa,
// StrLengthr and StrLengtha, StrNr and StrNa); Strsa alone has no partner ending in r.
extern const ZYLUnicodeString StrNbr;
extern const ZYLUnicodeString StrNba;
extern const ZYLUnicodeString Strsa;
extern const ZYLUnicodeString StrStepr;
extern const ZYLUnicodeString StrStepa;
extern const ZYLUnicodeString StrLengthr;
extern const ZYLUnicodeString StrLengtha;
extern const ZYLUnicodeString StrNr;
extern const ZYLUnicodeString StrNa;
extern const ZYLUnicodeString StrInstRot;
extern const ZYLUnicodeString StrCompleteCrown;
// Five families of three, numbered 1 to 3: Ln, Nb, s, Step and Length. Code that handles one
// number usually needs the same number from each family, for example StrNb2 with StrStep2, and
// mixing numbers still compiles.
extern const ZYLUnicodeString StrLn1;
extern const ZYLUnicodeString StrLn2;
extern const ZYLUnicodeString StrLn3;
extern const ZYLUnicodeString StrNb1;
extern const ZYLUnicodeString StrNb2;
extern const ZYLUnicodeString StrNb3;
extern const ZYLUnicodeString Strs1;
extern const ZYLUnicodeString Strs2;
extern const ZYLUnicodeString Strs3;
extern const ZYLUnicodeString StrStep1;
extern const ZYLUnicodeString StrStep2;
extern const ZYLUnicodeString StrStep3;
extern const ZYLUnicodeString StrLength1;
extern const ZYLUnicodeString StrLength2;
extern const ZYLUnicodeString StrLength3;
extern const ZYLUnicodeString StrNu;
extern const ZYLUnicodeString StrNv;
extern const ZYLUnicodeString StrNw;
extern const ZYLUnicodeString StrNbCopy;
extern const ZYLUnicodeString StrStepElt;

#endif
