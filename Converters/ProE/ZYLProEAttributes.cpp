// The attribute file of a part: its parameters, then its coordinate systems.
// The file is opened at the first thing to write, so a part with neither gets
// none.
#include "ZYLAttributeFile.h"
#include "ZYLConverterNumbers.h"
#include "ZYLProEPartConverter.h"
#include "ZYLViewerExport.h"

#include <cmath>

namespace {

constexpr int kAxisRows = 3;

std::string ProEAttributesNarrow(const wchar_t* iWide) {
  char text[ZYLPRO_PATH_SIZE * 4];
  if (ZYLProWideToText(iWide, text, sizeof text) != 0) return std::string();
  return text;
}

// Passed to both visits through their void pointer. It owns nothing: the file and the path belong
// to WriteProEPartAttributes and must outlive the visits.
struct AttributeVisit {
  ZYLAttributeFile* _File;
  const std::string* _VRPPath;
  ZYLProMdl _Model;
  double _UnitFactor;
  bool _OpenFailed;
};

// Opens the file at the first thing to write. A file that cannot be made is
// tried once; the visits go on and their lines are dropped.
void EnsureOpen(AttributeVisit& ioVisit, bool iWithAttributes) {
  if (ioVisit._File->IsOpen() || ioVisit._OpenFailed) return;
  if (ioVisit._File->OpenAttributeFile(*ioVisit._VRPPath) != 0) {
    ioVisit._OpenFailed = true;
    return;
  }
  // Asked for by parameters only, so a part that has coordinate systems but no parameters gets a
  // file without an attribute section.
  if (iWithAttributes) ioVisit._File->BeginAttributes();
}

int ParameterAction(ZYLProParameter* iParameter, int, void* iData) {
  auto* visit = static_cast<AttributeVisit*>(iData);
  EnsureOpen(*visit, true);
  ZYLProParamvalue value{};
  int rc = ProParameterValueGet(iParameter, &value);
  // The code goes back to the visit, so that a lost connection can reach WriteProEPartAttributes
  // as the visit's result.
  if (rc != PRO_TK_NO_ERROR) return rc;
  std::string text;
  switch (value.type) {
    case ZYLPRO_PARAM_DOUBLE: text = ZYLConvFormatFixed(value.d_val); break;
    case ZYLPRO_PARAM_STRING: text = ProEAttributesNarrow(value.s_val); break;
    case ZYLPRO_PARAM_INTEGER: text = std::to_string(value.i_val); break;
    case ZYLPRO_PARAM_BOOLEAN: text = value.i_val ? "YES" : "NO"; break;
    // A parameter of another type is left out without an error, so the visit goes on to the next
    // one.
    default: return PRO_TK_NO_ERROR;
  }
  visit->_File->WriteAttribute(ProEAttributesNarrow(iParameter->name), text);
  return PRO_TK_NO_ERROR;
}

int CsysAction(ZYLProModelitem* iCsys, int, void* iData) {
  auto* visit = static_cast<AttributeVisit*>(iData);
  EnsureOpen(*visit, false);
  ZYLProCsysdata* data = nullptr;
  int rc = ProCsysdataGet(iCsys, &data);
  // Null data without an error code is turned into PRO_TK_GENERAL_ERROR, so it cannot pass for
  // success.
  if (rc != PRO_TK_NO_ERROR || !data) return rc != PRO_TK_NO_ERROR ? rc : PRO_TK_GENERAL_ERROR;
  double matrix[4][4];
  rc = ProMatrixInit(data->x_vector, data->y_vector, data->z_vector, data->origin, matrix);
  // Freed before the result is checked, so no later return leaks it; from here on only the matrix
  // may be used.
  ZYLProCsysdataFree(data);
  if (rc != PRO_TK_NO_ERROR) return rc;
  ZYLProGeomitem item;
  wchar_t name[ZYLPRO_NAME_SIZE] = {};
  rc = ProCsysToGeomitem(visit->_Model, iCsys, &item);
  if (rc == PRO_TK_NO_ERROR) rc = ProModelitemNameGet(&item, name);
  if (rc != PRO_TK_NO_ERROR) return rc;
  double numbers[12];
  for (int row = 0; row < kAxisRows; ++row) {
    // A row (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); a zero row is kept as it is.
    double length = std::sqrt(matrix[row][0] * matrix[row][0] + matrix[row][1] * matrix[row][1] +
                              matrix[row][2] * matrix[row][2]);
    for (int column = 0; column < 3; ++column)
      numbers[3 * row + column] = length > 0.0 ? matrix[row][column] / length : matrix[row][column];
  }
  for (int column = 0; column < 3; ++column) numbers[9 + column] = matrix[3][column] * visit->_UnitFactor;
  visit->_File->WriteAttributeAxis(numbers, "name", ProEAttributesNarrow(name));
  return PRO_TK_NO_ERROR;
}

}  // namespace

int WriteProEPartAttributes(ZYLProEContext& ioContext, const std::string& iVRPPath, ZYLProMdl iModel) {
  ZYLAttributeFile file;
  // The factor 1.0 only fills the field: parameters do not use it, and the real one is set before
  // the coordinate systems are visited.
  AttributeVisit visit{&file, &iVRPPath, iModel, 1.0, false};
  int result = ZYLProEOK;
  ZYLProModelitem item;
  if (ProMdlToModelitem(iModel, &item) != PRO_TK_INVALID_PTR) {
    int rc = ProParameterVisit(&item, ParameterAction, nullptr, &visit);
    // The file can be open here only if a parameter opened it, so this matches the BeginAttributes
    // in EnsureOpen. It has to come before the first axis is written.
    if (file.IsOpen()) file.EndAttributes();
    if (rc == PRO_TK_COMM_ERROR) result = ZYLProECommError;
  }
  // After a lost connection the coordinate systems are not asked for, but an open file is still
  // closed below.
  if (result == ZYLProEOK) {
    visit._UnitFactor = ProEUnitFactor(iModel, ioContext._Messages);
    if (ProSolidCsysVisit(iModel, CsysAction, nullptr, &visit) == PRO_TK_COMM_ERROR) result = ZYLProECommError;
  }
  // A file cut short by a failed write is not left behind as if complete.
  if (file.IsOpen() && file.CloseAttributeFile() != 0) ZYLDeleteFileWrapper(file.Path().c_str());
  return result;
}
