// The base of the pattern modify commands: the choice of the item to copy
// from a selection (ExtractItem, with its filter _IsASolidItem), the sites
// (one clickable marker per instance position but the item's; a click
// switches that instance off or on again, the state kept in the pattern's
// site feature), their handling (ActivateSite, DesactivateSite), the rule
// of the panel's selection-mode sensitivity, the defaults stored on OK and
// the refresh of the preview.
//
// Site states in the site feature: no entry (-1) or 1 or 3: the instance is
// shown active; 0: switched off by the user. The refresh writes 3 for the
// interior positions of rows of 10 instances or more (ZYLPrtPatternSiteStates).
//
// Failures: refused items are shown in the error panel and give an empty
// handle; nothing raised past the chart actions.
//
// Lifetime: the command owns its sites, the two site agents and the preview.
#ifndef ZYLPrtModifyPatternCommand_h
#define ZYLPrtModifyPatternCommand_h

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLIPrtPattern.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfDimensions.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtObjectAgent.h"

class ZYLPrtPatternPreview;

// The scripting interfaces the pattern commands journal against.
inline constexpr const char* ZYLMOPatternName = "ZYLMOPattern";
inline constexpr const char* ZYLMOCircPatternName = "ZYLMOCircPattern";
inline constexpr const char* ZYLMORectPatternName = "ZYLMORectPattern";
inline constexpr const char* ZYLMOUserPatternName = "ZYLMOUserPattern";

// The trace of the pattern commands ("PRTPATTERNUI").
void ZYLPrtPatternTrace(const char* iClassOperation);

// One clickable instance position of a pattern.
class ZYLPrtSingleSite : public ZYLPrtPoint1Agent {
 public:
  ZYLPrtSingleSite() = default;
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Edit(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void SetI(int iI) { _i = iI; }
  void SetJ(int iJ) { _j = iJ; }
  void SetState(int iState) { _state = iState; }
  int GetI() const { return _i; }
  int GetJ() const { return _j; }
  int GetState() const { return _state; }
  bool IsChanged() const { return _changed; }
  void ResetChanged() { _changed = false; }
  // The click without its 3D event: what ActivateMan does.
  void Click();

 private:
  int _state = 1;
  int _i = 0;
  int _j = 0;
  bool _changed = false;
};

// The site feature's triples (i, j, state) read once: the state of a
// position from a hash (the latest triple's, -1 without one), removals and
// additions kept, the list written once (Write: the kept triples in their
// order, then those added). Invalid (IsValid 0) for an object without the
// list.
class ZYLPrtSiteTriples {
 public:
  explicit ZYLPrtSiteTriples(ZYLBaseUnknown* iSite);
  bool IsValid() const { return _key != nullptr; }
  int GetState(int i, int j) const;
  // Every triple of the position goes, those added since included.
  void Remove(int i, int j);
  void Add(int i, int j, int iState);
  void Write();

 private:
  static uint64_t Key(int i, int j) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j);
  }
  ZYLISpecAttrAccess_var _access;
  ZYLISpecAttrKey* _key = nullptr;
  std::vector<int> _values;
  std::unordered_map<uint64_t, int> _states;
  std::unordered_set<uint64_t> _removed;
  std::unordered_map<uint64_t, int> _added;
  std::vector<uint64_t> _order;
};

// The stored state of every position of a C x R grid but the item's
// (U, V from 1), after the refresh rules: 3 entries renewed (removed, then
// written again for the interior positions of directions of 10 or more,
// the first and last four and the item's two neighbours left free) unless
// iKeepThree; the result maps each position to its site state (0 off, 2
// active). Row-major from j = 0; the item's position is left out. The site
// feature's list is read once and written once (a hash of its triples), so
// the refresh is linear in the grid.
struct ZYLPrtSitePosition {
  int i, j, state;
};
std::vector<ZYLPrtSitePosition> ZYLPrtPatternSiteStates(ZYLBaseUnknown* iSite, int iC, int iR, int iU, int iV,
                                                        int iKeepThree, int* oRemovedThree = nullptr);

class ZYLPrtModifyPatternCommand : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyPatternCommand(int iMode);
  ~ZYLPrtModifyPatternCommand() override;

  ZYLISpecObject_var GiveMyFeature() override { return _pattern; }
  virtual void SetPattern(ZYLISpecObject_var iPattern);
  virtual ZYLISpecObject_var _GetSite();

  ZYLISpecObject_var ExtractItem(ZYLPathElementAgent* iAgent);
  ZYLBoolean ActivateSite(void* iData);
  ZYLBoolean DesactivateSite(void* iData);
  void RemoveSites();
  ZYLBoolean _IsASolidItem(ZYLDialogAgent* iAgent, void* iData);

  const std::vector<ZYLPrtSingleSite*>& GetSites() const { return _sites; }
  ZYLPrtPatternPreview* GetPreview() const { return _preview; }
  ZYLPathElementAgent* GetActivateAgent() const { return _activate; }
  ZYLPathElementAgent* GetDesactivateAgent() const { return _desactivate; }
  std::shared_ptr<ZYLIDimProvider> GetDimensionProvider() const { return _provider; }

 protected:
  // Replaces the sites by those of the grid (the circular and rectangular
  // refresh): placed at the anchor plus the grid vector.
  void BuildSites(const ZYLMathPoint& iAnchor, int iU, int iV, int iKeepThree, int* oRemovedThree = nullptr);
  // The selection-mode code (8 or 16) of the rule, and whether the item is
  // itself a pattern.
  unsigned int SelectionModeCode(int& oItemIsPattern);
  void RefreshPreview();
  // Registers the pattern's dimensions with the command's light provider
  // (made at the first call); nothing when the pattern shows none.
  void RegisterDimensions();
  // Stores the values as the part's defaults, in order: integers then reals
  // are given as (attribute, value) under "<type>_<attribute>".
  void StoreDefaults(const char* iType, const std::vector<std::pair<const char*, int>>& iIntegers,
                     const std::vector<std::pair<const char*, double>>& iReals, int iDesignIntent);
  void JournalPosition(const char* iMethod, int iI, int iJ);
  void JournalOnPattern(const char* iInterface, const char* iMethod, ZYLBaseUnknown* iObject, int iHasBool,
                        int iBool);
  ZYLISpecObject_var _pattern;
  std::vector<ZYLPrtSingleSite*> _sites;
  std::shared_ptr<ZYLIDimProvider> _provider;

 private:
  ZYLBoolean SiteChange(int iActivation);
  ZYLPathElementAgent* _activate;
  ZYLPathElementAgent* _desactivate;
  ZYLPrtPatternPreview* _preview;
};

#endif
