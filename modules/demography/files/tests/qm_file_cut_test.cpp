// Demography data files cut short, as a full disk or a copy stopped half-way leaves them: a filled file (an
// epidemic, calculated, urban and rural, notes in three editors) cut after every line, inside its lines,
// without its last line end, or with a note's count running past its end is refused whole, and so is its
// population companion cut anywhere. Source notes read back as they were written.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/text_routines.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/engine/tests/country_inputs.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/tests/qm_file_fixture.h"
#include "testsupport/folders.h"

namespace qmfiletest {
namespace {

// The offsets just past every "\r\n" of text.
std::vector<size_t> LineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ends.push_back(at + 2);
  return ends;
}

std::string ReplaceLine(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

class QMFileCutTest : public QMFileTest {
protected:
  void SetUp() override {
    QMFileTest::SetUp();
    // The shipped model life tables and patterns, so the projection calculates as the program would.
    testsupport::CopyShippedFolder(ProgramDir(), "qm");
    previousStep_ = GetQMHIVYearStep();
    InstallQMHIVPart();
    SetAIDSActive(true);
    NewProjection(1, 2000, 2010);
    TQMData& d = QMData(1);
    qmtestinputs::FillCountry(d, true);
    d.UseUrban = true;
    qmtestinputs::FillEpidemic(d, 4);
    ASSERT_TRUE(QMProjectSingleYear(1));
    SetQMProjectionValid(1, true);
    SetQMEdAdSource(1, {"Epidemic: national survey 2003", "", "Treatment: programme reports"});
    SetQMEdDmSource(1, {"Census 1999, adjusted"});
    SetQMEdPmSource(1, {"Prevention programme", "reports 2004-2006"});
    file_ = Doc("Kenya.QM");
    Save(1, file_);
    whole_ = testsupport::ReadFileBytes(file_);
  }
  void TearDown() override {
    SetQMHIVYearStep(previousStep_);
    QMFileTest::TearDown();
  }

  // Reads text as the data file (its companion beside it on disk) into a fresh projection 2.
  uint8_t Read(const std::string& text) {
    EXPECT_TRUE(CreateQMData(2));
    plat::TextReader f = plat::TextReader::FromText(text, file_);
    return ReadQMDataFile(f, file_, 2);
  }

  TQMHIVYearStep previousStep_{};
  std::string file_;
  std::string whole_;
};

TEST_F(QMFileCutTest, EveryCutIsRefusedAndTheWholeFileReads) {
  ASSERT_EQ(Read(whole_), QM_ReadOK);
  EXPECT_TRUE(GetQMProjectionValid(2));
  EXPECT_EQ(GetQMPop(2, 11, 0, 0, 0), GetQMPop(1, 11, 0, 0, 0));
  for (const char* tag : {"<AIDS 3>", "<Urban2>", "<Source Data>", "<New OKU Calculation outputs 2>"})
    ASSERT_NE(whole_.find(tag), std::string::npos) << tag;

  struct Cut {
    std::string what;
    std::string text;
  };
  std::vector<Cut> cuts;
  const std::vector<size_t> ends = LineEnds(whole_);
  ASSERT_EQ(ends.back(), whole_.size());
  for (size_t k = 0; k + 1 < ends.size(); ++k) {
    cuts.push_back({"after line " + std::to_string(k + 1), whole_.substr(0, ends[k])});
    // Inside the next line: at its middle, and right before its line end.
    const size_t next = ends[k + 1] - 2;
    if (next > ends[k]) {
      cuts.push_back({"inside line " + std::to_string(k + 2), whole_.substr(0, (ends[k] + next + 1) / 2)});
      cuts.push_back({"before the line end of line " + std::to_string(k + 2), whole_.substr(0, next)});
    }
  }
  cuts.push_back({"without its last line end", whole_.substr(0, whole_.size() - 2)});
  // A note's count that runs past the end: over its own lines, and over the rest of the file.
  const std::string firstNote = GetStr(250) + "\r\n3\r\n";
  const std::string lastNote = GetStr(252) + "\r\n2\r\n";
  cuts.push_back({"a first note counting 1000000000 lines",
                  ReplaceLine(whole_, firstNote, GetStr(250) + "\r\n1000000000\r\n")});
  cuts.push_back({"a last note counting 1000000000 lines",
                  ReplaceLine(whole_, lastNote, GetStr(252) + "\r\n1000000000\r\n")});
  const size_t lastNoteAt = whole_.find(lastNote);
  cuts.push_back({"a last note counting 1000000000 lines, cut after one",
                  ReplaceLine(whole_.substr(0, whole_.find("\r\n", lastNoteAt + lastNote.size()) + 2),
                              lastNote, GetStr(252) + "\r\n1000000000\r\n")});

  int taken = 0;
  for (const Cut& cut : cuts) {
    const uint8_t code = Read(cut.text);
    if (code != QM_ReadCutShort) {
      ++taken;
      ADD_FAILURE() << "taken as whole (" << int{code} << "): " << cut.what;
    }
  }
  EXPECT_EQ(taken, 0) << "of " << cuts.size() << " cuts";

  // Only the LF of the last line end gone: to a reader the CR alone ends the line, the file on disk tells.
  WriteBytes(file_, whole_.substr(0, whole_.size() - 1));
  EXPECT_EQ(Load(2, file_), QM_ReadCutShort);
  WriteBytes(file_, whole_);
  EXPECT_EQ(Load(2, file_), QM_ReadOK);
}

// The companion cut anywhere short of its last value is refused, naming the companion.
TEST_F(QMFileCutTest, ACutCompanionIsRefusedNamingIt) {
  const std::string companion = QMPopFileName(file_);
  const std::string bytes = testsupport::ReadFileBytes(companion);
  ASSERT_EQ(static_cast<int64_t>(bytes.size()), QMPopFileSize(11));
  for (size_t size : {size_t{0}, size_t{1}, size_t{4}, bytes.size() / 2, bytes.size() * 9 / 10,
                      bytes.size() - 4, bytes.size() - 1}) {
    WriteBytes(companion, bytes.substr(0, size));
    try {
      Read(whole_);
      ADD_FAILURE() << "a companion of " << size << " bytes was taken";
    } catch (const QM_ECompanionInvalid& e) {
      EXPECT_EQ(e.Fault(), QM_ECompanionInvalid::TFault::Incomplete) << size;
      EXPECT_EQ(e.FileName(), companion) << size;
    }
  }
  WriteBytes(companion, bytes);
  EXPECT_EQ(Read(whole_), QM_ReadOK);
}

// Every editor's source notes read back as written: long lines whole, and a line break inside a line (which
// the Sources box never makes) written as lines of their own, so that the file still opens.
TEST_F(QMFileCutTest, SourceNotesReadBackAsWritten) {
  const std::vector<std::string> notes = {
      std::string(300, 'a') + "|end",
      std::string(10000, 'b') + "|end",
      "",
      "first\rsecond",
      "third\nfourth",
      "fifth\r\nsixth",
      "last",
  };
  struct Editor {
    void (*set)(int, const TQMStringList&);
    void (*get)(int, TQMStringList&);
  };
  for (const Editor& e : {Editor{SetQMEdAdSource, GetQMEdAdSource}, Editor{SetQMEdDmSource, GetQMEdDmSource},
                          Editor{SetQMEdPmSource, GetQMEdPmSource}}) {
    e.set(1, notes);
    Save(1, file_);
    ASSERT_EQ(Load(2, file_), QM_ReadOK);
    TQMStringList back;
    e.get(2, back);
    EXPECT_EQ(back, NoteLinesForFile(notes));
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[0], notes[0]);
    EXPECT_EQ(back[1], notes[1]);
    EXPECT_EQ(back[4], "second");
    EXPECT_EQ(back[5], "third");
    EXPECT_EQ(back[8], "sixth");
    e.set(1, {"plain"});
  }
}

}  // namespace
}  // namespace qmfiletest
