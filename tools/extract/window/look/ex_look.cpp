// Opens the extract window with listed projections, the tree of every source and a selection, and its
// configuration form, then runs an extract of a saved model country, and saves their pictures, to look at
// them:
//   build/bin/tools_extract_look OUTDIR

#include <QApplication>
#include <QPixmap>
#include <QTreeWidget>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "platform/core/paths.h"
#include "tools/extract/window/ex_main_form.h"
#include "tools/look/look_folders.h"

// Exits with 2 when no folder is given, 1 when the modules, the projection or the extract fail,
// and 0 otherwise. OUTDIR must exist, since saving a picture does not create folders.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string out = std::string(argv[1]) + "/";
  QApplication app(argc, argv);
  // Created before the modules and windows, because it sets up the settings and loads the
  // dictionary texts.
  toolslook::TLookSession session;
  InstallModuleTable();
  if (!InitAllModules()) return 1;
  {
    TExMainFm ex;
    TEXJob& job = ex.Job();
    // The lists are filled directly instead of through AddProjections, so this picture needs no
    // such files on disk.
    job.FileNames = {"/home/planner/Documents/Halvorin/DATA/Eastern region/Model country A 2000-2030.PJN",
                     "/home/planner/Documents/Halvorin/DATA/Model country B.PJN"};
    job.NumProjsText = "2";
    job.EXFilePath = "/home/planner/Documents/Halvorin/DATA/Regional indicators.EX";
    job.AllModIds = Ex_ByteSet{1, 3, 4, 13, 15};
    job.ActiveMethods = Ex_ByteSet{1, 2, 3, 4, 5, 6};
    job.BuildIndicatorTree();
    std::vector<int> nodes;
    // Tries each id in both modules, six pairs at most; a pair with no indicator gives null and is
    // skipped.
    for (int id : {1, 2, 34})
      for (int m : {1, 4})
        if (const TIndObject* o = job.IndList.getIndObject(m, id)) nodes.push_back(o->AbsoluteIndex);
    if (const TIndObject* o = job.IndList.getIndObject(3, 207)) nodes.push_back(o->AbsoluteIndex);
    job.AddIndicators(nodes);
    job.SetFormExcel(true);
    job.SetDataList(true);
    // The job was changed without the window's buttons, so the window must be told to redraw.
    // Expanding follows, since a rebuilt tree starts collapsed.
    ex.Refresh();
    ex.IndTreeView->expandToDepth(0);
    ex.show();
    // No event loop runs here, so pending layout and paint events are handled by hand before the
    // picture is taken.
    app.processEvents();
    ex.grab().save(QString::fromStdString(out + "ex-main.png"));
    SetEXQMUseUrban(true);
    // As in ConfigBtnClick, the rows are prepared before the form is built.
    job.PrepareConfiguration({0, 1});
    {
      TExConfForm conf(&ex, job.SelIndList);
      conf.show();
      app.processEvents();
      conf.grab().save(QString::fromStdString(out + "ex-conf-qm.png"));
    }
    job.PrepareConfiguration({job.SelIndList.Count() - 1});
    // Prepares again for the indicator with ModId 3, wherever it stands in the selection; if there
    // is none, the call for the last row holds.
    for (int i = 0; i < job.SelIndList.Count(); ++i)
      if (job.SelIndList.getIndObjectAt(i)->ModId == 3) job.PrepareConfiguration({i});
    {
      TExConfForm conf(&ex, job.SelIndList);
      conf.show();
      app.processEvents();
      conf.grab().save(QString::fromStdString(out + "ex-conf-fp.png"));
    }
  }
  {
    // A run: one saved model country, its total population to the Excel form and the data list.
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    SetGBFirstYear(2000);
    SetGBFinalYear(2030);
    const std::string docs = GetGBPrjDir();
    plat::ForceDirectories(docs);
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
    // Starts as true, so only a build that clears it counts as a success.
    bool failed = true;
    BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
    if (failed || !SaveProjection(1)) return 1;
    // Leaves no projection open, so the extract starts from the saved file.
    CloseAllProjections();
    TExMainFm ex;
    TEXJob& job = ex.Job();
    job.AddProjections({docs + "ModelCountry.PJN"});
    job.BuildIndicatorTree();
    if (const TIndObject* o = job.IndList.getIndObject(1, 1)) job.AddIndicators({o->AbsoluteIndex});
    job.SetFormExcel(true);
    job.SetDataList(true);
    ex.Refresh();
    ex.show();
    app.processEvents();
    ex.grab().save(QString::fromStdString(out + "ex-before-run.png"));
    // Calls the job directly because ProcessBtnClick would stop at a save dialog with these
    // outputs on.
    if (!job.Process(docs + "Extract.csv")) return 1;
    ex.Refresh();
    app.processEvents();
    ex.grab().save(QString::fromStdString(out + "ex-after-run.png"));
  }
  FinalizeAllModules();
  return 0;
}
