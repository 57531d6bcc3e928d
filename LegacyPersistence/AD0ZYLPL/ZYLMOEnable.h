// The data plug of the previous-generation model library: the entry point of
// this plug-in. The library loads it by name and calls the exported
// GetDataPlug, which makes the one plug of the process (later calls answer
// the same plug), installs it as ZYLMODataPlug::_DataPlugIn and reads the
// six switches from the environment (atoi; unset: the defaults of
// ZYLMODataPlug).
//
// The first plug made prepares the commons of the legacy routines once:
// the sheet context record in ensor's sheet slot ("VE-14-97" at 0,
// "SHEET   " at 24, zeros elsewhere), its offset from ensor in decalv (8-,
// 4-, 2-, 1-byte units), gmacer's cells 124-131 (blanks), 132-231 (zeros)
// and 232 (-1). It also makes an object-modeler session when none exists.
//
// Reads and writes: ZYLMOModelRead hands a name to the document or roll
// reader (ZYLMORecords.h), makes the model current, swaps its header for
// integer format 1, recovers its entities and converts its data format
// through the root plug's "ZYLIUnitData" (the project of "PROJECT_File_Path"
// in "Interoperability" current meanwhile for ".model" and ".session" names;
// the former project is current again afterwards on every road).
// ZYLMOModelWrite converts a current-generation model (root type 35) to the
// previous generation's format before it hands the areas to a writer, and
// brings the model back after the write, whether the write succeeded or
// not.
//
// Failures: the entry points answer 0 or 1, with ier 286 (storage), 927
// (conversion) or the codes of the library-detail import. Nothing throws
// except what an entity's own UnStream raises. A failed read deletes what it
// made. Traces go to standard output at the model library's levels.
//
// Names containing ".library" (this case only) are library details: read
// by CreateFromLibrary (ZYLMOLibrary.h) whatever the roll flag says.
#ifndef ZYLMOEnable_h
#define ZYLMOEnable_h

#include "ZYLMODataPlug.h"
#include "ZYLString.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLMOEntity;
class ZYLMOModel;

class ZYLMOEnable : public ZYLMODataPlug {
 public:
  ZYLMOEnable();
  ZYLMOEnable(const ZYLMOEnable& iOther);
  ZYLMOEnable& operator=(const ZYLMOEnable& iOther);
  ~ZYLMOEnable() override;

  void synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) override;
  void DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) override;
  int ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int iForRoll) override;
  int ZYLMOModelWrite(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                      int& oError, int iRoll) override;
  void Errmsg_panel(int iAbend, int iValue, const char* iText) override;
};

// Brings a freshly read model to the current data format and applies its
// storage unit (through the root plug's "ZYLIUnitData"; without it nothing is
// converted and the result is 0). 0 on success.
int ConvertDataFormat(ZYLMOModel* iModel, int iCodePage, int iRealFormat, int iIntFormat, double iUnit);
// Converts a current-generation model for the previous generation: the
// target code page from "Code_page_Dest" of "Interoperability" (unset,
// negative or above 17: code page 60), its real and integer formats (1 when
// GetBaseFromNum says so, else 2) come back in the three outputs. E_FAIL
// without "ZYLINGXToLGXConvertData" or for an unknown code page.
HRESULT ConvertToLGXFormat(ZYLMOModel* iModel, ZYLMOEntity* iRoot, int& oCodePage, int& oRealFormat,
                           int& oIntFormat);

// The code pages of "Code_page_Dest" by index, and the index of an unset or
// unusable setting.
constexpr int ZYLMOCodePageCount = 18;
constexpr int ZYLMOCodePageDefaultIndex = 11;
// The root element type of a current-generation model.
constexpr int ZYLMOCurrentGenerationType = 35;

extern "C" ZYLMODataPlug* GetDataPlug();
// The message of the key in the catalog, without parameters.
ZYLUnicodeString ZYLOma_use_catalog(const ZYLString& iCatalog, const ZYLString& iKey);

#endif
