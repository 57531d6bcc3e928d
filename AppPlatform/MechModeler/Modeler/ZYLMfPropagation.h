// Propagations of cells (edges or faces reached from initial ones) and the
// registry of their factories.
//
// A propagation (ZYLMfPropagation) is made by its factory, given a body
// and initial cells (Init), and resolved (ResolveInitialCells) into the
// cells it reaches. The registry (ZYLIMfPropagFactManager, implemented by
// ZYLMfPropagFactManager, one per part) finds factories by name and
// registers new ones (a name registered again is replaced). Every registry
// starts with the tangency (strMfTangencyPropagation) and sharpness
// (strMfSharpnessPropagation) factories, whose propagations raise
// ZYLTopOpIntError "NotYet" on resolution until the topology services
// they need are in; the mode strMfSBWithAutomaticSecoursInits is accepted
// and kept. ZYLMfTopoServices::GetSharpness raises "NotYet" likewise.
#ifndef ZYLMfPropagation_h
#define ZYLMfPropagation_h

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZYLBody;
class ZYLCell;

extern const char* const strMfTangencyPropagation;
extern const char* const strMfSharpnessPropagation;
extern const char* const strMfSBWithAutomaticSecoursInits;

class ZYLMfPropagation {
 public:
  virtual ~ZYLMfPropagation() = default;
  void Init(ZYLBody* iBody, const std::vector<ZYLCell*>& iInitial, const std::string& iMode = "");
  ZYLBody* GetBody() const { return _body; }
  const std::vector<ZYLCell*>& GetInitialCells() const { return _initial; }
  const std::string& GetMode() const { return _mode; }
  // The cells reached (the initial ones included).
  virtual std::vector<ZYLCell*> ResolveInitialCells() = 0;

 private:
  ZYLBody* _body = nullptr;
  std::vector<ZYLCell*> _initial;
  std::string _mode;
};

class ZYLIMfPropagationFactory {
 public:
  virtual ~ZYLIMfPropagationFactory() = default;
  virtual std::unique_ptr<ZYLMfPropagation> CreatePropagation() const = 0;
};

class ZYLIMfPropagFactManager {
 public:
  virtual ~ZYLIMfPropagFactManager() = default;
  virtual void Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) = 0;
  // Null for a name not registered.
  virtual ZYLIMfPropagationFactory* Find(const std::string& iName) const = 0;
};

class ZYLMfPropagFactManager : public ZYLIMfPropagFactManager {
 public:
  ZYLMfPropagFactManager();
  void Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) override;
  ZYLIMfPropagationFactory* Find(const std::string& iName) const override;

 private:
  std::map<std::string, std::shared_ptr<ZYLIMfPropagationFactory>> _factories;
};

struct ZYLMfTopoServices {
  // The sharpness of the edge between its two faces on the body.
  static int GetSharpness(ZYLCell* iEdge, ZYLBody* iBody);
};

#endif
