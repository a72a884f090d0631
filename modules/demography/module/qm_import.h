#pragma once
// Replacing a projection's demographic data by those of another projection's demography data file
// (".QM", or ".PRJ" of the older layout). The projection keeps its own file name, so the next save writes
// the imported data into its own file.

// Offers to save the projection first, asks for the file, and reads it into a fresh data object that
// replaces projection p's only when the read succeeded; otherwise the projection stays exactly as it was
// and the user is told why. A successful import marks the data changed and tells the projection's modules
// that the demography changed.
void ImportQMProjection(int p);
