/*
 * Keeps an edited list in two forms: the visible lines, and a fixed-size array of records that
 * logs each change as a status. Add, Rename and Delete update both, matching them by ID because a
 * deleted item leaves the lines but may keep its record. Used records stay packed at the front,
 * and the first ID of -1 marks where the free ones begin.
 */
#include "grid/list_box_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"

GB_TListBoxModel::GB_TListBoxModel(int proj, int numItems, int maxItems, std::string formCapt,
                                   std::string subjEditLab, const std::vector<GB_TListItemRecord>& items)
    : proj_(proj),
      maxItems_(std::max(maxItems, 0)),
      formCapt_(std::move(formCapt)),
      subjEditLab_(std::move(subjEditLab)) {
  // Twice the maximum is enough: at most maxItems_ given items can be marked deleted while at most
  // maxItems_ lines are live, provided room is checked before each Add.
  records_.assign(static_cast<size_t>(2 * maxItems_), GB_TListItemRecord{});
  // The smallest limit wins: numItems 5 with 3 items and a maximum of 4 loads 3.
  const int n = std::clamp(numItems, 0, std::min(static_cast<int>(items.size()), maxItems_));
  for (int i = 0; i < n; ++i) {
    records_[static_cast<size_t>(i)].ID = items[static_cast<size_t>(i)].ID;
    records_[static_cast<size_t>(i)].name = items[static_cast<size_t>(i)].name;
    lines_.push_back({items[static_cast<size_t>(i)].ID, items[static_cast<size_t>(i)].name});
  }
}

bool GB_TListBoxModel::CheckRoomToAdd() const {
  if (static_cast<int>(lines_.size()) < maxItems_) return true;
  GBMessageDlg(GetStr(3177) + " " + std::to_string(maxItems_) + " " + GetStr(3178), GetStr(1508), GB_mkOk);
  return false;
}

// With IDs 1, 2, 3 and 2 deleted, the new item gets 2 while the deleted record 2 stays.
int32_t GB_TListBoxModel::Add(const std::string& name) {
  int32_t id = 1;
  while (GetItemPositionListBox(id) >= 0) ++id;
  lines_.push_back({id, name});
  const int at = GetNumItemsInListItemRecsArray();
  if (at < static_cast<int>(records_.size())) records_[static_cast<size_t>(at)] = {id, name, GB_liAdded};
  return id;
}

void GB_TListBoxModel::Rename(int line, const std::string& name) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  Line& l = lines_[static_cast<size_t>(line)];
  l.name = name;
  const int r = GetItemPositionListItemRecsArray(l.ID);
  if (r < 0) return;
  GB_TListItemRecord& rec = records_[static_cast<size_t>(r)];
  rec.name = name;
  // An added item keeps its added status, as the caller has no such item to rename.
  if (rec.status == GB_liUnchanged) rec.status = GB_liRenamed;
}

void GB_TListBoxModel::Delete(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  const int r = GetItemPositionListItemRecsArray(lines_[static_cast<size_t>(line)].ID);
  lines_.erase(lines_.begin() + line);
  if (r < 0) return;
  GB_TListItemRecord& rec = records_[static_cast<size_t>(r)];
  if (rec.status == GB_liUnchanged || rec.status == GB_liRenamed) {
    rec.status = GB_liDeleted;  // the caller deletes the item it gave
    return;
  }
  // Added in this dialog: no trace is left.
  records_.erase(records_.begin() + r);
  // Restores the array's size with a free record at the end, so used records stay packed.
  records_.push_back(GB_TListItemRecord{});
}

void GB_TListBoxModel::GetListItemRecsArray(std::vector<GB_TListItemRecord>& items) const {
  items = records_;
}

int GB_TListBoxModel::GetNumItemsInListItemRecsArray() const {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].ID == -1) return static_cast<int>(i);
  return static_cast<int>(records_.size());
}

int GB_TListBoxModel::GetItemPositionListBox(int32_t ID) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].ID == ID) return static_cast<int>(i);
  return -1;
}

// Deleted records are skipped because Add can reuse their ID.
int GB_TListBoxModel::GetItemPositionListItemRecsArray(int32_t ID) const {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].ID == ID && records_[i].status != GB_liDeleted) return static_cast<int>(i);
  return -1;
}
