#pragma once
// The family-planning editor launcher and its configuration form without their widgets.
//
// TVKEditModel: the launcher of one projection (Edit > Family planning). Its buttons open the configuration
// form, the method data editor, the goal editor of the projection's goal, the post-abortion-care editor and
// (a button that stays disabled) the emergency-contraception editor. After any of them ended with OK the
// projection's family-planning data are marked changed (VKMarkEdited).
//
// TVkEdPmModel: the configuration form: age groups, needs, goal, abortion option, the offered methods, the
// named sources and the survey-year calibration. With several family-planning projections open only the
// calibration can be changed (the others follow projection 1); a projection without any method is then told
// that its family planning is not projected and how methods are chosen.
//
// Sources keep their data with them: every item of the source list remembers which source it was loaded
// as, and OK moves each kept source's mixes, costs, fees and user growth with its name and clears those of
// the removed and of new sources, so that no source takes over another's inputs.

#include <array>
#include <functional>
#include <string>
#include <vector>

// After an editor of projection p's family-planning data ended with OK, in this order: the data are marked
// changed, every module of the projection hears that family planning changed, and the results are marked
// invalid.
void VKMarkEdited(int p);

class TVKEditModel {
public:
  int FProj = 0;  // the projection, 0 until set
  bool VkDataBtnEnabled = true;
  bool VkGoalBtnEnabled = true;
  bool ECBtnEnabled = false;  // never enabled

  // Text 589 - the projection's file base name.
  std::string Caption() const;
  // The method data and goal buttons: disabled when the projection offers no method or names no source.
  void EnableDataBtns();
  // The goal editor of the projection: its goal 1..4, or 0 (no editor).
  int GoalEditor() const;
  // Before the post-abortion-care editor opens: with the total abortion rate entered (abortion option 1)
  // the user is told (text 787) that the editor's abortion figures are not used as such.
  void PACNote() const;
  // An editor closed: after OK the data are marked changed (VKMarkEdited).
  void EditorClosed(bool ok) const;
};

class TVkEdPmModel {
public:
  // Reads projection p's configuration (SetControls).
  explicit TVkEdPmModel(int p);

  static constexpr int MaxSources = 10;
  // The method check boxes' captions by method 1..14.
  static constexpr std::array<int, 15> MethodCaptions = {0,   608, 607, 609, 610, 611, 612, 613,
                                                         614, 615, 616, 617, 618, 619, 620};

  struct TSourceItem {
    std::string Name;
    int From = 0;  // the source number it was loaded as; 0 for a source added here
  };

  int Proj = 0;
  int Projections = 0;  // family-planning projections open
  std::string Caption;
  int AgeGroupItem = 0;            // 0 all ages, 1 by age group
  int NeedItem = 0;                // 0 needs distinguished, 1 not
  int GoalItem = -1;               // 0..3: goals 1..4; -1 none
  int AbortionItem = 0;            // 0 TAR entered, 1 abortions derived
  std::array<bool, 15> Methods{};  // [1..14]
  std::vector<TSourceItem> SourceList;

  // Enabled controls.
  bool AgeGroupEnabled = true;
  bool NeedEnabled = true;
  bool GoalEnabled = true;
  bool AbortionEnabled = true;
  bool MethodsEnabled = true;
  bool SourceBtnsEnabled = true;
  // The simplified-projection box.
  std::string SurvYrLab;
  bool CalibrationEnabled = false;
  bool Calibration = false;
  std::string MsgLab;

  // Asks the name of a source (the source-name dialog): name in and out; false when cancelled. Set by the
  // form; unset, no source is added or renamed.
  std::function<bool(std::string& name)> AskSourceName;

  // A goal was chosen (item 0..3): the age and need groups follow.
  void GoalRadioGroupClick(int item);
  // Adds a source through AskSourceName; ten sources refuse an eleventh (text 786).
  void AddBtnClick();
  // Renames source `index` (from 0) through AskSourceName; nothing for an index outside the list.
  void EditBtnClick(int index);
  // Removes source `index` (from 0) when the user confirms; nothing for an index outside the list.
  void DelBtnClick(int index);
  // OK: stores the configuration. Answers whether the launcher takes it as OK (something may have changed).
  bool OkClick();

private:
  void SetMsgLab();
  void MoveSourceData() const;
};
