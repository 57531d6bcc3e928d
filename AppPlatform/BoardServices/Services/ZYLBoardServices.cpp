/*
 * Gives the board libraries number parsing, catalog texts, relation lookup, member listing, a
 * board-file scan and component placement. The message builders share one lookup that falls back
 * to a default text, and both relation readers go through the same check for an external
 * attribute. Placement works in the board's frame: absolute positions are turned into a relative
 * one, judged or rebuilt there, and multiplied back by the board's position.
 */
#include "ZYLBoardServices.h"

#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLIMovable.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISymbolicLink.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecValRoot.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>

namespace {

// The suffix board callers give their catalog names.
constexpr std::string_view ZYLBoardCatalogSuffix = ".ZYLNls";
// The section of a board file that holds the component placements.
constexpr std::string_view ZYLBoardPlacementSection = ".PLACEMENT";
// Below this a component is taken as lying in the board's plane.
constexpr double ZYLBoardPlaneTolerance = 1.0e-9;

// "ZYLPCBErrors.ZYLNls" becomes "ZYLPCBErrors". The size test is strict, so a name made of the
// suffix alone stays as it is rather than becoming empty.
std::string CatalogOf(const ZYLString& iCatalog) {
  std::string name(iCatalog.CastToCharPtr());
  if (name.size() > ZYLBoardCatalogSuffix.size() && name.ends_with(ZYLBoardCatalogSuffix))
    name.resize(name.size() - ZYLBoardCatalogSuffix.size());
  return name;
}

// A null or empty key, or a catalog name that is not bare, gives the default without a catalog
// lookup.
ZYLUnicodeString MessageOf(const std::string& iCatalog, const char* iKey, const ZYLUnicodeString& iDefault) {
  if (!iKey || !*iKey || !ZYLMsgCatalog::IsBareName(iCatalog.c_str())) return iDefault;
  return ZYLMsgCatalog::BuildMessage(iCatalog.c_str(), iKey, nullptr, 0, iDefault);
}

// The external attribute iRelation of iFeature, or null.
ZYLISpecAttribute_var ExternalAttribute(const ZYLISpecObject_var& iFeature, const char* iRelation) {
  if (!iFeature || !iRelation || !*iRelation) return ZYLISpecAttribute_var();
  ZYLBaseUnknown_var attribute(iFeature->GetAttribute(iRelation), ZYLAdopt);
  ZYLISpecAttribute_var typed(attribute);
  if (!typed || typed->GetType() != tk_external) return ZYLISpecAttribute_var();
  return typed;
}

// The symbolic link that names iObject, or null.
ZYLBaseUnknown_var SymbolicLinkOf(const ZYLBaseUnknown_var& iObject) {
  ZYLILinkableObject_var linkable(iObject);
  if (!linkable) return ZYLBaseUnknown_var();
  return ZYLBaseUnknown_var(linkable->GetSymbolicLink(), ZYLAdopt);
}

bool AbsolutePosition(const ZYLIProduct_var& iProduct, ZYLMathTransformation& oPosition) {
  ZYLIMovable_var movable(iProduct);
  return movable && SUCCEEDED(movable->GetAbsPosition(oPosition));
}

// The component's position in the board's frame.
bool RelativePosition(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent,
                      ZYLMathTransformation& oBoard, ZYLMathTransformation& oRelative) {
  ZYLMathTransformation component;
  if (!AbsolutePosition(iBoard, oBoard) || !AbsolutePosition(iComponent, component)) return false;
  // A determinant near zero means the board's matrix cannot be inverted, so the function gives up
  // before calling Inverse.
  if (std::fabs(oBoard.GetDeterminant()) < ZYLBoardPlaneTolerance) return false;
  // Absolute position = board * relative, hence this product; PlaceComponent multiplies by the
  // board again to go back.
  oRelative = oBoard.Inverse() * component;
  return true;
}

}  // namespace

// std::from_chars ignores the locale but accepts neither leading blanks nor a plus sign, so both
// are skipped first: "  +5" is parsed from the "5". Text after the number is ignored, and a number
// out of range gives 0 like a field without one.
double AtofPCB(const char* iText) {
  if (!iText) return 0.0;
  const char* first = iText;
  while (*first == ' ' || *first == '\t') ++first;
  if (*first == '+') ++first;
  const char* last = first + std::strlen(first);
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end == first) return 0.0;
  return value;
}

ZYLUnicodeString BuildMessZYLUni(const ZYLString& iKey, const ZYLString& iCatalog) {
  return MessageOf(CatalogOf(iCatalog), iKey.CastToCharPtr(), ZYLUnicodeString(iKey.CastToCharPtr()));
}

ZYLUnicodeString BuildNameZYLUni(const ZYLString& iKey) {
  return MessageOf(ZYLBoardOwnCatalog, iKey.CastToCharPtr(), ZYLUnicodeString(iKey.CastToCharPtr()));
}

ZYLUnicodeString BuildLabelName(const ZYLUnicodeString& iName, const ZYLString& iCatalog) {
  return MessageOf(CatalogOf(iCatalog), iName.CastToCharPtr(), iName);
}

ZYLString BuildName(const ZYLString& iKey) { return iKey; }

ZYLBaseUnknown_var PCBReadRelation(const ZYLISpecObject_var& iFeature, const char* iRelation) {
  ZYLISpecAttribute_var attribute = ExternalAttribute(iFeature, iRelation);
  if (!attribute) return ZYLBaseUnknown_var();
  return attribute->GetExternalObject(0);
}

// Goes from the object to its symbolic link, then through the objects that point at that link, and
// returns the first whose iRelation attribute holds an object with the same link.
ZYLBaseUnknown_var PCBReadInverseRelation(const ZYLISpecObject_var& iFeature, const char* iRelation) {
  const ZYLBaseUnknown_var link = SymbolicLinkOf(ZYLBaseUnknown_var(iFeature));
  ZYLISymbolicLink_var symbolic(link);
  if (!symbolic || !iRelation) return ZYLBaseUnknown_var();
  const ZYLListValZYLBaseUnknown_var pointing = symbolic->GetInverseLinks();
  for (int i = 1; i <= pointing.Size(); ++i) {
    ZYLISpecObject_var owner(pointing[i]);
    ZYLISpecAttribute_var attribute = ExternalAttribute(owner, iRelation);
    // An object may point here through another attribute, so lacking this one means going on, not
    // stopping.
    if (!attribute) continue;
    // NoBindFlavour reads the link as it stands; resolving is left to PCBReadRelation and
    // PCBSolveRelation.
    const ZYLBaseUnknown_var held = attribute->GetExternalObject(ZYLSpecExternal::NoBindFlavour);
    if (held && SymbolicLinkOf(held).Get() == link.Get()) return ZYLBaseUnknown_var(owner);
  }
  return ZYLBaseUnknown_var();
}

void PCBSolveRelation(const ZYLIContainer_var& iContainer, const char* iRelation) {
  if (!iContainer || !iRelation) return;
  const ZYLMembersHolder members(iContainer->ListMembers("ZYLISpecObject"));
  if (!members) return;
  // The read is made for its effect of resolving the link; the object it returns is dropped.
  for (uint32_t i = 0; i < members->length(); ++i) (void)PCBReadRelation(ZYLISpecObject_var((*members)[i]), iRelation);
}

_SEQUENCE_ZYLBaseUnknown_ptr* ListMembersPCB(const ZYLIProduct_var& iProduct, const char* iInterfaceName) {
  ZYLILinkableObject_var linkable(iProduct);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  if (!document || !iInterfaceName) return nullptr;
  ZYLIContainer_var root(ZYLBaseUnknown_var(document->GetRootContainer("ZYLIContainer"), ZYLAdopt));
  return root ? root->ListMembers(iInterfaceName) : nullptr;
}

// Keeps one flag while reading line by line: ".PLACEMENT" sets it, another word starting with a
// dot, such as ".END_PLACEMENT", clears it, and the first other non-blank line while it is set
// gives 1.
int IsThereComponent(const char* iFileName) {
  if (!iFileName || !*iFileName) return 0;
  std::ifstream file(iFileName, std::ios::binary);
  if (!file) return 0;
  bool inPlacement = false;
  std::string line;
  line.reserve(ZYLBoardMaxLineLength + 1);
  for (;;) {
    line.clear();
    // An int keeps EOF distinct from the byte 0xFF, and its value after the inner loop tells the
    // end of the file from the end of a line.
    int c = 0;
    while ((c = file.get()) != EOF && c != '\n') {
      // Tested before the push, so 1023 characters fit and the next one refuses the file. A
      // carriage return counts, as it is removed later.
      if (line.size() >= static_cast<size_t>(ZYLBoardMaxLineLength)) return 0;
      line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos) {
      const std::string_view text = std::string_view(line).substr(start);
      const std::string_view word = text.substr(0, text.find_first_of(" \t"));
      if (word == ZYLBoardPlacementSection) inPlacement = true;
      else if (!word.empty() && word.front() == '.') inPlacement = false;
      else if (inPlacement) return 1;
    }
    // Tested after the line was examined, so a last line without a line feed still counts.
    if (c == EOF) return 0;
  }
}

// With the origin at z = -2 and the component's z axis along the board's (facing = 1), top is
// false, so the answer is "Bottom" with oSide 1.
ZYLUnicodeString FindComponentLocation(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent, int& oSide) {
  oSide = 0;
  ZYLMathTransformation board, relative;
  if (!RelativePosition(iBoard, iComponent, board, relative)) return ZYLUnicodeString();
  const double height = relative.GetVector().GetZ();
  const double facing = relative.GetMatrix().GetCoef(2, 2);
  // Within the tolerance the height says nothing, so the facing decides; edge-on (0) counts as
  // top.
  const bool top = height > ZYLBoardPlaneTolerance || (height >= -ZYLBoardPlaneTolerance && facing >= 0.0);
  oSide = (top ? facing < 0.0 : facing > 0.0) ? 1 : 0;
  return ZYLUnicodeString(top ? "Top" : "Bottom");
}

void Rotate180Component(const ZYLIProduct_var& iComponent) {
  ZYLIMovable_var movable(iComponent);
  ZYLMathTransformation position;
  if (!movable || FAILED(movable->GetAbsPosition(position))) return;
  const ZYLMathTransformation turn(ZYLMathLine(ZYLMathPoint(0.0, 0.0, 0.0), ZYLMathVector(1.0, 0.0, 0.0)),
                                   std::numbers::pi);
  // Multiplying on the right turns the component in its own frame, so its origin stays put; on the
  // left, it would swing about the absolute x axis.
  movable->SetAbsPosition(position * turn);
}

void PlaceComponent(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent, const char* iSide) {
  ZYLMathTransformation board, relative;
  if (!iSide || !RelativePosition(iBoard, iComponent, board, relative)) return;
  const bool bottom = std::strcmp(iSide, "Bottom") == 0;
  if (!bottom && std::strcmp(iSide, "Top") != 0) return;
  // The component's x axis laid in the board's plane keeps its turn there.
  double x = relative.GetMatrix().GetCoef(0, 0), y = relative.GetMatrix().GetCoef(1, 0);
  // x and y are the component's x axis projected on the board's plane; dividing by the length
  // makes it a unit vector again.
  const double length = std::hypot(x, y);
  // An x axis perpendicular to the board has no direction in the plane, so the board's own x axis
  // is used and a division by zero avoided.
  if (length < ZYLBoardPlaneTolerance) x = 1.0, y = 0.0;
  else x /= length, y /= length;
  // Taking y as z cross x keeps the determinant at 1 on both faces. For x = (0, 1) and "Bottom", y
  // becomes (1, 0, 0) and z (0, 0, -1). The array holds the matrix row by row, then the
  // translation, whose z of 0 puts the origin on the plane.
  const double z = bottom ? -1.0 : 1.0;
  // Columns: x = (x, y, 0), z = (0, 0, z), y = z cross x.
  const double coefs[12] = {x, -z * y, 0.0, y, z * x, 0.0, 0.0, 0.0, z,
                            relative.GetVector().GetX(), relative.GetVector().GetY(), 0.0};
  // RelativePosition has already read this component through ZYLIMovable, so the handle is not
  // null here.
  ZYLIMovable_var(iComponent)->SetAbsPosition(board * ZYLMathTransformation(coefs));
}
