#pragma once
// A window built while one dictionary was loaded, put into the one loaded since: each text it shows that is
// a text of the old dictionary (a caption, a label, a button, a group box, an item of a list or a combo box,
// a tab) becomes the text of the same number in the new one. Windows kept alive across a change of
// language, such as the configuration dialogs of open display pages, follow it this way; texts made of
// several pieces are taken piece by piece where the pieces are joined by " - " (a caption and what it is
// of); others, and the user's data, are left as they are.

#include <string>
#include <unordered_map>
#include <vector>

class QWidget;

namespace plat::qt {

class TextsBefore {
public:
  // Takes the texts of the dictionary loaded now (call before loading the next one).
  void Take();
  // The texts of `root` and of every widget in it, in the dictionary loaded now.
  void Retranslate(QWidget& root) const;
  // Text s of the old dictionary in the new one; s itself when it is no text of the old one. A text that
  // several numbers share takes `hint` when that is one of them (the number it had the last time), else
  // the first; `number` answers the number taken (-1: none).
  std::string Translate(const std::string& s, int hint = -1, int* number = nullptr) const;

private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, int> numbers_;
};

}  // namespace plat::qt
