#pragma once
// The list-editing dialog's logic (regions, staff types, facility types, training types ...): a list of
// named items that the user adds to, renames and deletes, up to a maximum number. The dialog works on a
// copy of the caller's records and returns every record with a status, so that the caller can apply the
// changes to its module's data after OK; Cancel leaves the caller's data as it was.
//
// Records: 2 x maxItems of them. Those the caller gave keep their place; a deleted one stays, marked 4; an
// added one is appended (status 2) and, deleted again, leaves no trace. An added item gets the smallest
// positive ID that no line of the list carries.

#include <cstdint>
#include <string>
#include <vector>

struct GB_TListItemRecord {
  int32_t ID = -1;  // -1 = free record
  std::string name;
  uint8_t status = 1;  // 1 unchanged, 2 added, 3 name changed, 4 deleted
  bool operator==(const GB_TListItemRecord&) const = default;
};

enum : uint8_t { GB_liUnchanged = 1, GB_liAdded = 2, GB_liRenamed = 3, GB_liDeleted = 4 };

class GB_TListBoxModel {
public:
  struct Line {
    int32_t ID = 0;
    std::string name;
  };

  // Records 0..numItems - 1 of `items` are the caller's items (their IDs and names).
  GB_TListBoxModel(int proj, int numItems, int maxItems, std::string formCapt, std::string subjEditLab,
                   const std::vector<GB_TListItemRecord>& items);

  const std::vector<Line>& Lines() const { return lines_; }
  const std::vector<GB_TListItemRecord>& Records() const { return records_; }
  int MaxItems() const { return maxItems_; }
  const std::string& Caption() const { return formCapt_; }
  const std::string& SubjectLabel() const { return subjEditLab_; }
  int Proj() const { return proj_; }

  // False, after the message (text 3177, the maximum, text 3178), when the list is full.
  bool CheckRoomToAdd() const;
  // Appends an item and answers its ID. The caller has checked the room.
  int32_t Add(const std::string& name);
  // Renames list line `line` (0-based); nothing for a line that does not exist.
  void Rename(int line, const std::string& name);
  // Deletes list line `line`; nothing for a line that does not exist.
  void Delete(int line);

  // Copies all 2 x maxItems records into `items` (resized to hold them).
  void GetListItemRecsArray(std::vector<GB_TListItemRecord>& items) const;
  // The number of records before the first free one.
  int GetNumItemsInListItemRecsArray() const;
  // The list line of the item with this ID; -1 when none.
  int GetItemPositionListBox(int32_t ID) const;
  // The first record with this ID and a status other than 4; -1 when none.
  int GetItemPositionListItemRecsArray(int32_t ID) const;

private:
  int proj_;
  int maxItems_;
  std::string formCapt_;
  std::string subjEditLab_;
  std::vector<Line> lines_;
  std::vector<GB_TListItemRecord> records_;
};
