#pragma once
// The logic of the program-areas hub (Edit > Program areas): the user chooses the program area of a
// projection's health-system core and opens the editors of the costing modules for it. The buttons of
// the intervention-costing, program-costing and bottleneck-analysis editors send the module its edit
// code; the intervention-costing coverage, population-in-need and delivery-channel forms are hooks that
// intervention costing installs. A module that has not landed, or a form not installed, says that it is
// not available yet (text 3901).

#include <functional>
#include <string>

struct OQ_TPAHooks {
  // True when module m's own handler is installed (not a stub).
  std::function<bool(int m)> ModuleLanded;
  // The intervention-costing forms for projection p, shown modally.
  std::function<void(int p)> IntervCoverage;
  std::function<void(int p)> PopInNeed;
  std::function<void(int p)> DelivChan;
};

void SetOQPAHooks(OQ_TPAHooks hooks);
const OQ_TPAHooks& GetOQPAHooks();

class TOQPAModel {
public:
  enum TButton { bIntervCosting, bProgramCosting, bBottleneck, bIntervCoverage, bPopInNeed, bDelivChan };

  explicit TOQPAModel(int p);

  int proj = 0;
  std::string Caption;
  int AreaIndex = 0;  // position 0..7 in the list of program areas

  // A button: when no intervention belongs to the chosen area, text 3010 and nothing else; otherwise the
  // chosen area is stored (except for bottleneck analysis, which stores it on closing) and the editor or
  // form opens. Answers whether it opened something.
  bool Press(TButton button);
  // Closing: stores the chosen area; a different area marks the core changed.
  void Close();

private:
  bool AreaHasInterventions() const;
  void StoreArea();
};
