/*
 * Forces colours on the faces of a B-rep access through one process-wide table that the display
 * reads back. The extension itself stores nothing: it finds the access it extends with GetImpl and
 * writes or erases an entry for each of its cells.
 */
#include "ZYLMuiFaceColor.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "ZYLCell.h"
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"

ZYLImplementClass(ZYLMuiFaceColor, ZYLBaseUnknown, ZYLDataExtension, "ZYLMfBRepAccess", "MechModelerUI");
ZYLBindInterface(ZYLIFaceForceColor, ZYLMuiFaceColor);

namespace {

// Faces are keyed by address, and an entry holds no reference on its face.
std::unordered_map<const ZYLCell*, std::array<int, 3>>& Colors() {
  static std::unordered_map<const ZYLCell*, std::array<int, 3>> colors;
  return colors;
}

// Brings a component into range: 300 becomes 255 and -5 becomes 0.
int Clamped(int iValue) { return std::clamp(iValue, 0, 255); }

}  // namespace

ZYLMuiFaceColor::ZYLMuiFaceColor() = default;
ZYLMuiFaceColor::~ZYLMuiFaceColor() = default;

HRESULT ZYLMuiFaceColor::SetColor(int iRed, int iGreen, int iBlue) {
  auto* access = dynamic_cast<ZYLMfBRepAccess*>(GetImpl(0));
  // Only an access of dimension 2, that is faces, with at least one cell is accepted. Testing
  // before the loop means a failure leaves the table untouched.
  if (!access || access->GetDimension() != 2 || access->Cells().empty()) return E_FAIL;
  for (const ZYLCell* face : access->Cells()) Colors()[face] = {Clamped(iRed), Clamped(iGreen), Clamped(iBlue)};
  return S_OK;
}

HRESULT ZYLMuiFaceColor::ResetColor() {
  auto* access = dynamic_cast<ZYLMfBRepAccess*>(GetImpl(0));
  if (!access || access->GetDimension() != 2 || access->Cells().empty()) return E_FAIL;
  // Erasing a face that has no entry is harmless, so resetting faces never coloured still answers
  // S_OK.
  for (const ZYLCell* face : access->Cells()) Colors().erase(face);
  return S_OK;
}

int ZYLMuiForcedColor(const ZYLCell* iFace, int oRGB[3]) {
  const auto it = Colors().find(iFace);
  // Without a forced colour oRGB is left unwritten, so the caller must test the answer before
  // reading it.
  if (it == Colors().end()) return 0;
  for (int i = 0; i < 3; ++i) oRGB[i] = it->second[static_cast<size_t>(i)];
  return 1;
}

int ZYLMuiForcedColorCount() { return static_cast<int>(Colors().size()); }
void ZYLMuiResetForcedColors() { Colors().clear(); }
