#pragma once
// The forms of the tools, of later modules and of the other shell commands (archives, options, help,
// updates) as the main window launches them: each is a hook that its own library installs at start-up.
// While a tool's hook is unset the command says that it is not available yet; the shell's own commands
// then use the shell's own forms (ShellOwnForms), and a hook set for them (a test's) stands in for those.
// The main window does what the command does around the form (closing the projections the tools opened,
// refreshing the menus).

#include <functional>

class QWidget;

struct TShellLaunchHooks {
  using Form = std::function<void(QWidget* owner)>;
  // Tools.
  Form Extract;
  Form Aggregate;
  Form ScenarioGenerator;
  Form UncertaintyAnalysis;
  Form AggregateUncertainty;
  Form MBBTransfer;
  Form ScenarioGeneratorZuRN;
  Form Scheduler;
  // Edit > Program Areas of the health-system core, for projection p.
  std::function<void(QWidget* owner, int p)> ProgramAreas;
  // File > Import and Export of projection archives.
  Form Import;
  Form Export;
  // Options > Environment: the options dialog; true when the user confirmed it.
  std::function<bool(QWidget* owner)> Options;
  // Help.
  Form Documentation;
  Form UpdateProgram;
  Form DownloadHelpFiles;
};

void SetShellLaunchHooks(TShellLaunchHooks hooks);
TShellLaunchHooks& ShellLaunchHooks();
// The shell's own forms: Import, Export, Options, Documentation, UpdateProgram and DownloadHelpFiles.
const TShellLaunchHooks& ShellOwnForms();

// Installs the user-interface hooks of the modules (their editors, display menus and simplified-projection
// fills) and of the tools, as far as they exist. Called once by the main window before the modules are
// initialised.
void InstallModuleUIHooks();
