// Opens the incidence curve windows on a projection of a shipped model country with an epidemic entered as
// incidence and saves a picture of each (the fit window before and after a solve, the preview, the
// national-survey range, the analysis window with its Generate button), and what a planner meets on a
// projection without 2008, with its epidemic as prevalence or without HIV (the messages as they open, then
// the windows), to look at them:
//   ua_curvefit_look OUT_FOLDER
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <iostream>

#include "modules/aidsimpact/editors/look/zr_look_projection.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/window/ua_curvefit_form.h"
#include "tools/uncertainty/window/ua_edit_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: ua_curvefit_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "ua_curvefit_look");
  const int p = zrlook::OpenAidsImpactProjection("Lowland", 2001, 1970, 2050);
  if (p != 1) return 1;
  SetQMPrevIncID(p, 1);
  for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
    const double year = 1969 + t;
    SetQMIncidenceInput(
        p, t, year < 1982 ? 0.0 : 1.4 / (1 + std::exp(-0.5 * (year - 1992))) * (year > 1998 ? 0.97 : 1));
  }
  {
    TUAeditmnfm analysis;
    if (!analysis.Opened()) return 1;
    session.Save(analysis, "analysis");
    {
      // As Generate opens it: the size the window takes by itself.
      TUAeditLFFm opened(&analysis);
      session.Save(opened, "curvefit_as_opened");
    }
    TUAeditLFFm form(&analysis);
    form.resize(form.sizeHint());
    session.Save(form, "curvefit_open");
    // On a smaller screen the grid cannot show every year at once.
    form.resize(900, form.sizeHint().height());
    session.Save(form, "curvefit_narrow");
    form.resize(form.sizeHint());
    QElapsedTimer t;
    t.start();
    if (!form.SolveBtnClick()) std::cerr << "the solve did not complete\n";
    std::cout << "solve: " << t.elapsed() << " ms, converged " << form.Fit().convergedCounter << "\n";
    session.Save(form, "curvefit_solved");
    {
      const TUAData& d = UAData(1);
      TUADSLFForm preview(&form, form.Fit().LFSortedCurves, d.FirstYear, d.FinalYear);
      session.Save(preview, "preview");
    }
    {
      TUAEDNSRForm range(&form);
      session.Save(range, "nsrange");
    }
    form.FitButtons->button(0)->click();
    t.restart();
    if (!form.SolveBtnClick()) std::cerr << "the solve did not complete\n";
    std::cout << "three-parameter solve: " << t.elapsed() << " ms, converged " << form.Fit().convergedCounter
              << "\n";
    session.Save(form, "curvefit_three");
  }
  // The messages shown as a window opens are pictured and answered.
  int message = 0;
  QTimer answer;
  answer.setInterval(100);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      session.Save(*box, "message_" + std::to_string(++message));
      box->accept();
    }
  });
  answer.start();
  // The fit window as Generate opens it on projection 1, pictured as `name`; false when the analysis could
  // not open.
  const auto fitWindow = [&](const std::string& name) {
    TUAeditmnfm analysis;
    if (!analysis.Opened()) return false;
    TUAeditLFFm form(&analysis);
    session.Save(form, name);
    return true;
  };
  CloseAllProjections();
  // A projection from 2010: the curves cannot be calibrated to 2008.
  if (zrlook::OpenAidsImpactProjection("Late", 2001, 2010, 2050) != 1) return 1;
  SetQMPrevIncID(1, 1);
  for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, 0.8);
  if (!fitWindow("curvefit_no2008")) return 1;
  CloseAllProjections();
  // A projection whose epidemic is entered as prevalence: incidence curves are of no use to it.
  if (zrlook::OpenAidsImpactProjection("Prevalence", 2001, 1990, 2030) != 1) return 1;
  SetQMPrevIncID(1, 0);
  if (!fitWindow("curvefit_prevalence")) return 1;
  CloseAllProjections();
  // A projection without HIV.
  if (zrlook::OpenAidsImpactProjection("NoHIV", 2001, 1990, 2030, 0) != 1) return 1;
  {
    TUAeditmnfm analysis;
    if (!analysis.Opened()) return 1;
    session.Save(analysis, "analysis_nohiv");
  }
  return 0;
}
