// Child CD4 tables: the yearly shift down the categories and the reading of the two shipped files.

#include <gtest/gtest.h>

#include "hiv_fixture.h"
#include "platform/core/errors.h"

namespace {

using hivtest::CD4FileText;
using hivtest::HivTest;

TEST(HivChildCD4, ShiftKeepsAShareInEachCategoryAndPassesTheRestDown) {
  QMChildCD4CountTable.Fill(0);
  QMChildCD4PercentTable.Fill(0);
  QMChildCD4CountTable(1, 8, 2) = 100;
  ShiftQMChildCD4Tables(3);
  const double expected[9] = {0, 0.0370, 0.1490, 0.5937, 2.4303, 6.4016, 17.388, 23, 50};
  double sum = 0;
  for (int c = 1; c <= 8; ++c) {
    EXPECT_NEAR(QMChildCD4CountTable(2, c, 3), expected[c], 5e-5) << "category " << c;
    sum += QMChildCD4CountTable(2, c, 3);
    EXPECT_EQ(QMChildCD4CountTable(1, c, 3), c == 8 ? 100 : 0);  // age 0 keeps the file's row
  }
  EXPECT_NEAR(sum, 99.9995, 5e-5);
  // The percent table shifts with its own factors: 70% of category 8 stays.
  QMChildCD4PercentTable(5, 8, 3) = 100;
  ShiftQMChildCD4Tables(4);
  EXPECT_NEAR(QMChildCD4PercentTable(6, 8, 4), 70, 1e-12);
  EXPECT_NEAR(QMChildCD4PercentTable(6, 7, 4), 30 * 0.813, 1e-12);
}

class HivChildCD4Files : public HivTest {
protected:
  std::string Write(const std::string& name, const std::string& text) {
    return folders_.Root().WriteFile("program/qm/" + name, text);
  }
};

TEST_F(HivChildCD4Files, ReadsNineNumbersPerRowWhateverTheLineBreaks) {
  std::string text = "heading\r\nheading 2\r\n";
  text += "0 1 2 3 4 5 6 7 8 99 98\r\n";         // numbers after the ninth are skipped
  text += "1 10 20 30\r\n40 50 60 70 80\r\n";    // a line break inside the nine numbers is passed over
  text += "2 0.5 1.5 2.5 3.5 4.5 5.5 6.5 75.5";  // no final line end; the rest of the file is missing
  TQMChildCD4Table table;
  ReadQMChildCD4Table(Write("t.txt", text), table, 2);
  for (int c = 1; c <= 8; ++c) {
    EXPECT_EQ(table(1, c, 2), c);
    EXPECT_EQ(table(2, c, 2), 10 * c);
    EXPECT_EQ(table(3, c, 2), c == 8 ? 75.5 : c - 0.5);
    EXPECT_EQ(table(4, c, 2), 0);
    EXPECT_EQ(table(15, c, 2), 0);
  }
  table(1, 1, 2) = 42;
  ReadQMChildCD4Table(Write("h.txt", "only\r\nheadings\r\n"), table, 2);
  EXPECT_EQ(table(1, 1, 2), 0);
}

TEST_F(HivChildCD4Files, ErrorsRaiseInputOutputErrorsAndKeepWhatWasRead) {
  TQMChildCD4Table table;
  EXPECT_THROW(ReadQMChildCD4Table(QMDir() + "missing.txt", table, 2), plat::EInOutError);
  EXPECT_THROW(
      ReadQMChildCD4Table(Write("bad.txt", "h\r\nh\r\n0 1 2 3 4 5 6 7 8\r\n1 1 2 x 4\r\n"), table, 2),
      plat::EInOutError);
  EXPECT_EQ(table(1, 8, 2), 8);
  EXPECT_EQ(table(2, 2, 2), 2);
  EXPECT_EQ(table(2, 3, 2), 0);
}

TEST_F(HivChildCD4Files, EveryCalculationStartsFromBothFiles) {
  Write("CD4COUNT.TXT", CD4FileText([](int age, int c) { return c == 8 ? 100.0 - age : age / 7.0; }));
  Write("cd4percent.txt", CD4FileText([](int age, int c) { return c == 1 ? 100.0 : 0.0; }));
  PrepareQMChildCD4Tables(2);
  EXPECT_DOUBLE_EQ(QMChildCD4CountTable(4, 8, 2), 97);
  EXPECT_DOUBLE_EQ(QMChildCD4PercentTable(4, 1, 2), 100);
  QMChildCD4CountTable(4, 8, 2) = 0;
  PrepareQMChildCD4Tables(3);
  EXPECT_DOUBLE_EQ(QMChildCD4PercentTable(1, 1, 3), 100);
  PrepareQMChildCD4Tables(2);
  EXPECT_DOUBLE_EQ(QMChildCD4CountTable(4, 8, 2), 97);

  // A missing file stops the calculation.
  folders_.Root().WriteFile("program/qm/cd4percent.txt", "");
  std::filesystem::remove(folders_.Root().Path() / "program/qm/cd4percent.txt");
  EXPECT_THROW(PrepareQMChildCD4Tables(2), plat::EInOutError);
}

}  // namespace
