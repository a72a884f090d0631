#pragma once
// File > New as the planner fills in the projection manager for a projection of a country from the
// country tables.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>

#include "framework/presenters.h"
#include "modules/demography/editors/wzform.h"
#include "shell/prj_mng_form.h"
#include "shell/tests/display_test_support.h"

namespace shelltest {

// In the manager: the title `title`, the projection file `file` (its save dialog answered through
// `presenter`), `choose` (the years and modules, which only the first projection chooses), then the button
// of the country tables and, in the set-up form it opens, `country` chosen and OK. The manager's own OK is
// the caller's, after what the planner is to be told is expected.
inline void FillInCountryProjection(TPrjMngForm& manager, GB_TScriptedPresenter& presenter,
                                    const std::string& title, const std::string& file,
                                    const std::string& country, const std::function<void()>& choose = {}) {
  manager.PrjNameEd->setText(QString::fromStdString(title));
  emit manager.PrjNameEd->textEdited(QString::fromStdString(title));
  presenter.QueueSave(file);
  manager.PrjBtn->click();
  if (choose) choose();
  WhenModalOf<TWzform>([country](TWzform& setup) {
    const QList<QListWidgetItem*> found =
        setup.CountryLstBox()->findItems(QString::fromStdString(country), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    setup.CountryLstBox()->setCurrentItem(found.front());
    setup.OkBtn()->click();
  });
  manager.TarnquilBtn->click();
}

}  // namespace shelltest
