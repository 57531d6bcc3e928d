/*
 * Defines the error classes of the solid features and gives each a table that pairs numeric codes
 * with message keys. ZYLPrtInputError and ZYLPrtInternalError are the two roots; every other class
 * here names ZYLPrtInputError as its base, so an IsAKindOf test for that base takes them as well.
 * Code that raises one passes a code, a key and the catalog name to the constructor. Codes repeat
 * from table to table, so a code alone does not identify an error; the class or the key is needed
 * too.
 */
#include "ZYLPrtErrors.h"

#include "ZYLMetaClass.h"

// A const pointer at namespace scope has internal linkage in C++ unless it was declared extern
// before, so the header has to declare it for other sources, such as the dress-up analysis, to
// link to it.
const char* const ZYLPrtErrorCatalog = "ZYLPrtErrorMsg";

// ZYLPrtAnalyseDressUpError tests for this class first. An input error class moved to another base
// would miss that branch and be handled by a later one.
ZYLImplementError(ZYLPrtInputError, ZYLInputError, "SolidShapingFeature");
// Braces do not group macro arguments: the preprocessor splits the rows at their commas, so the
// macro has to accept a variable number of arguments.
ZYLDefineErrorTable(ZYLPrtInputError, {{0x20001, "PrtInp1", "", ""},
                                       {0x20001, "PrtInp2", "", ""},
                                       {0x20001, "PrtInp3", "", ""},
                                       {0x20001, "PrtInp4", "", ""},
                                       {0x20001, "PrtInp5", "", ""},
                                       {0x20001, "PrtInp6", "", ""}});

// Built on ZYLInternalError, so a handler for the part's input errors does not take it.
ZYLImplementError(ZYLPrtInternalError, ZYLInternalError, "SolidShapingFeature");
// Code and key number run in step, 0x20004 going with PrtInt4. The first row is the one a preview
// raises when a topology error meets objects that are out of date.
ZYLDefineErrorTable(ZYLPrtInternalError, {{0x20001, "PrtInt1", "", ""},
                                          {0x20002, "PrtInt2", "", ""},
                                          {0x20003, "PrtInt3", "", ""},
                                          {0x20004, "PrtInt4", "", ""},
                                          {0x20005, "PrtInt5", "", ""},
                                          {0x20006, "PrtInt6", "", ""}});

ZYLImplementError(ZYLPrtSketchInputError, ZYLPrtInputError, "SolidShapingFeature");
// The first code is also that of PrtInp1 and PrtInt1; the key is what keeps the messages apart.
ZYLDefineErrorTable(ZYLPrtSketchInputError, {{0x20001, "PrtSketchInp1", "", ""},
                                             {0x20002, "PrtSketchInp2", "", ""},
                                             {0x20003, "PrtSketchInp3", "", ""},
                                             {0x20004, "PrtSketchInp4", "", ""},
                                             {0x20005, "PrtSketchInp5", "", ""},
                                             {0x20006, "PrtSketchInp6", "", ""},
                                             {0x20007, "PrtSketchInp7", "", ""}});

ZYLImplementError(ZYLPrtProfileInputError, ZYLPrtInputError, "SolidShapingFeature");
// Numbered from 0x30001, a range no other table here uses, so among these classes the code is
// enough to recognise a profile error.
ZYLDefineErrorTable(ZYLPrtProfileInputError, {{0x30001, "PrtProfileInp1", "", ""},
                                              {0x30002, "PrtProfileInp2", "", ""},
                                              {0x30003, "PrtProfileInp3", "", ""}});

ZYLImplementError(ZYLPrtCtrCrvInputError, ZYLPrtInputError, "SolidShapingFeature");
// These two codes also have a range of their own, from 0x40001; a new row should stay in it to
// keep them distinct.
ZYLDefineErrorTable(ZYLPrtCtrCrvInputError, {{0x40001, "PrtCtrCrvInp1", "", ""}, {0x40002, "PrtCtrCrvInp2", "", ""}});

ZYLImplementError(ZYLPrtLimitInputError, ZYLPrtInputError, "SolidShapingFeature");
// The numbering returns to the shared range here: 0x20008 is PrtLimitInp8 in this table and
// PrtFilletInp8 in the fillet one.
ZYLDefineErrorTable(ZYLPrtLimitInputError, {{0x20001, "PrtLimitInp1", "", ""},
                                            {0x20002, "PrtLimitInp2", "", ""},
                                            {0x20003, "PrtLimitInp3", "", ""},
                                            {0x20004, "PrtLimitInp4", "", ""},
                                            {0x20005, "PrtLimitInp5", "", ""},
                                            {0x20006, "PrtLimitInp6", "", ""},
                                            {0x20007, "PrtLimitInp7", "", ""},
                                            {0x20008, "PrtLimitInp8", "", ""}});

ZYLImplementError(ZYLPrtPrismInputError, ZYLPrtInputError, "SolidShapingFeature");
// A code does not even tell input from internal errors: 0x20005 is PrtPrismInp5 here and PrtInt5
// above.
ZYLDefineErrorTable(ZYLPrtPrismInputError, {{0x20001, "PrtPrismInp1", "", ""},
                                            {0x20002, "PrtPrismInp2", "", ""},
                                            {0x20003, "PrtPrismInp3", "", ""},
                                            {0x20004, "PrtPrismInp4", "", ""},
                                            {0x20005, "PrtPrismInp5", "", ""}});

ZYLImplementError(ZYLPrtRevolInputError, ZYLPrtInputError, "SolidShapingFeature");
// A code with a row in one class may have none in another: 0x20005 exists for the prism but not
// here.
ZYLDefineErrorTable(ZYLPrtRevolInputError, {{0x20001, "PrtRevolInp1", "", ""},
                                            {0x20002, "PrtRevolInp2", "", ""},
                                            {0x20003, "PrtRevolInp3", "", ""},
                                            {0x20004, "PrtRevolInp4", "", ""}});

ZYLImplementError(ZYLPrtShellInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtShellInputError, {{0x20001, "PrtShellInp1", "", ""},
                                            {0x20002, "PrtShellInp2", "", ""},
                                            {0x20003, "PrtShellInp3", "", ""}});

ZYLImplementError(ZYLPrtThicknessInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtThicknessInputError,
                    {{0x20001, "PrtThicknessInp1", "", ""}, {0x20002, "PrtThicknessInp2", "", ""}});

ZYLImplementError(ZYLPrtTrimInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtTrimInputError, {{0x20001, "PrtTrimInp1", "", ""},
                                           {0x20002, "PrtTrimInp2", "", ""},
                                           {0x20003, "PrtTrimInp3", "", ""},
                                           {0x20004, "PrtTrimInp4", "", ""}});

// The dress-up analysis makes this error with the first row when an edge is not sharp; a preview
// raises it, while a normal build only uses its message.
ZYLImplementError(ZYLPrtFilletInputError, ZYLPrtInputError, "SolidShapingFeature");
// The hexadecimal codes are counted as if decimal: PrtFilletInp9 is 0x20009 and PrtFilletInp10 is
// 0x20010, not 0x2000A. Adding the key number to 0x20000 therefore works only up to 9.
ZYLDefineErrorTable(ZYLPrtFilletInputError, {{0x20001, "PrtFilletInp1", "", ""},
                                             {0x20002, "PrtFilletInp2", "", ""},
                                             {0x20003, "PrtFilletInp3", "", ""},
                                             {0x20004, "PrtFilletInp4", "", ""},
                                             {0x20005, "PrtFilletInp5", "", ""},
                                             {0x20006, "PrtFilletInp6", "", ""},
                                             {0x20007, "PrtFilletInp7", "", ""},
                                             {0x20008, "PrtFilletInp8", "", ""},
                                             {0x20009, "PrtFilletInp9", "", ""},
                                             {0x20010, "PrtFilletInp10", "", ""},
                                             {0x20011, "PrtFilletInp11", "", ""},
                                             {0x20012, "PrtFilletInp12", "", ""},
                                             {0x20013, "PrtFilletInp13", "", ""},
                                             {0x20014, "PrtFilletInp14", "", ""},
                                             {0x20015, "PrtFilletInp15", "", ""},
                                             {0x20016, "PrtFilletInp16", "", ""}});

ZYLImplementError(ZYLPrtPatternInputError, ZYLPrtInputError, "SolidShapingFeature");
// The keys shorten the class name to PrtPatt, so a key formed from the full name would match no
// row.
ZYLDefineErrorTable(ZYLPrtPatternInputError, {{0x20001, "PrtPattInp1", "", ""},
                                              {0x20002, "PrtPattInp2", "", ""},
                                              {0x20003, "PrtPattInp3", "", ""},
                                              {0x20004, "PrtPattInp4", "", ""},
                                              {0x20005, "PrtPattInp5", "", ""},
                                              {0x20006, "PrtPattInp6", "", ""}});

ZYLImplementError(ZYLPrtHoleInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtHoleInputError, {{0x20001, "PrtHoleInp1", "", ""},
                                           {0x20002, "PrtHoleInp2", "", ""},
                                           {0x20003, "PrtHoleInp3", "", ""},
                                           {0x20004, "PrtHoleInp4", "", ""},
                                           {0x20005, "PrtHoleInp5", "", ""},
                                           {0x20006, "PrtHoleInp6", "", ""},
                                           {0x20007, "PrtHoleInp7", "", ""}});

ZYLImplementError(ZYLPrtSweepInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtSweepInputError, {{0x20001, "PrtSweepInp1", "", ""},
                                            {0x20002, "PrtSweepInp2", "", ""},
                                            {0x20003, "PrtSweepInp3", "", ""},
                                            {0x20004, "PrtSweepInp4", "", ""},
                                            {0x20005, "PrtSweepInp5", "", ""},
                                            {0x20006, "PrtSweepInp6", "", ""}});

ZYLImplementError(ZYLPrtContextuelInputError, ZYLPrtInputError, "SolidShapingFeature");
// Class and keys share the spelling with "uel", which code that raises these errors has to repeat
// exactly.
ZYLDefineErrorTable(ZYLPrtContextuelInputError,
                    {{0x20001, "PrtContextuelInp1", "", ""}, {0x20002, "PrtContextuelInp2", "", ""}});

ZYLImplementError(ZYLPrtDraftInputError, ZYLPrtInputError, "SolidShapingFeature");
// The outer braces hold the table and the inner ones its single row; a further row goes inside the
// outer pair, after a comma.
ZYLDefineErrorTable(ZYLPrtDraftInputError, {{0x20001, "PrtDraftInp1", "", ""}});

ZYLImplementError(ZYLPrtOffsetInputError, ZYLPrtInputError, "SolidShapingFeature");
ZYLDefineErrorTable(ZYLPrtOffsetInputError, {{0x20001, "PrtOffsetInp1", "", ""}});

ZYLImplementError(ZYLPrtCloseInputError, ZYLPrtInputError, "SolidShapingFeature");
// Draft, offset and close errors all carry 0x20001 as their only code, so a handler that tells
// them apart must look at the class or the key.
ZYLDefineErrorTable(ZYLPrtCloseInputError, {{0x20001, "PrtCloseInp1", "", ""}});
