#pragma once
// What every fuzz target needs around its reader: temporary program, settings and documents folders (never
// the real home folder), the numbered dictionary (text n reads "#n"), the settings object, a status bar and
// a presenter that answers every dialog, so that a reader runs as it would in the program but without a
// user interface. The environment is made once per process; each input is written to a file in the
// documents folder, since the readers read files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// The process-wide environment, made on first use.
class Environment {
public:
  static Environment& Get();
  std::string ProgramDir() const;    // with trailing "/"
  std::string DocumentsDir() const;  // with trailing "/"
  // Writes bytes to `name` in the documents folder and answers the file's full path.
  std::string WriteDocument(const std::string& name, std::string_view bytes) const;
  std::string WriteDocument(const std::string& name, const uint8_t* data, size_t size) const {
    return WriteDocument(name, std::string_view(reinterpret_cast<const char*>(data), size));
  }

private:
  Environment();
};

// True when the bytes begin with two UTF-8 byte-order marks.
inline bool StartsWithTwoBoms(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size).rfind("\xEF\xBB\xBF\xEF\xBB\xBF", 0) ==
         0;
}

// With HALVORIN_FUZZ_TELL set, writes the line to stderr: every message a target's presenter answers, and
// whether a target read or refused an input, so that a replay shows what became of each file.
void Tell(const std::string& what);

// Whether the file read from this input is also saved and read back (ExpectReadBack). A saved file is
// of the data object's size, not of the input's (a child-survival file holds some 800 KB), so a fuzz run
// checks one input in kReadBackOneIn, picked by its bytes (the same input is always picked or never),
// and tries many more inputs a second. HALVORIN_FUZZ_READ_BACK=all (fuzz/replay) checks every input.
constexpr uint32_t kReadBackOneIn = 16;
bool ReadBackThis(const uint8_t* data, size_t size);

// After a file was read whole: `write` saves the data object to a file of the documents folder named `name`,
// `reset` makes a fresh object and `read` reads the saved file back into it (true: refused). Nothing the
// writer writes may be refused by the reader: a refusal, or an exception of the writer or the reader, ends
// the run with a message.
void ExpectReadBack(const std::string& name, const std::function<void(const std::string&)>& write,
                    const std::function<void()>& reset, const std::function<bool(const std::string&)>& read);

// After ExpectReadBack: `write` saves the file read back to the same name again, and the bytes must be those
// of the first save. What the reader takes reads back as it was saved: a file it takes although its writer
// could not have written it (one entry's fields run into another's, say) would come back changed.
void ExpectSavedAgainTheSame(const std::string& name, const std::function<void(const std::string&)>& write);

// Writes a file below the program folder (creating subfolders) and answers its full path.
std::string WriteProgramFile(const std::string& relative, std::string_view bytes);

// The demography's shipped files as its engine tests make them (small pattern files, model and custom life
// tables) in the program folder's "qm/", and QMFolder pointing there.
void WriteDemographyTables();

// The demography module's surroundings as its file tests set them up: the pattern files, model and custom
// life tables in the program folder's "qm/", QMFolder pointing there, empty slots, and projection 1
// registered in the projection table with the demography and AIDS-impact modules active.
void SetUpDemography();
// Empties every demography slot and creates a fresh data object for projection 1 with its defaults.
void FreshDemographySlot();

// The population-impact module's surroundings: a small sector dictionary loaded (an economy of two variables,
// one with 3 digits and 2 decimals and one with 2 digits, and a sector without variables), no shared years.
void SetUpPopulationImpact();

// The PMTCT module's surroundings: empty slots, the indicator table (the writer's labels) and shared years
// 1950-2050, the widest span its arrays hold.
void SetUpPMTCT();

// The uncertainty analysis's slot 1 over 2000-2005 with three iterations, every value a function of its
// place, sorted into its bounds.
void FillUAData();

}  // namespace fuzz
