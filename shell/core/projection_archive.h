#pragma once
// Projection archives: File > Export Projection packs an open projection's files into a ZIP archive,
// File > Import Projection unpacks one next to itself and opens the projection it holds.
//
// The archive holds every file under its plain name, taken from the projection's own folder (the
// prevalence file named by the uncertainty file may lie elsewhere). Import checks every entry before it
// writes one: an archive with a name that leads outside its folder, or with a link, is refused whole.

#include <string>

#include "platform/core/array.h"

constexpr int GB_ExportListSize = 28;

// The files of projection p, entries 1..28 (empty = none): 1..22 the data files of the modules active in p
// by module id; 23 the projection file F; 24 F with ".QMP"; 25 F with ".UA" when it exists, 26 F with
// ".UAC" whenever 25 is listed, 27 the prevalence file that the ".UA" names (empty when it names none);
// 28 F with ".ICI" when it exists.
plat::Array<std::string> BuildExportList(int p);

// The prevalence file named in an uncertainty file: the line that follows its first line reading
// "Prevalence File", whole; empty when there is none or the file cannot be read.
std::string ReadUAPrevalenceFile(const std::string& UAFile);

// The archive dialogs' filter: text 1808 " (*.ZIP)|*.ZIP|".
std::string ArchiveFileFilter();

// File > Export Projection: chooses the projection and the archive, writes the archive (the files as they
// are on disk; the projection is not saved first) and names the listed files that were not found. The
// population companion (".QMP") is written only by a calculation and is left out silently when missing.
void ExportProjection();

// File > Import Projection: refuses an eleventh projection, asks for the archive, extracts every entry into
// the archive's folder (asking before a file there is replaced) and opens the first projection file of the
// archive in a new slot. The status text is restored afterwards; the caller refreshes the menus.
void ImportProjection();
