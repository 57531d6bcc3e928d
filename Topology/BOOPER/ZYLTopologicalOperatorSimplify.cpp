#include "ZYLBody.h"
#include "ZYLKRNOutput.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

// The merges are journalled in the operator's journal when it has one (the
// subdivision journal otherwise), given back afterwards.
void ZYLTopologicalOperator::Simplify(ZYLBody* body) {
  if (ZYLGetSimplifySwitches().debug && body)
    ZYLKRNOutput::GetDebugOutput() << "Simplify body=" << body->GetPersistentTag() << "\n";
  ZYLSimplifyOperator simplifier(_Factory, _Journal ? _Journal : GetParameters()->GetJournal());
  simplifier.SetBody(body, nullptr);
  simplifier.Run();
}
